/*
 * Tests cResults: loading stored rows with blank rows added per round, choosing board numbers,
 * rewriting one round in the Result table, renumbering boards and removing empty rows. It also
 * checks that a failed rewrite leaves the stored round unchanged. Rows are written with storeRow
 * and checked with storedRows, so the table is read without the collection.
 */
#include "RecordsFixture.h"

#include "platform/AppError.h"

namespace {

// "round:board:white-surname:black-surname:result" for each row, "" for none.
QStringList describe(const cResults &results)
{
    QStringList rows;
    for (const auto &r : results)
        rows << QStringList{r->Round(), r->Board(), r->White() ? r->White()->Surname() : "",
                            r->Black() ? r->Black()->Surname() : "", r->Result()}
                    .join(':');
    return rows;
}

}

class ResultsTest : public RecordsTest {};

TEST_F(ResultsTest, LoadGivesStoredRowsInRoundAndBoardOrderThenEachRoundsBlankRows)
{
    auto t = openTournament("B", "3");
    for (int i = 1; i <= 30; ++i)
        addEntrant(QString("P%1").arg(i));
    storeRow(2, "1", 5, 6, "W");
    storeRow(1, "2", 3, 4, "D");
    storeRow(1, "", 7, 0, "W");
    storeRow(1, "1", 1, 2, "");
    for (int b = 2; b <= 15; ++b)
        storeRow(2, QString::number(b), 0, b + 6, "W");
    // A Null white, and a black id of 99 with no entrant behind it.
    db().exec("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (?, 2, 16, NULL, 99, NULL)",
              {t->TournId().toInt()});

    cResults &results = *t->Results();
    results.LoadAllResults();
    const QStringList rows = describe(results);
    // Round 1 has 3 stored rows and 15 - 3 + 5 = 17 blanks. Round 2 has 16 stored rows and the
    // floor of 5 blanks, since 15 - 16 + 5 is only 4. Round 3 has 15 - 0 + 5 = 20 blanks, 15 being
    // half of the 30 entrants.
    ASSERT_EQ(rows.size(), 3 + 16 + 17 + 5 + 20);   // 30 entrants: 15 - 3 + 5; at least 5; 15 - 0 + 5
    // The row with a Null board comes ahead of board 1 in round 1.
    EXPECT_EQ(rows.mid(0, 4), QStringList({"1::P7::W", "1:1:P1:P2:", "1:2:P3:P4:D", "2:1:P5:P6:W"}));
    // A Null side and an id that names no entrant are no player.
    EXPECT_EQ(rows[18], "2:16:::");
    // Blank rows follow all the stored rows: indices 19 to 35 belong to round 1, 36 to 40 to round
    // 2, and 41 onwards to round 3.
    EXPECT_EQ(rows[19], "1::::");
    EXPECT_EQ(rows[35], "1::::");
    EXPECT_EQ(rows[36], "2::::");
    EXPECT_EQ(rows[41], "3::::");
    // CountForRound counts stored and blank rows together: 3 + 17, 16 + 5 and 0 + 20.
    EXPECT_EQ(results.CountForRound(1), 20);
    EXPECT_EQ(results.CountForRound(2), 21);
    EXPECT_EQ(results.CountForRound(3), 20);
    // Rows refer to the collection's own entrants.
    EXPECT_EQ(results.item(2)->White(), t->Players()->item("1"));
}

TEST_F(ResultsTest, ATournamentWithoutRowsGetsAtLeastFiveBlankRowsPerRound)
{
    auto t = openTournament("B", "5");
    for (int i = 1; i <= 10; ++i)
        addEntrant(QString("P%1").arg(i));
    t->Results()->LoadAllResults();
    // With 10 entrants each of the 5 rounds gets 5 - 0 + 5 = 10 blank rows.
    EXPECT_EQ(t->Results()->Count(), 50);
    for (int r = 1; r <= 5; ++r)
        EXPECT_EQ(t->Results()->CountForRound(r), 10);

    // Zero rounds yield no rows at all.
    auto none = openTournament("B", "0");
    none->Results()->LoadAllResults();
    EXPECT_EQ(none->Results()->Count(), 0);
}

TEST_F(ResultsTest, FirstAndNextBoard)
{
    openTournament();
    cResults results;
    // With no rows the first board is "1", and adding a row without a board changes nothing.
    EXPECT_EQ(results.FirstBoard(3), "1");
    EXPECT_EQ(results.NextBoard(3), 1);
    results.Add("3", "", nullptr, nullptr, "");
    EXPECT_EQ(results.FirstBoard(3), "1");
    EXPECT_EQ(results.NextBoard(3), 1);

    results.Add("1", "11", nullptr, nullptr, "");
    results.Add("2", "12", nullptr, nullptr, "");
    // Round 3 has no boards yet, so the lowest board of the rounds before it, 11, is taken.
    EXPECT_EQ(results.FirstBoard(3), "11");
    EXPECT_EQ(results.FirstBoard(1), "11");

    results.Add("3", "22", nullptr, nullptr, "");
    results.Add("3", "21", nullptr, nullptr, "");
    // Once round 3 has boards, its lowest (21) is first, and one past its highest (23) is next.
    EXPECT_EQ(results.FirstBoard(3), "21");
    EXPECT_EQ(results.NextBoard(3), 23);

    // An empty round starts at the lowest board used up to the next round.
    cResults ahead;
    ahead.Add("4", "5", nullptr, nullptr, "");   // beyond the next round: not counted
    ahead.Add("3", "21", nullptr, nullptr, "");
    // A board of one space counts as no board.
    ahead.Add("2", " ", nullptr, nullptr, "");
    EXPECT_EQ(ahead.NextBoard(2), 21);
    ahead.Add("2", "14", nullptr, nullptr, "");
    // Round 2's own highest board, 14, now decides.
    EXPECT_EQ(ahead.NextBoard(2), 15);
}

TEST_F(ResultsTest, UpdateResultsRewritesOneRoundAndRenumberingStoresOnlyPairings)
{
    auto t = openTournament("B", "2");
    auto a = addEntrant("A");
    auto b = addEntrant("B");
    addEntrant("C");
    storeRow(1, "1", 1, 3, "W");
    storeRow(2, "1", 3, 2, "B");

    cResults &results = *t->Results();
    results.Add("1", "", nullptr, a, "");      // a bye on the black side, no board
    results.Add("1", "", nullptr, nullptr, "");
    results.Add("2", "5", a, b, "D");          // another round: not written
    results.Add("1", "4", b, a, "D");
    // Stored round 1 is expected to hold only the collection's round 1 pairings, in order. The bye
    // has a Null board and 0 for white, the empty row is left out, and round 2 is untouched.
    results.UpdateResults(1);
    EXPECT_EQ(storedRows(1), QStringList({"1/-/0/1/", "1/4/2/1/D"}));
    EXPECT_EQ(storedRows(2), QStringList({"2/1/3/2/B"}));

    // Boards 7, 8 and 9 go to the round 1 rows in collection order, the empty row included, while
    // the round 2 row keeps board 5; only the two pairings are stored.
    results.RenumberBoards(1, 7);
    QStringList boards;
    for (const auto &r : results)
        boards << r->Board();
    EXPECT_EQ(boards, QStringList({"7", "8", "5", "9"}));
    EXPECT_EQ(storedRows(1), QStringList({"1/7/0/1/", "1/9/2/1/D"}));

    // Reloading shows the renumbered boards in board order, with round 2's stored row after them.
    t->SetResults(nullptr);
    t->Results()->LoadAllResults();
    EXPECT_EQ(describe(*t->Results()).mid(0, 3), QStringList({"1:7::A:", "1:9:B:A:D", "2:1:C:B:B"}));
}

TEST_F(ResultsTest, AFailingRoundRewriteLeavesTheStoredRoundIntact)
{
    auto t = openTournament("B", "2");
    auto a = addEntrant("A");
    auto b = addEntrant("B");
    storeRow(1, "1", 1, 2, "W");
    storeRow(1, "2", 2, 1, "D");
    const QStringList before = storedRows(1);

    cResults &results = *t->Results();
    results.Add("1", "1", a, b, "B");
    results.Add("1", "2", b, a, "");
    results.item(2)->Load("1", "2", b, a, "WW");   // no column takes this code
    EXPECT_THROW(results.UpdateResults(1), AppError);
    // Both stored rows of round 1, and the results they held, must be exactly as before the throw.
    EXPECT_EQ(storedRows(1), before);
}

TEST_F(ResultsTest, RemovingEmptyBoardsPadsTheRoundAfresh)
{
    auto t = openTournament("B", "1");
    for (int i = 1; i <= 14; ++i)
        addEntrant(QString("P%1").arg(i));
    cResults &results = *t->Results();
    auto p = [&](int id) { return t->Players()->item(QString::number(id)); };
    results.Add("1", "", nullptr, nullptr, "");
    results.Add("1", "3", p(1), p(2), "");
    results.Add("1", "8", nullptr, nullptr, "");
    results.Add("2", "", nullptr, nullptr, "");
    results.Add("1", "", p(3), nullptr, "W");
    results.Add("1", "1", p(4), p(5), "");

    // Round 1 rows with neither side are dropped whatever their board. The others keep their
    // places, round 2's row is untouched, and fresh blank rows for round 1 are appended.
    results.RemoveEmptyBoards(1);
    EXPECT_EQ(results.CountForRound(1), 3 + 9);   // 14 entrants: 7 - 3 + 5
    EXPECT_EQ(describe(results).mid(0, 5),
              QStringList({"1:3:P1:P2:", "2::::", "1::P3::W", "1:1:P4:P5:", "1::::"}));

    results.UpdateResults(1);
    t->SetResults(nullptr);
    t->Results()->LoadAllResults();
    // Once stored and reloaded, the Null-board row sorts first and board 1 comes before board 3.
    EXPECT_EQ(describe(*t->Results()).mid(0, 4), QStringList({"1::P3::W", "1:1:P4:P5:", "1:3:P1:P2:", "1::::"}));
}
