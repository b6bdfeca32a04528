/*
 * Checks cPlayers::RecalcAll against pairing rows built in memory. Each case opens a fresh
 * tournament of four graded entrants and adds rows parsed from compact strings. It then
 * recalculates up to a last round, with an optional tie-break, and compares six figures for each
 * named entrant, both in memory and in the Player table. Further tests follow progress reporting,
 * a failing save that must leave stored scores unchanged, a tournament with no entrants, a row
 * whose entrant has left the collection, and the colour preferences and recalculation done by
 * mFIDEPairings::AutoPair.
 */
#include "ScoringFixture.h"

#include "platform/AppError.h"
#include "platform/Basic.h"
#include "records/mFIDEPairings.h"

namespace {

struct RecalcCase {
    const char *what;
    // "round:white:black:result" with entrant ids 1 to 4, 0 for none; a
    // "*" after an id puts a second object for that entrant in the row.
    QStringList rows;
    // Empty means RecalcAll is called without a tie-break argument; a value, even None, stands for
    // a choice made in the dialog.
    std::optional<TieBreakMethod> tieBreak;
    // Rows of later rounds are left out of every figure.
    int lastRound;
    // "score games gpoints tiebreak colourpreference colourseeker" of the
    // entrants named (by id).
    QMap<QString, QString> figures;
};

// Gives score, games, grading points and tie-break, then colour preference and colour seeker,
// space-separated in the order the cases' figures strings use.
QString figuresOf(const cPlayer &p)
{
    return QStringList{p.Score(), p.Games(), p.GPoints(), p.TieBreak(), QString::number(p.ColourPreference()),
                       Basic::NumberText(p.ColourSeeker())}
        .join(' ');
}

}

class RecalcTest : public ScoringTest
{
protected:
    // Entrants 1 to 4 graded 150, 140, 130 and 120; the default grade 100.
    std::shared_ptr<cTournament> fourEntrants()
    {
        // The default grade of 100 is what an ungraded opponent counts as. The four entrants are
        // created in this order so that ids 1 to 4 in the cases name them.
        auto t = openTournament("B", "5", "100");
        for (const char *g : {"150", "140", "130", "120"})
            entrant(QString("P") + g, "", g);
        return t;
    }

    void addRows(const QStringList &rows)
    {
        cTournament &t = *m_control.Tournament();
        // Resolves one id field of a row: "0" gives no player, "n*" gives a separate object that
        // shares only entrant n's tournament and id, and anything else gives the collection's own
        // entrant.
        auto side = [&t](const QString &id) -> std::shared_ptr<cPlayer> {
            if (id == "0")
                return nullptr;
            if (id.endsWith('*')) {
                auto other = std::make_shared<cPlayer>();
                other->Load(t.TournId(), id.chopped(1), "");
                // No case expects a score of 9, so any figure taken from this separate object
                // instead of the collection's entrant would show up in the results.
                other->SetScore("9");
                return other;
            }
            return t.Players()->item(id);
        };
        for (const QString &r : rows) {
            const QStringList f = r.split(':');
            // The fields are round, white, black and result; the board is left blank.
            t.Results()->Add(f[0], "", side(f[1]), side(f[2]), f[3]);
        }
    }
};

TEST_F(RecalcTest, FiguresFromThePairingRows)
{
    using TB = TieBreakMethod;
    // Worked example for the Sum case: entrant 1 draws with 2 (140 points) and loses to 3 (130 -
    // 50), so it scores 0.5 with 220 grading points. Its tie-break is 2's final 1.5 plus 3's final
    // 2, which is 3.5. In the Sonneborn-Berger case, 1 beats 2, who finishes on 2, and draws with
    // 3, who finishes on 1.5, giving 2 + 0.75 = 2.75.
    const RecalcCase cases[] = {
        {"a bye scores its point, whichever side it is on, and counts only in the progressive tie-break",
         {"1:1:0:W", "1:0:2:B", "2:3:1:W"}, TB::Progressive, 5,
         {{"1", "1 1 80 2 -1 -2"}, {"2", "1 0 0 1 0 0"}}},
        {"a game without a result counts for colours and with the opponent's score in the sum",
         {"1:1:2:", "2:2:3:W"}, TB::Sum, 5,
         {{"1", "0 0 0 1 1 1"}, {"2", "1 1 180 0 0 1"}, {"3", "0 1 90 1 -1 -2"}}},
        {"...and with nothing in Sonneborn-Berger",
         {"1:1:2:", "2:2:3:W"}, TB::SonnebornBerger, 5,
         {{"1", "0 0 0 0 1 1"}, {"2", "1 1 180 0 0 1"}}},
        {"\"Z\" and \"N\" are games without points; \"Z\" gives no grading points",
         {"1:1:2:Z", "2:1:2:N"}, std::nullopt, 5,
         {{"1", "0 2 140 0 2 3"}, {"2", "0 2 150 0 -2 -3"}}},
        {"sum of the opponents' final scores",
         {"1:1:2:D", "1:3:4:W", "2:3:1:W", "2:2:4:W"}, TB::Sum, 5,
         {{"1", "0.5 2 220 3.5 0 -1"}, {"2", "1.5 2 320 0.5 0 1"}, {"4", "0 2 170 3.5 -2 -3"}}},
        {"progressive: win, loss, draw in round order",
         {"1:1:2:W", "2:3:1:W", "3:1:4:D"}, TB::Progressive, 5,
         {{"1", "1.5 3 390 3.5 1 2"}}},
        {"progressive counts the rounds in order, wherever their rows stand in the list",
         {"2:3:1:W", "3:1:4:D", "1:1:2:W"}, TB::Progressive, 5,
         {{"1", "1.5 3 390 3.5 1 2"}}},
        {"Sonneborn-Berger: a win against 2 points and a draw against 1.5",
         {"1:1:2:W", "1:3:4:W", "2:1:3:D", "2:2:4:W", "3:2:4:W"}, TB::SonnebornBerger, 5,
         {{"1", "1.5 2 320 2.75 2 3"}, {"2", "2 3 440 0 1 4"}, {"3", "1.5 2 320 0.75 0 -1"}}},
        {"no tie-break chosen in the dialog: every tie-break 0",
         {"1:1:2:W", "1:3:4:W", "2:1:3:D"}, TB::None, 5,
         {{"1", "1.5 2 320 0 2 3"}, {"3", "1.5 2 320 0 0 -1"}}},
        {"colours: White, Black, White up to round 3",
         {"1:1:2:W", "2:3:1:W", "3:1:4:W"}, std::nullopt, 3,
         {{"1", "2 3 440 0 1 3"}}},
        {"the same rows up to round 5",
         {"1:1:2:W", "2:3:1:W", "3:1:4:W"}, std::nullopt, 5,
         {{"1", "2 3 440 0 1 2"}}},
        {"rows after the last round count for nothing",
         {"1:1:2:W", "2:1:3:W", "3:1:4:W"}, std::nullopt, 2,
         {{"1", "2 2 370 0 2 4"}, {"4", "0 0 0 0 0 0"}}},
        {"a row holding another object for an entrant counts for the collection's entrant",
         {"1:1*:2:W", "2:3:2*:B"}, TB::Sum, 5,
         {{"1", "1 1 190 1 1 1"}, {"2", "1 2 280 1 -2 -3"}, {"3", "0 1 90 1 1 2"}}},
    };

    // fourEntrants opens a new tournament each time, so no rows or figures carry over from one
    // case to the next.
    for (const RecalcCase &c : cases) {
        SCOPED_TRACE(c.what);
        auto t = fourEntrants();
        addRows(c.rows);
        t->Players()->RecalcAll(c.lastRound, c.tieBreak);
        for (auto it = c.figures.begin(); it != c.figures.end(); ++it) {
            EXPECT_EQ(figuresOf(*t->Players()->item(it.key())), it.value()) << "entrant " << it.key().toStdString();
            // Stored as well (the whole-number column holds the tie-break rounded).
            EXPECT_EQ(storedText("Score", it.key()), t->Players()->item(it.key())->Score());
        }
    }
}

TEST_F(RecalcTest, ReportsProgressAndSavesEveryEntrant)
{
    auto t = fourEntrants();
    addRows({"1:1:2:W", "1:3:4:D", "2:1:3:B"});

    // Without a tie-break argument the expected step total is 13. Updates are reported one at a
    // time from 1 to 13, and progress is closed again afterwards.
    t->Players()->RecalcAll(5);
    EXPECT_EQ(m_progress.messages, QStringList({"Recalculating scores for:\nSpring Congress\nOpen"}));
    EXPECT_EQ(m_progress.totals.last(), 2 * 4 + 2 + 3);
    QList<long> steps;
    for (long s = 1; s <= 13; ++s)
        steps << s;
    EXPECT_EQ(m_progress.updates, steps);
    EXPECT_EQ(m_progress.open, 0);
    // Entrant 1 beats 2 and loses to 3; entrant 3 has a draw and a win, for 1.5; entrant 4 has
    // only the draw, for 0.5.
    const std::pair<const char *, const char *> stored[] = {{"1", "1"}, {"2", "0"}, {"3", "1.5"}, {"4", "0.5"}};
    for (const auto &[id, score] : stored)
        EXPECT_EQ(storedText("Score", id), score) << id;

    // With the dialog the rows are walked twice, even when it chose none.
    t->Players()->RecalcAll(5, TieBreakMethod::None);
    // With a tie-break argument the total grows by 3, the number of rows, and the updates run on
    // to 16.
    EXPECT_EQ(m_progress.totals.last(), 2 * 4 + 2 + 3 + 3);
    EXPECT_EQ(m_progress.updates.last(), 16);
}

TEST_F(RecalcTest, EntrantsAreSavedAllOrNone)
{
    auto t = fourEntrants();
    addRows({"1:1:2:W", "1:3:4:W"});
    t->Players()->RecalcAll(5);
    EXPECT_EQ(storedText("Score", "1"), "1");

    // The changed result would give entrant 2 a point, and the deleted Player row makes the save
    // fail. The throw must therefore undo every score already written in this run.
    t->Results()->item(1)->SetResult("B");
    db().exec("DELETE FROM Player WHERE PId = 3");
    EXPECT_THROW(t->Players()->RecalcAll(5), AppError);
    EXPECT_EQ(storedText("Score", "1"), "1");   // not half-saved
    EXPECT_EQ(storedText("Score", "2"), "0");
    // Progress must be closed even when RecalcAll throws.
    EXPECT_EQ(m_progress.open, 0);
}

TEST_F(RecalcTest, NoEntrantsNoWorkAndARemovedEntrantIsPassedOver)
{
    auto t = openTournament();
    // A row with neither side, in a tournament without entrants: RecalcAll must not even open
    // progress.
    t->Results()->Add("1", "", nullptr, nullptr, "");
    t->Players()->RecalcAll(5, TieBreakMethod::Sum);
    EXPECT_TRUE(m_progress.messages.isEmpty());

    fourEntrants();
    addRows({"1:1:2:W", "2:3:2:D"});
    cTournament &open = *m_control.Tournament();
    open.Players()->Remove("1");   // its rows leave the list with it
    EXPECT_EQ(open.Results()->Count(), 1);
    // A row still holding an entrant who has left the collection.
    auto gone = std::make_shared<cPlayer>();
    gone->SetTournId(open.TournId());
    gone->SetPlayerId("1");
    // A separate object with entrant 1's tournament and id, not held by the collection, beats
    // entrant 2.
    open.Results()->Add("1", "", gone, open.Players()->item("2"), "W");
    open.Players()->RecalcAll(5, TieBreakMethod::SonnebornBerger);
    // Entrant 2 draws with 3 (130 points) and loses to the departed entrant (the default 100 less
    // 50), giving 180. Its Sonneborn-Berger score is half of 3's 0.5, which is 0.25, and the loss
    // still counts as a game.
    EXPECT_EQ(figuresOf(*open.Players()->item("2")), "0.5 2 180 0.25 -2 -3");
    EXPECT_EQ(figuresOf(*open.Players()->item("3")), "0.5 1 140 0.25 1 2");
}

TEST_F(RecalcTest, AutoPairRanksAndAlternatesColoursInRoundOneOnly)
{
    auto t = fourEntrants();
    entrant("Alpha", "", "140");   // ranks above P140 by name
    // Ranked by grade and then by name, the entrants are expected to alternate -1 and 1 from the
    // top, and no rows are added for round 1.
    mFIDEPairings::AutoPair(1);
    QMap<QString, int> preference;
    for (const auto &p : *t->Players())
        preference[p->Surname()] = p->ColourPreference();
    EXPECT_EQ(preference, (QMap<QString, int>{{"P150", -1}, {"Alpha", 1}, {"P140", -1}, {"P130", 1}, {"P120", -1}}));
    EXPECT_EQ(t->Results()->Count(), 0);

    addRows({"1:1:2:W", "1:3:4:W", "2:1:3:W", "2:2:4:D", "3:1:4:W"});
    // Pairing round 3 recalculates as of round 2, so entrant 1's round-3 win is left out of its
    // score of 2, which is also stored. The five existing rows stay, with the round-3 row fifth.
    mFIDEPairings::AutoPair(3);
    EXPECT_EQ(t->Players()->item("1")->ColourPreference(), 2);
    EXPECT_EQ(t->Players()->item("1")->Score(), "2");   // as of round 2
    EXPECT_EQ(storedText("Score", "1"), "2");
    EXPECT_EQ(t->Players()->item("4")->ColourPreference(), -2);
    EXPECT_EQ(t->Results()->Count(), 5);
    EXPECT_EQ(t->Results()->item(5)->Round(), "3");
}
