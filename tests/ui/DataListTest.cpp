/*
 * Tests for cntlDataList, driven the way a user drives it. Each test fills tables in a freshly
 * created database and shows a list. The constructor's number picks what is listed: in these tests
 * 0 lists register persons, 1 the open tournament's players, 2 clubs, 3 tournaments and 4 the
 * grading list. Results are read back from the inner table view named "lstData", whose model holds
 * the rows as shown and in their shown order. Sorting is driven through the heading buttons named
 * "cmdButton_<column>", and the type-ahead search through key clicks on that grid.
 */
#include "TestEnv.h"
#include "WindowTest.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "ui/cntlDataList.h"

#include <QDialog>
#include <QFont>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableView>
#include <QTest>

namespace {

class DataListTest : public TestEnv
{
protected:
    // Every test counts rows exactly, so each one relies on createDatabase giving it empty tables
    // after the base setup.
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
    }

    // Code defaults to a null QVariant, so the row is stored without a code; such rows show an
    // empty cell in the code column.
    void addMaster(int id, const QString &surname, const QString &forename, const QVariant &code = {})
    {
        database().Db().exec("INSERT INTO Master (MasterId, Surname, Forename, Code) VALUES (?,?,?,?)",
                             {id, surname, forename, code});
    }

    // Column of the list as shown, top to bottom.
    static QStringList column(cntlDataList &list, int c)
    {
        // The cells come from the view's model, not from the database, so they reflect the list's
        // filter and sort.
        auto *grid = list.findChild<QTableView *>("lstData");
        QStringList cells;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            cells << grid->model()->index(r, c).data().toString();
        return cells;
    }

    static void press(cntlDataList &list, int button)
    {
        // A heading click sorts by that column; a second click on the same heading reverses the
        // order.
        QTest::mouseClick(list.findChild<QPushButton *>(QString("cmdButton_%1").arg(button)), Qt::LeftButton);
    }

    // The stored tournament made the open one, with its players.
    std::shared_ptr<cTournament> openTournament(const QString &id)
    {
        // The players list reads the open tournament through gControl, so the global must point at
        // this fixture's control before any list of type 1 is built.
        gControl = &m_control;
        auto tournament = std::make_shared<cTournament>();
        tournament->Load(id);
        m_control.SetTournament(tournament);
        // The players are loaded into memory so a test can compare a cell against a player's own
        // DisplayScore.
        tournament->Players()->LoadAllPlayers();
        return tournament;
    }
    void TearDown() override
    {
        // This runs only if this test set the global, so a test that never opened a tournament
        // leaves it as it was; the tournament is released before the control goes away.
        if (gControl == &m_control) {
            m_control.SetTournament(nullptr);
            gControl = nullptr;
        }
        TestEnv::TearDown();
    }

    static void type(cntlDataList &list, const QString &keys)
    {
        // keyClicks on the grid feed the list's type-ahead search rather than any editor.
        QTest::keyClicks(list.findChild<QTableView *>("lstData"), keys);
    }

    cControl m_control;
};

}

TEST_F(DataListTest, MasterListWithFilterAndHeaderSorts)
{
    addMaster(1, "Smith", "Anne", "111");
    addMaster(2, "smythe", "Bob", "333");
    addMaster(3, "Brown", "Cy", "222");
    addMaster(4, "O'Brien", "Dan");
    addMaster(5, "100%", "Eve");
    addMaster(6, "100x", "Fay");

    cntlDataList list;
    list.show();
    list.SetDisplayType(0);
    list.DisplayList();
    // The sort ignores case, "Smith" before "smythe", and digits come before letters.
    EXPECT_EQ(column(list, 1), (QStringList{"100%, Eve", "100x, Fay", "Brown, Cy", "O'Brien, Dan", "Smith, Anne", "smythe, Bob"}));

    list.SetDisplayFilter("sm");
    list.DisplayList();
    EXPECT_EQ(column(list, 0), (QStringList{"1", "2"}));
    // Filter characters are taken literally: "100%" matches only that surname, not "100x"; "10_"
    // matches nothing; the quote in "O'B" still finds a row; "*" matches all six.
    for (const auto &[filter, rows] : {std::pair{"O'B", 1}, {"100%", 1}, {"10_", 0}, {"*", 6}}) {
        list.SetDisplayFilter(filter);
        list.DisplayList();
        EXPECT_EQ(column(list, 0).size(), rows) << filter;
    }
    // An empty filter means an empty list and is reported as "<empty list>", while "*" is stored
    // as the empty filter and lists everything.
    list.SetDisplayFilter("");
    EXPECT_EQ(list.DisplayFilter(), "<empty list>");
    list.DisplayList();
    EXPECT_TRUE(column(list, 0).isEmpty());
    EXPECT_EQ(list.SelKey(), "");
    list.SetDisplayFilter("*");
    EXPECT_EQ(list.DisplayFilter(), "");
    list.DisplayList();

    // The list starts ascending by name: its first press reverses.
    list.SetSelKey("3");
    QSignalSpy rowChanges(&list, &cntlDataList::RowChange);
    // Re-sorting keeps key 3 current and emits no RowChange, because the selected record did not
    // change.
    press(list, 1);
    EXPECT_EQ(column(list, 1).first(), "smythe, Bob");
    EXPECT_EQ(list.SelKey(), "3");   // the same record stays current
    EXPECT_EQ(rowChanges.count(), 0);
    press(list, 1);
    EXPECT_EQ(column(list, 1).first(), "100%, Eve");
    press(list, 2);
    // Rows without a code sort first. Brown, key 3, is still selected, so SelCode is his "222"; a
    // register row has no pin, hence 0.
    EXPECT_EQ(column(list, 2), (QStringList{"", "", "", "111", "222", "333"}));
    EXPECT_EQ(list.SelCode(), "222");
    EXPECT_EQ(list.SelPin(), 0);
}

TEST_F(DataListTest, SelKeyOfAMissingKeySelectsNothing)
{
    addMaster(1, "Able", "A");
    addMaster(2, "Baker", "B");
    cntlDataList list;
    list.show();
    list.DisplayList();
    QSignalSpy rowChanges(&list, &cntlDataList::RowChange);
    list.SetSelKey("1");
    EXPECT_EQ(list.SelKey(), "1");
    EXPECT_EQ(list.SelName(), "Able, A");
    list.SetSelKey("99");
    EXPECT_EQ(list.SelKey(), "");
    // Two changes: one for selecting key 1, and one for clearing the selection when "99" is not
    // found.
    EXPECT_EQ(rowChanges.count(), 2);
}

TEST_F(DataListTest, TypeAheadFindsWhatWasTypedAndForgetsAfterFiveSeconds)
{
    const char *names[] = {"Smart", "Smith", "Smithers", "Smyth", "Taylor"};
    for (int i = 0; i < 5; ++i)
        addMaster(i + 1, names[i], "X");
    cntlDataList list;
    list.show();
    list.DisplayList();

    type(list, "s");
    // "s" already matches Smart in row 0, and the selection still lands there.
    EXPECT_EQ(list.SelKey(), "1");    // row 0 is compared too
    type(list, "mi");
    EXPECT_EQ(list.SelKey(), "2");
    EXPECT_EQ(list.SearchText(), "smi");
    QTest::keyClick(list.findChild<QTableView *>("lstData"), Qt::Key_Backspace);
    EXPECT_EQ(list.SearchText(), "sm");
    EXPECT_EQ(list.SelKey(), "1");
    // "smz" matches no name, so the selection falls on the last name before it alphabetically,
    // Smyth, key 4.
    type(list, "z");                  // between Smyth and Taylor: the last before
    EXPECT_EQ(list.SelKey(), "4");
    QTest::keyClick(list.findChild<QTableView *>("lstData"), Qt::Key_Escape);
    EXPECT_EQ(list.SearchText(), "");
    EXPECT_EQ(list.SelKey(), "1");
    type(list, "t");
    EXPECT_EQ(list.SelKey(), "5");
    // The search text empties five seconds after the last key; the wait allows up to six.
    QTRY_COMPARE_WITH_TIMEOUT(list.SearchText(), QString(), 6000);
    type(list, "smy");
    EXPECT_EQ(list.SelKey(), "4");
    // A letter typed with its combining mark is one character to Backspace.
    WindowTest::typeText(list.findChild<QTableView *>("lstData"), "u\u0308");
    QTest::keyClick(list.findChild<QTableView *>("lstData"), Qt::Key_Backspace);
    EXPECT_EQ(list.SearchText(), "smy");
}

TEST_F(DataListTest, TournamentsByDatesNewestFirstAndClubs)
{
    SqlConnection &db = database().Db();
    db.exec("INSERT INTO Garvick (TId, Title, Tourn, TDate, TEnd) VALUES (1, 'Spring', 'Open', '1969-04-01', '1969-04-03')");
    db.exec("INSERT INTO Garvick (TId, Title, Tourn, TDate) VALUES (2, 'Summer', 'Major', '2024-07-01')");
    db.exec("INSERT INTO Garvick (TId, Title, Tourn, TDate, TEnd) VALUES (10, 'Autumn', 'Minor', '2001-10-05', '2001-10-07')");
    cntlDataList list(3);
    list.show();
    list.DisplayList();
    // Rows are ordered newest start date first (2024, 2001, 1969), which puts key 10 between keys
    // 2 and 1. Dates show as day/month/year, with " - " and the end date when TEnd is set.
    EXPECT_EQ(column(list, 0), (QStringList{"2", "10", "1"}));
    EXPECT_EQ(column(list, 1)[0], "Summer: Major");
    EXPECT_EQ(column(list, 2), (QStringList{"01/07/2024", "05/10/2001 - 07/10/2001", "01/04/1969 - 03/04/1969"}));
    // The date heading first flips to oldest first, then back.
    press(list, 2);
    EXPECT_EQ(column(list, 0), (QStringList{"1", "10", "2"}));
    press(list, 2);
    EXPECT_EQ(column(list, 0), (QStringList{"2", "10", "1"}));

    // "Union" is quoted because UNION is an SQL keyword. Clubs are listed by club name, so Alpha
    // (code ZZ) comes before Beta (code AA).
    db.exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ZZ', 'Alpha', 'K', 'S')");
    db.exec("INSERT INTO Club (Code, Club) VALUES ('AA', 'Beta')");
    cntlDataList clubs(2);
    clubs.DisplayList();
    EXPECT_EQ(column(clubs, 0), (QStringList{"ZZ", "AA"}));
    EXPECT_EQ(column(clubs, 3), (QStringList{"S", ""}));
}

TEST_F(DataListTest, GradingListNarrowsOneLetterAtATime)
{
    SqlConnection &db = database().Db();
    const char *names[] = {"ADAMS J", "BAKER A", "BAKER C", "BARNES P", "BROWN K"};
    for (int i = 0; i < 5; ++i)
        db.exec("INSERT INTO BCFMast (Ref, Name) VALUES (?, ?)", {QString("R%1").arg(i), names[i]});
    cntlDataList list(4);
    list.show();
    list.DisplayList();
    // SetSelName ignores case and selects the first name that starts with the text. When nothing
    // does, it picks the last name before the text: "bz" gives BROWN K, "baz" gives BARNES P, and
    // "c" gives BROWN K.
    const std::pair<const char *, const char *> cases[] = {
        {"b", "R1"}, {"bar", "R3"}, {"baker c", "R2"}, {"bz", "R4"}, {"baz", "R3"}, {"c", "R4"}, {"a", "R0"},
    };
    for (const auto &[name, key] : cases) {
        list.SetSelName(name);
        EXPECT_EQ(list.SelKey(), key) << name;
    }
}

TEST_F(DataListTest, GradingListWithLettersBeyondAsciiShowsFindsAndSorts)
{
    SqlConnection &db = database().Db();
    // In the file's order of bytes: "ZOË B", "adams c", "ÉLAN A"; upper-cased
    // names are then out of order, so the search walks the rows.
    const std::pair<const char *, const char *> rows[] = {{"R1", "ÉLAN A"}, {"R2", "ZOË B"}, {"R3", "adams c"}};
    for (const auto &[ref, name] : rows)
        db.exec("INSERT INTO BCFMast (Ref, Name) VALUES (?, ?)", {QString::fromUtf8(ref), QString::fromUtf8(name)});
    cntlDataList list(4);
    list.show();
    list.DisplayList();
    EXPECT_EQ(column(list, 1), (QStringList{"ZOË B", "adams c", "ÉLAN A"}));
    EXPECT_EQ(column(list, 2), (QStringList{"R2", "R3", "R1"}));
    const std::pair<QString, const char *> found[] = {{"é", "R1"}, {"zo", "R2"}};
    for (const auto &[name, key] : found) {
        list.SetSelName(name);
        EXPECT_EQ(list.SelKey(), key) << name.toStdString();
    }
    list.SetSelKey("R2");
    EXPECT_EQ(list.SelName(), "ZOË B");
    // Sorting by Ref orders the rows R1, R2, R3, and the selection stays on R2.
    press(list, 2);
    EXPECT_EQ(column(list, 1), (QStringList{"ÉLAN A", "ZOË B", "adams c"}));
    EXPECT_EQ(list.SelKey(), "R2");
}

TEST_F(DataListTest, PlayersOfTheOpenTournamentWithdrawnStruckThrough)
{
    SqlConnection &db = database().Db();
    db.exec("INSERT INTO Garvick (TId, Title, TType, Rounds) VALUES (1, 'Open', 'B', 5)");
    db.exec("INSERT INTO Player (TId, PId, Surname, Forename, Pin, Grade, Score, NumGames, Withdrawn) "
            "VALUES (1, 1, 'Brown', 'Al', 12, 150, 2, 3, 0)");
    db.exec("INSERT INTO Player (TId, PId, Surname, Forename, Pin, Grade, Score, NumGames, Withdrawn) "
            "VALUES (1, 2, 'Adams', 'Bo', 3, 120, 0, 0, 1)");
    const auto tournament = openTournament("1");

    cntlDataList list(1);
    list.show();
    list.DisplayList();
    // Pins are compared as text padded to three characters, so "  3" sorts before " 12".
    EXPECT_EQ(column(list, 0), (QStringList{"2", "1"}));   // by pin, as text: "  3" before " 12"
    EXPECT_EQ(column(list, 1), (QStringList{"  3", " 12"}));
    EXPECT_EQ(column(list, 2), (QStringList{"Adams, Bo", "Brown, Al"}));
    // Adams has played no games, so his score cell is empty; Brown's shows his score over his 3
    // games.
    EXPECT_EQ(column(list, 4)[0], "");
    EXPECT_EQ(column(list, 4)[1], tournament->Players()->item(QString("1"))->DisplayScore() + "/3");
    EXPECT_EQ(column(list, 5), (QStringList{"True", "False"}));
    auto *grid = list.findChild<QTableView *>("lstData");
    const QFont struck = grid->model()->index(0, 2).data(Qt::FontRole).value<QFont>();
    // The withdrawn player's name is drawn both struck out and in italics.
    EXPECT_TRUE(struck.strikeOut() && struck.italic());
    EXPECT_FALSE(grid->model()->index(1, 2).data(Qt::FontRole).value<QFont>().strikeOut());
    list.SetSelName("br");
    EXPECT_EQ(list.SelKey(), "1");
}

// The tournament's players with three-figure pins, grades with a letter
// and a score over double-figure games: every cell and heading shows whole
// at the font in use.
TEST_F(DataListTest, PlayersListShowsPinsGradesAndScoresWhole)
{
    SqlConnection &db = database().Db();
    // Eleven rounds, a pin of 128, a grade of 265 with letter D, and a score of 10.5 over 10 games
    // give the widest texts these columns must hold.
    db.exec("INSERT INTO Garvick (TId, Title, TType, Rounds) VALUES (1, 'Open', 'B', 11)");
    db.exec("INSERT INTO Player (TId, PId, Surname, Forename, Pin, Grade, GLett, Score, NumGames) "
            "VALUES (1, 1, 'Brown', 'Al', 128, 265, 'D', 10.5, 10)");
    const auto tournament = openTournament("1");

    cntlDataList list(1);
    list.show();
    list.DisplayList();
    auto *grid = list.findChild<QTableView *>("lstData");
    for (int c = 1; c <= 4; ++c) {
        const QString text = grid->model()->index(0, c).data().toString();
        // Six pixels of margin are required beyond the text's width in both the cell and its
        // heading.
        EXPECT_LE(grid->fontMetrics().horizontalAdvance(text) + 6, grid->columnWidth(c)) << text.toStdString();
        auto *heading = list.findChild<QPushButton *>(QString("cmdButton_%1").arg(c));
        EXPECT_LE(heading->fontMetrics().horizontalAdvance(heading->text()) + 6, heading->width())
            << heading->text().toStdString();
    }
    EXPECT_EQ(grid->model()->index(0, 4).data().toString(), QString::fromUtf8("10\xc2\xbd/10"));
}

// In a dialog Enter on the list is the default button's, as from any other
// field there; elsewhere it is a typed key like any other.
TEST_F(DataListTest, EnterInADialogPressesItsDefaultButton)
{
    addMaster(1, "Smith", "Anne");
    QDialog dialog;
    auto *list = new cntlDataList(0, &dialog);
    auto *ok = new QPushButton("OK", &dialog);
    ok->setDefault(true);
    QSignalSpy pressed(ok, &QPushButton::clicked);
    dialog.show();
    list->DisplayList();
    auto *grid = list->findChild<QTableView *>("lstData");
    type(*list, "s");
    // Inside a dialog, Return goes to the default button and is not added to the search text "s".
    QTest::keyClick(grid, Qt::Key_Return);
    EXPECT_EQ(pressed.count(), 1);
    EXPECT_EQ(list->SearchText(), "s");

    cntlDataList alone;
    alone.show();
    alone.DisplayList();
    // Outside a dialog, Return is typed into the search text like any other key, giving "\r".
    QTest::keyClick(alone.findChild<QTableView *>("lstData"), Qt::Key_Return);
    EXPECT_EQ(alone.SearchText(), "\r");
}
