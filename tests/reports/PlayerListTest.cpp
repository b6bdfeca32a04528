/*
 * Checks the player list report as written to the HTML page: how it groups, orders, filters and
 * lays out people from the register or from a loaded tournament's entrants. Each test fills data
 * through the fixture's person and entrant helpers, runs ListPlayers through registerList or
 * tournamentList, and compares the page's lines. Those lines open with title lines and end with
 * the three Footer lines. The last test reaches the same report through the print dialog's
 * generator.
 */
#include "ListFixture.h"

#include "reports/PlayerList.h"
#include "reports/PrintOptions.h"
#include "reports/PrintReports.h"

using namespace mPrintCntrl;
using Selection = PrintOptions::Selection;
using Sequence = PrintOptions::Sequence;

namespace {

// The last three lines of every list page: two empty lines, then the credit sentence.
const QStringList Footer = {"", "", "Produced by Lorvath!"};

class PlayerListTest : public ListTest
{
protected:
    // Five people (an age is held only with a date of birth): a full address, no address, a lower-case initial next
    // to a capital one, a name longer than its column, ages under, above
    // and without the display limit, one club name under two codes.
    void smallRegister()
    {
        person(1, {{"Surname", "Adams"}, {"Forename", "Ann"}, {"Address1", "1 High St"}, {"Address4", "Kent"},
                   {"Postcode", "CT1 1AA"}, {"Phone", "01227 123456"}, {"eMail", "ann@example.org"}, {"DOB", "2012-01-01"}, {"Age", 12},
                   {"Club", "Canterbury"}, {"ClubCode", "CANT"}, {"ClubName", "Canterbury"}, {"Special2", "Y"}});
        person(2, {{"Surname", "Baker"}, {"Forename", "Bob"}, {"DOB", "1999-01-01"}, {"Age", 25}, {"ClubCode", "CAN2"},
                   {"ClubName", "Canterbury"}});
        person(3, {{"Surname", "Bond"}, {"Forename", "Bea"}, {"Address4", "Kent"}, {"DOB", "1994-01-01"}, {"Age", 30},
                   {"ClubCode", "CANT"}, {"ClubName", "Canterbury"}, {"Special2", "N"}});
        person(4, {{"Surname", "de Vries"}, {"Forename", "Dirk"}, {"Phone", "555"}});
        person(5, {{"Surname", "Davies-Whittington"}, {"Forename", "Dominique-Marie"}, {"DOB", "2010-01-01"}, {"Age", 14},
                   {"School", "King's"}, {"Special2", "Y"}});
    }

    // Lists the whole register with the given filter and order, and returns the lines of the HTML
    // page that this run wrote.
    QStringList registerList(Selection selection, Sequence sequence)
    {
        PrintOptions options;
        options.selection = selection;
        options.sequence = sequence;
        ListPlayers(m_control, ToHtml, options);
        return webLines();
    }

    // The same over the loaded tournament's entrants; a user flag there keeps only linked entrants
    // whose register row carries it.
    QStringList tournamentList(Sequence sequence, Selection selection = Selection::Tournament)
    {
        PrintOptions options;
        options.selection = selection;
        options.sequence = sequence;
        ListPlayers(*tournament().Players(), ToHtml, options);
        return webLines();
    }
};

TEST_F(PlayerListTest, RegisterByNameBreaksAtEveryExactInitial)
{
    smallRegister();
    // Initials are compared exactly, so the capital-D and lower-case-d surnames sit in separate
    // blocks while the two B surnames share one. The long name is cut to 30 characters: 20 for the
    // surname and comma, then 10 of the forename.
    EXPECT_EQ(registerList(Selection::All, Sequence::Name),
              (QStringList{" ", "Name and Address List", " ",
                           ListRow("Adams, Ann", "1 High St, Kent, CT1 1AA", "01227 123456", "ann@example.org"),
                           "", ListRow("Baker, Bob"), ListRow("Bond, Bea"),
                           "", ListRow("Davies-Whittington, Dominique-"),
                           "", ListRow("de Vries, Dirk", "", "555")}
               + Footer));
}

TEST_F(PlayerListTest, ColumnsStartAtFixedPositions)
{
    smallRegister();
    // Index 3 is the first row after the three title lines. The name takes 30 characters and a
    // space, so the address starts at 31 and spans 80 (111 − 31), before the phone's 18 (129 −
    // 111).
    const QString row = registerList(Selection::All, Sequence::Name).at(3);
    EXPECT_EQ(row.indexOf("1 High St"), 31);
    EXPECT_EQ(row.indexOf("01227"), 111);
    EXPECT_EQ(row.indexOf("ann@"), 129);
}

TEST_F(PlayerListTest, RegisterByAgeGroupsAboveTheLimitAndUnknown)
{
    smallRegister();
    // People without a date of birth come first under Unknown; each younger age gets its own
    // heading, while 25 and 30 share the 20+ group.
    EXPECT_EQ(registerList(Selection::All, Sequence::Age),
              (QStringList{" ", "Name and Address List", " ",
                           "", "Unknown", ListRow("de Vries, Dirk", "", "555"),
                           "", "Age: 12", ListRow("Adams, Ann", "1 High St, Kent, CT1 1AA", "01227 123456", "ann@example.org"),
                           "", "Age: 14", ListRow("Davies-Whittington, Dominique-"),
                           "", "Age: 20+", ListRow("Baker, Bob"), ListRow("Bond, Bea")}
               + Footer));
}

TEST_F(PlayerListTest, GradeClubSortsByNameButGroupsByCode)
{
    smallRegister();
    const QStringList lines = registerList(Selection::All, Sequence::GradeClub);
    // mid drops the three title lines and the three footer lines. Rows sort by club name and then
    // by name, but a heading follows every change of club code, so the CAN2 row splits the CANT
    // rows into two groups.
    EXPECT_EQ(lines.mid(3, lines.size() - 6),
              (QStringList{"", "Unknown", ListRow("Davies-Whittington, Dominique-"), ListRow("de Vries, Dirk", "", "555"),
                           "", "CANT Canterbury", ListRow("Adams, Ann", "1 High St, Kent, CT1 1AA", "01227 123456", "ann@example.org"),
                           "", "CAN2 Canterbury", ListRow("Baker, Bob"),
                           "", "CANT Canterbury", ListRow("Bond, Bea")}));
}

TEST_F(PlayerListTest, UserFlagListsOnlyFlaggedRowsUnderItsLabel)
{
    smallRegister();
    // Only Special2 = Y passes User2, so both N and an absent flag drop out. The flag's label,
    // Committee, joins the title, and Address4 sets the county groups.
    EXPECT_EQ(registerList(Selection::User2, Sequence::County),
              (QStringList{" ", "Name and Address List", "", "Committee", " ",
                           "", "Unknown", ListRow("Davies-Whittington, Dominique-"),
                           "", "Kent", ListRow("Adams, Ann", "1 High St, Kent, CT1 1AA", "01227 123456", "ann@example.org")}
               + Footer));
}

TEST_F(PlayerListTest, EmptySelectionPrintsTheFrameAlone)
{
    smallRegister();
    // No one has Special4, so only the title with its Helper label and the footer remain.
    EXPECT_EQ(registerList(Selection::User4, Sequence::Name),
              (QStringList{" ", "Name and Address List", "", "Helper", " "} + Footer));
}

// Blocks of ten: the register's first initial counts its first row, so its
// first break comes after nine; the tournament list opens with a break.
TEST_F(PlayerListTest, EmptyLineAfterEveryTenRowsOfAGroup)
{
    openTournament();
    for (int i = 1; i <= 21; ++i) {
        // Zero-padding to two digits makes textual order match numeric order, with every surname
        // under one initial.
        const QString surname = QStringLiteral("Smith%1").arg(i, 2, 10, QChar('0'));
        person(i, {{"Surname", surname}, {"Forename", "Sam"}});
        linkedEntrant(surname, QStringLiteral("Sam"), i);
    }
    loadTournament();
    // Lists how many rows came before each empty line, from firstRow up to the three footer lines.
    const auto blanksAfterRows = [](const QStringList &lines, int firstRow) {
        QList<int> blanks;
        int rows = 0;
        for (int i = firstRow; i < lines.size() - 3; ++i) {
            if (lines[i].isEmpty())
                blanks << rows;
            else
                ++rows;
        }
        return blanks;
    };
    // The start indexes skip the three register title lines and the four tournament ones.
    EXPECT_EQ(blanksAfterRows(registerList(Selection::All, Sequence::Name), 3), (QList<int>{9, 19}));
    EXPECT_EQ(blanksAfterRows(tournamentList(Sequence::Name), 4), (QList<int>{0, 10, 20}));
}

TEST_F(PlayerListTest, TournamentListTakesContactsFromTheRegisterAndGroupsByEntry)
{
    smallRegister();
    openTournament();
    // Surname case 1 prints tournament surnames in capitals.
    m_control.SetSurnameCase(1);
    // The entrant's own club, not the register's, sets the group, while address, phone and email
    // come from the linked register row; unlinked Zed shows only a name, and Bond, with no entrant
    // club, falls under Unknown.
    linkedEntrant("Adams", "Ann", 1, [](cPlayer &p) { p.SetClub("Hythe"); });
    linkedEntrant("Zed", "Zoe", 0, [](cPlayer &p) { p.SetClub("Hythe"); });
    linkedEntrant("Bond", "Bea", 3);
    loadTournament();
    EXPECT_EQ(tournamentList(Sequence::Club),
              (QStringList{" ", "Spring Congress", "Open", "",
                           "", "Unknown", ListRow("BOND, Bea"),
                           "", "Hythe", ListRow("ADAMS, Ann", "1 High St, Kent, CT1 1AA", "01227 123456", "ann@example.org"),
                           ListRow("ZED, Zoe")}
               + Footer));
    // The collection keeps its own order.
    EXPECT_EQ(tournament().Players()->item(1)->Surname(), "Adams");
}

TEST_F(PlayerListTest, TournamentListWithAFlagLeavesOutUnflaggedAndUnlinked)
{
    smallRegister();
    openTournament();
    linkedEntrant("Adams", "Ann", 1);
    linkedEntrant("Zed", "Zoe", 0);
    linkedEntrant("Bond", "Bea", 3);
    loadTournament();
    // Bond's N and unlinked Zed both drop out, and the tournament title gets no flag label.
    EXPECT_EQ(tournamentList(Sequence::Name, Selection::User2),
              (QStringList{" ", "Spring Congress", "Open", "", "",
                           ListRow("Adams, Ann", "1 High St, Kent, CT1 1AA", "01227 123456", "ann@example.org")}
               + Footer));
}

TEST_F(PlayerListTest, TournamentWithoutEntrantsPrintsTheFrameAlone)
{
    openTournament();
    loadTournament();
    EXPECT_EQ(tournamentList(Sequence::Age), (QStringList{" ", "Spring Congress", "Open", ""} + Footer));
}

TEST_F(PlayerListTest, PrintDialogChoosesTheListBySelection)
{
    smallRegister();
    openTournament();
    linkedEntrant("Zed", "Zoe", 0);
    loadTournament();
    // The generator is passed no collection: it lists the loaded entrants for Tournament and the
    // register for All.
    const PrintReports::Generator generator = PrintReports::GeneratorOf(PrintReports::PlayerList);
    ASSERT_NE(generator, nullptr);
    PrintOptions options;
    options.selection = Selection::Tournament;
    generator(ToHtml, options);
    EXPECT_TRUE(webLines().contains(ListRow("Zed, Zoe")));
    options.selection = Selection::All;
    generator(ToHtml, options);
    EXPECT_TRUE(webLines().contains("Name and Address List"));
}

}
