/*
 * Tests cResults::ReOrderBoards, which reorders one round's result rows. The pairs are ordered by
 * the entrants' scores after the earlier rounds, then by grades, names and pins. Byes and blank
 * rows are placed last, and the filled rows are given board numbers. The fixture's row helper adds
 * rows by player key, and rowsFrom renders the rows from a 1-based position so whole sequences can
 * be compared. The progress reports are checked through the fixture's m_progress recorder.
 */
#include "ScoringFixture.h"

namespace {

// "round:board:white-surname:black-surname:result" of the rows from the
// position on.
QStringList rowsFrom(const cResults &results, int position)
{
    QStringList rows;
    // Positions are 1-based and run to Count inclusive.
    for (int i = position; i <= results.Count(); ++i) {
        const auto r = results.item(i);
        rows << QStringList{r->Round(), r->Board(), r->White() ? r->White()->Surname() : "",
                            r->Black() ? r->Black()->Surname() : "", r->Result()}
                    .join(':');
    }
    return rows;
}

}

class ReOrderBoardsTest : public ScoringTest
{
protected:
    void row(const QString &round, const QString &board, const QString &white, const QString &black,
             const QString &result = "")
    {
        cPlayers &players = *m_control.Tournament()->Players();
        // An empty key gives an empty side, so the same helper adds byes and blank rows.
        m_control.Tournament()->Results()->Add(round, board, white.isEmpty() ? nullptr : players.item(white),
                                                black.isEmpty() ? nullptr : players.item(black), result);
    }
};

TEST_F(ReOrderBoardsTest, PairsByScoreAfterTheRoundBeforeByesLastThenBlankRows)
{
    auto t = openTournament("B", "3");
    for (const char *g : {"150", "100", "140", "160", "130", "100", "100", "100", "100", "100"})
        entrant(QString("P%1").arg(t->Players()->Count() + 1), "", g);
    // Round 1: P1 1, P2 0, P3 and P4 0.5, P5 1, P6 0, P7 and P8 0.5, P9 1 (bye), P10 0.
    row("1", "11", "1", "2", "W");
    row("1", "12", "3", "4", "D");
    row("1", "13", "5", "6", "W");
    row("1", "14", "7", "8", "D");
    row("1", "15", "9", "", "W");
    row("1", "16", "10", "", "");
    row("2", "", "2", "6");
    row("2", "", "9", "");
    row("2", "", "4", "5");
    row("2", "", "1", "3", "W");
    row("2", "", "", "");
    row("2", "", "", "10");
    row("2", "", "7", "8");
    row("3", "", "", "");

    cResults &results = *t->Results();
    results.ReOrderBoards(2);
    // Pair sums after round 1 are 1.5 for P4:P5 and P1:P3, 1 for P7:P8 and 0 for P2:P6. P4:P5
    // leads its tie, with a higher grade (160) than P1's 150. P9's bye follows the played pairs
    // although P9 has 1 point. The round-3 row now comes before every round-2 row, and the round's
    // one blank row ends as five.
    EXPECT_EQ(rowsFrom(results, 7), QStringList({"3::::", // the other rounds keep their places
                                                 "2:11:P4:P5:", "2:12:P1:P3:W", "2:13:P7:P8:", "2:14:P2:P6:",
                                                 "2:15:P9::", "2:16::P10:", "2::::", "2::::", "2::::", "2::::",
                                                 "2::::"}));
    // The order follows the scores after round 1, worked out for it alone:
    // no entrant's figure changes, in memory or stored.
    EXPECT_EQ(t->Players()->item("1")->Score(), "");
    EXPECT_EQ(storedText("Score", "1"), "");
    EXPECT_EQ(m_progress.messages.last(), "Sorting boards for:\nSpring Congress\nOpen");
    EXPECT_EQ(m_progress.totals.last(), 5);
    // One progress update per step up to the total of 5, with the progress closed afterwards.
    EXPECT_EQ(m_progress.updates, QList<long>({1, 2, 3, 4, 5}));
    EXPECT_EQ(m_progress.open, 0);

    // Ordered again, the round keeps its first board and its order.
    results.ReOrderBoards(2);
    EXPECT_EQ(rowsFrom(results, 7).mid(1, 6),
              QStringList({"2:11:P4:P5:", "2:12:P1:P3:W", "2:13:P7:P8:", "2:14:P2:P6:", "2:15:P9::", "2:16::P10:"}));
}

TEST_F(ReOrderBoardsTest, EqualScoresGoByGradesThenNamesThenPins)
{
    // Two pairs of round 1, entered as "surname:grade:pin" white and black;
    // the second pair comes first on the key named.
    struct { const char *key; const char *type; QStringList first, second; } cases[] = {
        {"higher grade", "B", {"A:120:1", "B:150:2"}, {"C:170:3", "D:100:4"}},
        {"letter of the higher grade", "B", {"A:150B:1", "B:100:2"}, {"C:150A:3", "D:100:4"}},
        {"lower grade", "B", {"A:150A:1", "B:100:2"}, {"C:110:3", "D:150A:4"}},
        {"lower name", "B", {"Cole:100:1", "Dunn:100:2"}, {"Zed:100:3", "Adams:100:4"}},
        {"higher name", "B", {"Adams:100:1", "Zed:100:2"}, {"Adams:100:3", "Cole:100:4"}},
        {"lower pin", "B", {"S:100:3", "S:100:4"}, {"S:100:9", "S:100:1"}},
        {"higher pin", "B", {"S:100:1", "S:100:9"}, {"S:100:1", "S:100:4"}},
        {"names where the type has no grades", "M", {"Cole:150:1", "Dunn:150:2"}, {"Adams:100:3", "Zed:100:4"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.key);
        // A new one-round tournament per case, so entrants and rows never carry over between
        // cases.
        auto t = openTournament(c.type, "1");
        QStringList ids;
        for (const QString &described : c.first + c.second) {
            const QStringList f = described.split(':');
            ids << entrant(f[0], "", f[1], f[2])->PlayerId();
        }
        row("1", "", ids[0], ids[1]);
        row("1", "", ids[2], ids[3]);
        t->Results()->ReOrderBoards(1);
        EXPECT_EQ(t->Results()->item(1)->White()->PlayerId(), ids[2]);
        EXPECT_EQ(t->Results()->item(2)->White()->PlayerId(), ids[0]);
    }
}

TEST_F(ReOrderBoardsTest, ARoundOfBlankRowsIsOnlyPaddedAfresh)
{
    auto t = openTournament("B", "2");
    row("1", "", "", "");
    row("2", "", "", "");
    row("1", "", "", "");
    t->Results()->ReOrderBoards(1);
    // The round-1 blank rows are moved after round 2's row and become four, and no progress is
    // reported.
    EXPECT_EQ(rowsFrom(*t->Results(), 1), QStringList({"2::::", "1::::", "1::::", "1::::", "1::::", "1::::"}));
    EXPECT_TRUE(m_progress.messages.isEmpty());
}
