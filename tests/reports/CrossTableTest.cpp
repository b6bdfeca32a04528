/*
 * Checks the cross-table report, written as a web page, against its exact lines. Each test stores
 * a tournament through the fixture, commits it and loads it, then runs ListCrossTable with
 * m_options. listed() returns every page line, while rows() cuts them down to the column header
 * and the entrant rows. congress() supplies a shared four-entrant, three-round data set whose pins
 * run in an order of their own, so that pin order, name order and score order each give a
 * different table.
 */
#include "ReportFixture.h"

#include "platform/print/PrintControl.h"
#include "reports/CrossTable.h"
#include "reports/PrintOptions.h"

using namespace mPrintCntrl;

namespace {

// Lines above the table for congress(). The arbiter and date lines come from the texts congress()
// stores. The empty-tournament test shows the same lines with those two left blank.
const QStringList Heading = {
    " ", "Spring Congress", "Open", "", " Arbiter: J. Smith", " ", "Date of Congress: 01/03/2024", "",
};
// Lines after the table. rows() drops exactly this many trailing lines, so its count has to match
// what the report prints.
const QStringList IndexBlock = {
    "",
    "Index: A = Player score             B = Number of graded games played",
    "       C = Total grading points     D = Grading performance",
    "",
    "",
    "Produced by Lorvath!",
};

class CrossTableTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        // Every test lists with no tie-break method; tests that need another order set crossOrder
        // themselves.
        m_options.tieBreak = TieBreakMethod::None;
    }

    // Stores the entrant's pin and federation code.
    void pinAndCode(int playerId, int pin, const QString &code = QString())
    {
        // Writes straight to the Player table, keyed by tournament and player id, so the pin and
        // code are in place when loadTournament reads the entrants. An empty code is stored as
        // NULL.
        database().Db().exec(QStringLiteral("UPDATE Player SET Pin = ?, Code = ? WHERE TId = ? AND PId = ?"),
                             {pin, NullIfEmpty(code), tournament().TournId().toInt(), playerId});
    }
    // An empty string becomes a null QVariant, which binds as SQL NULL rather than as empty text.
    static QVariant NullIfEmpty(const QString &text) { return text.isEmpty() ? QVariant() : QVariant(text); }

    // Four entrants over three rounds, pins in an order of their own: a
    // game without a result, a bye won by default ("W"), a bye lost ("B"),
    // and a round in which one entrant has no row at all.
    void congress()
    {
        // All inserts go into one transaction, committed before loadTournament so that the load
        // sees them.
        Transaction stored(database().Db());
        cTournament &t = openTournament(QStringLiteral("3"));
        t.SetTText2(QStringLiteral("Arbiter: J. Smith"));
        t.SetTDate(QStringLiteral("01/03/2024"));
        // Stores the arbiter text and the date that the heading shows as " Arbiter: J. Smith" and
        // "Date of Congress: 01/03/2024".
        t.Update();
        adams = entrant(QStringLiteral("Adams"), QStringLiteral("Ann"), QStringLiteral("150A"));
        brown = entrant(QStringLiteral("Brown"), QStringLiteral("Bob"), QStringLiteral("140B"));
        clarke = entrant(QStringLiteral("Clarke"), QStringLiteral("Cy"), QStringLiteral("130"));
        evans = entrant(QStringLiteral("Evans"), QStringLiteral("Eve"));
        // Pins 3, 1, 4, 2 give the pin order Brown, Evans, Adams, Clarke, which differs from both
        // entry order and name order.
        pinAndCode(adams, 3, QStringLiteral("123456A"));
        pinAndCode(brown, 1);
        pinAndCode(clarke, 4, QStringLiteral("765432B"));
        pinAndCode(evans, 2);
        // row(round, board, white, black, result). Here White won, so Adams' cell reads w1+
        // (Brown's pin is 1) and Brown's reads b3-.
        row(1, 1, adams, brown, QStringLiteral("W"));
        row(1, 2, clarke, evans, QStringLiteral("D"));
        // With no result, both cells keep colour and opponent but carry no sign, as in Brown's w4
        // and Clarke's b1.
        row(2, 1, brown, clarke, QString());
        // Result "B" means Black won: Adams gets b2+ and Evans gets w3-.
        row(2, 2, evans, adams, QStringLiteral("B"));
        row(3, 1, adams, clarke, QStringLiteral("D"));
        // Opponent 0 with "W" is a bye won, shown as bye+ and counted in column A. The next row,
        // opponent 0 with "B", shows as def-.
        row(3, 2, brown, 0, QStringLiteral("W"));
        row(3, 3, evans, 0, QStringLiteral("B"));
        stored.commit();
        loadTournament();
    }

    QStringList listed()
    {
        // Writes the report to the web page; webLines() then gives that page's lines.
        ListCrossTable(*tournament().Players(), ToHtml, m_options);
        return webLines();
    }

    // The table's lines from its second page header on, without the index.
    QStringList rows()
    {
        const QStringList lines = listed();
        // The header begins with PIN or Pos depending on crossByPosition, so either one marks the
        // start.
        const auto header = std::find_if(lines.begin(), lines.end(), [](const QString &line) {
            return line.startsWith(QLatin1String("PIN Player")) || line.startsWith(QLatin1String("Pos Player"));
        });
        // Returns nothing when no header is found or the page is shorter than the index block.
        if (header == lines.end() || lines.size() < IndexBlock.size())
            return {};
        // Starts at the header line and stops before the IndexBlock lines. Element 0 is the column
        // header and entrant rows follow from 1, so one entrant gives two lines.
        return lines.mid(header - lines.begin(), lines.end() - header - IndexBlock.size());
    }

    PrintOptions m_options;
    // Player ids that congress() fills in; they stay 0 until it runs.
    int adams = 0, brown = 0, clarke = 0, evans = 0;
};

TEST_F(CrossTableTest, ByPinNumbersEntrantsAndOpponentsByPin)
{
    congress();
    // Surname case 1 prints surnames in capitals in this report, as BROWN and ADAMS show.
    m_control.SetSurnameCase(1);
    // D is C divided by B: Adams 480 / 3 = 160, Clarke 240 / 2 = 120, Evans 30 / 2 = 15. Brown's
    // bye adds to A but not to B, and his unplayed game counts in neither, so he has 1 point from
    // 1 graded game.
    EXPECT_EQ(listed(), (Heading + QStringList{
        "                               BCF             R O U N D S",
        "PIN Player                    Grade     1     2     3     A   B   C   D",
        "  1 BROWN, Bob...............  140B    b3-   w4    bye+   1   1  100 100",
        "  2 EVANS, Eve...............    0     b4=   w3-   def-    ½  2   30  15",
        "  3 ADAMS, Ann...............  150A    w1+   b2+   w4=    2½  3  480 160",
        "  4 CLARKE, Cy...............  130     w2=   b1    b3=    1   2  240 120",
    } + IndexBlock));
    // Three rounds print in portrait; NineRoundsGoLandscape shows where that changes.
    EXPECT_EQ(spDoc().orientation(), PrintControl::Portrait);
    // The recalculation saved every entrant.
    EXPECT_EQ(storedColumn("Score", adams), "2.5");
}

TEST_F(CrossTableTest, ByScoreNumbersByPositionAndShowsCodes)
{
    congress();
    // Ordering by score with crossByPosition numbers rows by position, and cells name opponents by
    // position too: Adams, at position 1, played Brown as w2+. A blank line follows each score
    // group: 2½, then 1 and 1, then ½.
    m_options.crossOrder = PrintOptions::CrossOrder::ByScore;
    m_options.crossByPosition = true;
    // Adds the Code column; entrants whose code was stored as NULL leave it blank.
    m_options.playerCodes = true;
    EXPECT_EQ(listed(), (Heading + QStringList{
        "                               BCF                     R O U N D S",
        "Pos Player                    Grade    Code     1     2     3     A   B   C   D",
        "  1 Adams, Ann...............  150A  123456A   w2+   b4+   w3=    2½  3  480 160",
        "",
        "  2 Brown, Bob...............  140B            b1-   w3    bye+   1   1  100 100",
        "  3 Clarke, Cy...............  130   765432B   w4=   b2    b1=    1   2  240 120",
        "",
        "  4 Evans, Eve...............    0             b3=   w1-   def-    ½  2   30  15",
    } + IndexBlock));
}

TEST_F(CrossTableTest, OrdersOtherThanByScoreGroupTenRows)
{
    openTournament(QStringLiteral("1"));
    // Twelve entrants get pins 1 to 12 while their names count down, so pin order and name order
    // are opposite: pin 1 is Player12 and Player01 holds pin 12.
    for (int i = 1; i <= 12; ++i)
        pinAndCode(entrant(QStringLiteral("Player%1").arg(13 - i, 2, 10, QChar('0')), QStringLiteral("A")), i);
    loadTournament();
    const struct {
        PrintOptions::CrossOrder order;
        QString first;
    } cases[] = {
        {PrintOptions::CrossOrder::ByPin, "  1 Player12, A"},
        {PrintOptions::CrossOrder::ByName, " 12 Player01, A"},
    };
    for (const auto &c : cases) {
        m_options.crossOrder = c.order;
        const QStringList lines = rows();
        // The header, plus twelve rows, plus one blank line after the tenth row.
        ASSERT_EQ(lines.size(), 1 + 13);
        EXPECT_TRUE(lines[1].startsWith(c.first)) << lines[1].toStdString();
        // Only row index 10, just after ten entrants, is the blank line " ". The name order still
        // numbers each row by its pin.
        for (int row = 0; row < 13; ++row)
            EXPECT_EQ(lines[1 + row] == " ", row == 10) << row;
    }
}

TEST_F(CrossTableTest, CellsStandUnderTheirRoundsAndFitTheWidthOfTheRounds)
{
    // Rows out of round order (the last added after the load), two for
    // Adams in round 1, none for either in rounds 4 and 5.
    const struct {
        QString rounds;
        QString adams, brown;
    } cases[] = {
        {"1", "  1 Adams, Ann...............    0     w2+    ",
         "  2 Brown, Bob...............    0     b1-    "},
        {"5", "  1 Adams, Ann...............    0     w2+   w2=   b2                 ",
         "  2 Brown, Bob...............    0     b1-   b1=   w1                 "},
    };
    for (const auto &c : cases) {
        Transaction stored(database().Db());
        openTournament(c.rounds);
        const int adams = entrant(QStringLiteral("Adams"), QStringLiteral("Ann"));
        const int brown = entrant(QStringLiteral("Brown"), QStringLiteral("Bob"));
        pinAndCode(adams, 1);
        pinAndCode(brown, 2);
        row(1, 1, adams, brown, QStringLiteral("W"));
        // A round 3 game with no result. With five rounds it shows as Brown w1 and Adams b2; with
        // one round the row lies beyond the last round and prints nothing.
        row(3, 1, brown, adams, QString());
        // A second round-1 row for Adams, with no opponent and no result. The expected cell is
        // still w2+ from the game with Brown.
        row(1, 2, adams, 0, QString());
        stored.commit();
        loadTournament();
        // The round 2 draw exists only in memory, added after the load. Its cells w2= and b1= show
        // that the report reads the loaded results rather than the table.
        tournament().Results()->Add("2", "1", tournament().Players()->Find(QString::number(adams)),
                                    tournament().Players()->Find(QString::number(brown)), "D");
        const QStringList lines = rows();
        ASSERT_EQ(lines.size(), 3) << c.rounds.toStdString();
        // Only the expected prefix is compared, so the score columns after the rounds go
        // unchecked. The trailing blanks in each case check that rounds 4 and 5, or the space
        // after round 1, keep their width.
        EXPECT_EQ(lines[1].left(c.adams.size()), c.adams) << c.rounds.toStdString();
        EXPECT_EQ(lines[2].left(c.brown.size()), c.brown) << c.rounds.toStdString();
    }
}

TEST_F(CrossTableTest, ARoundWithoutARowStaysBlankAlsoAfterReorderingBoards)
{
    openTournament(QStringLiteral("3"));
    const int adams = entrant(QStringLiteral("Adams"), QStringLiteral("Ann"));
    const int brown = entrant(QStringLiteral("Brown"), QStringLiteral("Bob"));
    const int clarke = entrant(QStringLiteral("Clarke"), QStringLiteral("Cy"));
    pinAndCode(adams, 1);
    pinAndCode(brown, 2);
    pinAndCode(clarke, 3);
    row(1, 1, adams, brown, QStringLiteral("W"));
    // Opponent 0 with "W" gives Clarke bye+ in round 1. Adams has no row in round 2, and his cell
    // there must stay blank.
    row(1, 2, clarke, 0, QStringLiteral("W"));
    row(2, 1, brown, clarke, QStringLiteral("D"));
    row(3, 1, clarke, adams, QStringLiteral("B"));
    loadTournament();
    const QStringList expected{
        "  1 Adams, Ann...............    0     w2+         b3+  ",
        "  2 Brown, Bob...............    0     b1-   w3=        ",
        "  3 Clarke, Cy...............    0     bye+  b2=   w1-  ",
    };
    // The first pass lists the rows as stored and the second lists them after reordering; both
    // must give the same cells.
    for (const bool reordered : {false, true}) {
        // Reordering moves round 1's rows to the end of the list.
        if (reordered)
            tournament().Results()->ReOrderBoards(1);
        const QStringList lines = rows();
        ASSERT_EQ(lines.size(), 4) << reordered;
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(lines[1 + i].left(expected[i].size()), expected[i]) << reordered;
    }
}

TEST_F(CrossTableTest, NineRoundsGoLandscape)
{
    // Eight rounds stay in portrait and nine switch to landscape. The header ends with the last
    // round's number, just before the A to D columns.
    for (const QString rounds : {"8", "9"}) {
        openTournament(rounds);
        entrant(QStringLiteral("Adams"), QStringLiteral("Ann"));
        loadTournament();
        const QStringList lines = rows();
        ASSERT_EQ(lines.size(), 2);
        EXPECT_EQ(spDoc().orientation(), rounds == "8" ? PrintControl::Portrait : PrintControl::Landscape);
        EXPECT_TRUE(lines[0].endsWith(QStringLiteral(" %1     A   B   C   D").arg(rounds))) << lines[0].toStdString();
    }
}

TEST_F(CrossTableTest, NumbersWiderThanTheirColumnStayWhole)
{
    openTournament(QStringLiteral("1"));
    const int adams = entrant(QStringLiteral("Adams"), QStringLiteral("Ann"));
    const int brown = entrant(QStringLiteral("Brown"), QStringLiteral("Bob"));
    // These pins are wider than the column. 1200 pushes the rest of its row one place right
    // instead of being cut, and opponents' pins print whole, as b1200+ and w120-.
    pinAndCode(adams, 1200);
    pinAndCode(brown, 120);
    row(1, 1, adams, brown, QStringLiteral("B"));
    loadTournament();
    const QStringList lines = rows();
    ASSERT_EQ(lines.size(), 3);
    // Brown's pin 120 lists first. "B" means Black won, so Brown scores 1 and Adams 0, with C and
    // D at 50 and -50 for these entrants of grade 0.
    EXPECT_EQ(lines[1], "120 Brown, Bob...............    0     b1200+ 1   1   50  50");
    EXPECT_EQ(lines[2], "1200 Adams, Ann...............    0     w120-  0   1  -50 -50");
}

TEST_F(CrossTableTest, NamesReachTheWebPageEscaped)
{
    openTournament(QStringLiteral("1"));
    entrant(QStringLiteral("Smith & <Jones>"), QStringLiteral("Al"));
    loadTournament();
    ListCrossTable(*tournament().Players(), ToHtml, m_options);
    // Reads the page file itself so that the escaped text is checked as written. The dots pad the
    // name to the same 25 characters as "BROWN, Bob...............", counted before escaping: 19
    // characters plus 6 dots.
    const QString page = QString::fromUtf8(readFile(WebPagePath()));
    EXPECT_TRUE(page.contains("\n    Smith &amp; &lt;Jones&gt;, Al......  ")) << page.toStdString();
    EXPECT_FALSE(page.contains("<Jones>"));
}

TEST_F(CrossTableTest, TournamentWithoutEntrantsPrintsHeadingAndIndexOnly)
{
    openTournament(QStringLiteral("1"));
    loadTournament();
    // With no entrants the table header is not printed. The heading keeps its lines with the
    // arbiter and date left empty, followed by the index.
    EXPECT_EQ(listed(), (QStringList{" ", "Spring Congress", "Open", "", " ", "Date of Congress: ", ""} + IndexBlock));
}

}
