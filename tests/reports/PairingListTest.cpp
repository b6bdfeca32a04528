/*
 * Checks the pairing list of one round, written as a web page, line by line. congress() stores six
 * entrants with pins 1 to 6 in entry order, plus three rounds of rows, one of them inserted by SQL
 * with a NULL board and White 0. listed() runs ListPairings for the given round and returns the
 * page lines. The tests cover the row layout, the scores shown from earlier rounds, that listing
 * leaves the stored scores alone, a blank line every ten boards, and escaping.
 */
#include "ReportFixture.h"

#include "reports/PairingList.h"
#include "reports/PrintOptions.h"

using namespace mPrintCntrl;

namespace {

// Column titles. Each pairing row keeps the same positions, ending with White's pin and then
// Black's.
const QString Header =
    " Bd White                                  Result  Black                                    --Pin--";

class PairingListTest : public ReportTest
{
protected:
    void pin(int playerId, int pin)
    {
        // Sets the pin directly in the Player table, only for the open tournament's row.
        database().Db().exec(QStringLiteral("UPDATE Player SET Pin = ? WHERE TId = ? AND PId = ?"),
                             {pin, tournament().TournId().toInt(), playerId});
    }

    // Six entrants over three rounds. Round 2 holds a row without a board
    // and without White, a game without a result, a game Black won, and a
    // bye; its blank rows and the other rounds' rows are not to be listed.
    void congress()
    {
        Transaction stored(database().Db());
        openTournament(QStringLiteral("3"));
        const int adams = entrant(QStringLiteral("Adams"), QStringLiteral("Ann"), QStringLiteral("150A"));
        const int brown = entrant(QStringLiteral("Brown"), QStringLiteral("Bob"), QStringLiteral("140B"));
        const int long_ = entrant(QStringLiteral("Bartholomew-Whitting"), QStringLiteral("Maximilian"),
                                  QStringLiteral("110"));
        const int evans = entrant(QStringLiteral("Evans"), QStringLiteral("Eve"));
        clarke = entrant(QStringLiteral("Clarke"), QStringLiteral("Cy"), QStringLiteral("130"));
        const int fox = entrant(QStringLiteral("Fox"), QStringLiteral("Fay"), QStringLiteral("100"));
        // Pins follow this order: Adams 1, Brown 2, Bartholomew-Whitting 3, Evans 4, Clarke 5, Fox
        // 6.
        const int pins[] = {adams, brown, long_, evans, clarke, fox};
        for (int i = 0; i < 6; ++i)
            pin(pins[i], i + 1);
        row(1, 1, adams, brown, QStringLiteral("W"));
        row(1, 2, long_, evans, QStringLiteral("D"));
        row(1, 3, clarke, fox, QStringLiteral("B"));
        // A row with a NULL board and no White. It lists first, as Bye against Clarke, with no
        // board number and only Clarke's pin.
        database().Db().exec(QStringLiteral("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) "
                                            "VALUES (?, 2, NULL, 0, ?, NULL)"),
                             {tournament().TournId().toInt(), clarke});
        row(2, 1, brown, long_, QString());
        row(2, 2, evans, adams, QStringLiteral("B"));
        row(2, 3, fox, 0, QStringLiteral("W"));
        row(3, 1, adams, fox, QStringLiteral("D"));
        stored.commit();
        loadTournament();
    }

    QStringList listed(const QString &round)
    {
        PrintOptions options;
        options.round = round;
        ListPairings(*tournament().Results(), ToHtml, options);
        return webLines();
    }

    int clarke = 0;
};

TEST_F(PairingListTest, RoundListsItsPairingsWithScoresBeforeIt)
{
    congress();
    m_control.SetSurnameCase(1);
    // Scores in brackets count only rounds before 2: Evans has (½) from the round 1 draw and Fox
    // (1) from beating Clarke. Results print as 1 - 0 for W, 0 - 1 for B and blank when unset. The
    // long name is cut to 25 characters, and surname case 1 leaves this list's names as stored.
    EXPECT_EQ(listed("2"), (QStringList{
        " ", "Spring Congress", "Open", "", "Round: 2", "", Header,
        "    Bye                                            Clarke, Cy                130     (0)          5",
        "  1 Brown, Bob                140B    (0)          Bartholomew-Whitting, Max 110     (½)     2    3",
        "  2 Evans, Eve                  0     (½)  0 - 1   Adams, Ann                150A    (1)     4    1",
        "  3 Fox, Fay                  100     (1)  1 - 0   Bye                                       6",
        "",
        "Produced by Lorvath!",
    }));
}

TEST_F(PairingListTest, ListingARoundLeavesTheEntrantsFiguresAsTheyWere)
{
    congress();
    // Scores of all rounds, as entering the results leaves them.
    tournament().Players()->RecalcAll(3);
    const auto figures = [this] {
        QStringList all;
        for (int id = 1; id <= 6; ++id)
            all += storedColumn("Score", id) + '/' + tournament().Players()->item(QString::number(id))->Score();
        return all;
    };
    const QStringList before = figures();
    // Adams won round 1, won as Black in round 2 ("B") and drew round 3, so both the stored and
    // the in-memory score read 2.5.
    ASSERT_EQ(before[0], "2.5/2.5");
    for (const QString round : {"1", "2", "3"}) {
        listed(round);
        EXPECT_EQ(figures(), before) << round.toStdString();
    }
    // Round 3 still shows the scores before it.
    EXPECT_TRUE(listed("3").contains(
        "  1 Adams, Ann                150A    (2)  ½ - ½   Fox, Fay                  100     (2)     1    6"));
    // Round 1 has no earlier rounds, so the score brackets are left out.
    EXPECT_EQ(listed("1"), (QStringList{
        " ", "Spring Congress", "Open", "", "Round: 1", "", Header,
        "  1 Adams, Ann                150A         1 - 0   Brown, Bob                140B            1    2",
        "  2 Bartholomew-Whitting, Max 110          ½ - ½   Evans, Eve                  0             3    4",
        "  3 Clarke, Cy                130          0 - 1   Fox, Fay                  100             5    6",
        "",
        "Produced by Lorvath!",
    }));
}

TEST_F(PairingListTest, EveryTenBoardsAreFollowedByABlankLine)
{
    Transaction stored(database().Db());
    openTournament(QStringLiteral("1"));
    // 21 boards, each with two new entrants and no result.
    for (int board = 1; board <= 21; ++board)
        row(1, board, entrant(QStringLiteral("White%1").arg(board), QStringLiteral("A")),
            entrant(QStringLiteral("Black%1").arg(board), QStringLiteral("B")), QString());
    stored.commit();
    loadTournament();
    const QStringList lines = listed("1");
    // Seven heading lines, then 21 rows plus two blank lines, then the two closing lines.
    ASSERT_EQ(lines.size(), 7 + 23 + 2);
    for (int i = 0; i < 23; ++i)
        EXPECT_EQ(lines[7 + i] == " ", i == 10 || i == 21) << i;
    EXPECT_TRUE(lines[7 + 22].startsWith(" 21 White21, A")) << lines[7 + 22].toStdString();
}

TEST_F(PairingListTest, NamesReachTheWebPageEscaped)
{
    openTournament(QStringLiteral("1"));
    row(1, 1, entrant(QStringLiteral("Smith & <Jones>"), QStringLiteral("Al")), 0, QString());
    loadTournament();
    listed("1");
    // The raw page file is read so that the escaped text is checked as written.
    const QString page = QString::fromUtf8(readFile(WebPagePath()));
    EXPECT_TRUE(page.contains("\n  1 Smith &amp; &lt;Jones&gt;, Al    ")) << page.toStdString();
    EXPECT_FALSE(page.contains("<Jones>"));
}

}
