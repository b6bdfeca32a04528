/*
 * Checks the results list report, written as a web page or recorded for preview: its heading, the
 * order of equal scores with and without a tie-break, the tie-break title and column, escaping,
 * and the headers on each page. Each test stores a tournament through the fixture, calls
 * ListResults with PrintOptions carrying the tie-break, and reads the report lines back with
 * webLines() or from the print control's pages. The recalculation the report runs also saves each
 * entrant's score and tie-break, which storedColumn() reads.
 */
#include "ReportFixture.h"

#include "platform/print/PrintControl.h"
#include "reports/PrintOptions.h"
#include "reports/ResultsList.h"

using namespace mPrintCntrl;

namespace {

class ResultsListTest : public ReportTest
{
protected:
    // Six entrants over three rounds: a withdrawn player, two pairs on
    // equal scores (one pair the other way round by name than by
    // tie-break), a bye, a name longer than its column, a player without
    // a grade.
    void congress()
    {
        // One transaction around all the inserts, committed before loading, so that the load sees
        // every row.
        Transaction stored(database().Db());
        cTournament &t = openTournament(QStringLiteral("3"));
        t.SetTText1(QStringLiteral("Lorvath Chess Club"));
        t.SetTText3(QStringLiteral("Arbiter: J. Smith"));
        t.SetTText6(QStringLiteral("Entry fee 5"));
        t.SetTDate(QStringLiteral("01/03/2024"));
        t.SetTEnd(QStringLiteral("03/03/2024"));
        t.Update();
        const int adams = entrant(QStringLiteral("Adams"), QStringLiteral("Ann"), QStringLiteral("150A"));
        const int brown = entrant(QStringLiteral("Brown"), QStringLiteral("Bob"), QStringLiteral("140B"));
        const int clarke = entrant(QStringLiteral("Clarke"), QStringLiteral("Cy"), QStringLiteral("130"));
        const int davies = entrant(QStringLiteral("Davies"), QStringLiteral("Di"), QStringLiteral("120"), true);
        const int long_ = entrant(QStringLiteral("Bartholomew-Whitting"), QStringLiteral("Maximilian"),
                                  QStringLiteral("110"));
        const int evans = entrant(QStringLiteral("Evans"), QStringLiteral("Eve"));
        // Results are given from White's side: W means White wins, D a draw and B Black wins, as
        // the expected scores show; Evans, for example, gets 1 for round 1 as Black.
        row(1, 1, adams, brown, QStringLiteral("W"));
        row(1, 2, clarke, davies, QStringLiteral("D"));
        row(1, 3, long_, evans, QStringLiteral("B"));
        row(2, 1, evans, adams, QStringLiteral("D"));
        row(2, 2, brown, clarke, QStringLiteral("W"));
        row(2, 3, davies, long_, QStringLiteral("B"));
        row(3, 1, adams, clarke, QStringLiteral("W"));
        row(3, 2, brown, evans, QStringLiteral("D"));
        // A black player of 0 is the bye: Bartholomew-Whitting's win here adds a point, but no
        // opponent's score to the sum tie-break.
        row(3, 3, long_, 0, QStringLiteral("W"));
        stored.commit();
        loadTournament();
    }

    // Writes the list as HTML with only the tie-break changed, and returns its body lines.
    QStringList listed(TieBreakMethod method)
    {
        PrintOptions options;
        options.tieBreak = method;
        ListResults(*tournament().Players(), ToHtml, options);
        return webLines();
    }
};

// The heading expected after congress(): the title, the tournament name, TText1 and TText3 each
// after a space, and the dates; TText6 has no line.
const QStringList Heading = {
    " ",
    "Spring Congress",
    "Open",
    "",
    " Lorvath Chess Club",
    " Arbiter: J. Smith",
    " ",
    "Date of Congress: 01/03/2024 to 03/03/2024",
    " ",
};

TEST_F(ResultsListTest, TieBreakOrdersEqualScoresAndIsSaved)
{
    congress();
    m_control.SetSurnameCase(1);
    // Sum of opponents' scores: Adams has 4 = Brown 1½ + Evans 2 + Clarke ½, and Evans on 6 goes
    // above Bartholomew-Whitting on 2½, the reverse of name order. A blank line separates the
    // score groups, and Evans, who has no grade, shows 0.
    EXPECT_EQ(listed(TieBreakMethod::Sum), (Heading + QStringList{
        "",
        "Tie break via Sum of Opponents Scores",
        "",
        "Pos Player                     Grade   Score   OS ",
        "  1 ADAMS, Ann...............  150A    2½     4 ",
        "",
        "  2 EVANS, Eve...............    0     2      6 ",
        "  3 BARTHOLOMEW-WHITTING, Max  110     2      2½",
        "",
        "  4 BROWN, Bob...............  140B    1½     5 ",
        "",
        "  5 CLARKE, Cy...............  130      ½     4½",
        "  6 DAVIES, Di...............  120      ½     2½",
        "",
        "Produced by Lorvath!",
    }));
    // The recalculation saved every entrant with the chosen tie-break.
    EXPECT_EQ(storedColumn("ACount", 6), "6");
    EXPECT_EQ(storedColumn("Score", 5), "2");
}

TEST_F(ResultsListTest, WithoutTieBreakEqualScoresGoByName)
{
    congress();
    // With None, the pair on 2 points is in name order, and neither a tie-break title nor its
    // column is printed.
    EXPECT_EQ(listed(TieBreakMethod::None), (Heading + QStringList{
        "Pos Player                     Grade   Score  ",
        "  1 Adams, Ann...............  150A    2½",
        "",
        "  2 Bartholomew-Whitting, Max  110     2 ",
        "  3 Evans, Eve...............    0     2 ",
        "",
        "  4 Brown, Bob...............  140B    1½",
        "",
        "  5 Clarke, Cy...............  130      ½",
        "  6 Davies, Di...............  120      ½",
        "",
        "Produced by Lorvath!",
    }));
    // ACount is stored as 0 when no tie-break is chosen.
    EXPECT_EQ(storedColumn("ACount", 6), "0");
}

TEST_F(ResultsListTest, EachTieBreakNamesItselfAboveTheColumns)
{
    congress();
    // Progressive adds the running totals, so Adams has 1 + 1½ + 2½ = 5; Sonneborn-Berger gives
    // Clarke half of Davies's ½ for their draw, which is ¼.
    const struct {
        TieBreakMethod method;
        QString title;
        QString header;
        QString line;
    } cases[] = {
        {TieBreakMethod::Progressive, "Tie break via Progressive scores",
         "Pos Player                     Grade   Score   PS ", "  1 Adams, Ann...............  150A    2½     5 "},
        {TieBreakMethod::SonnebornBerger, "Tie break via Sonneborn-Berger",
         "Pos Player                     Grade   Score   SB ", "  5 Clarke, Cy...............  130      ½      ¼"},
    };
    for (const auto &c : cases) {
        const QStringList lines = listed(c.method);
        // The four lines after the heading are the tie-break block: a blank, the title, a blank
        // and the column header.
        ASSERT_GE(lines.size(), Heading.size() + 4);
        EXPECT_EQ(lines.mid(Heading.size(), 4), (QStringList{"", c.title, "", c.header}));
        EXPECT_TRUE(lines.contains(c.line)) << lines.join('\n').toStdString();
    }
}

TEST_F(ResultsListTest, DateOfCongressHasTheDatesThereAre)
{
    // No TText1 or TText3 here, so the date line moves up to index 5, after the space, title,
    // name, blank and space lines.
    openTournament();
    entrant(QStringLiteral("Adams"), QStringLiteral("Ann"));
    const struct {
        QString first, last, line;
    } cases[] = {
        {"01/03/2024", "03/03/2024", "Date of Congress: 01/03/2024 to 03/03/2024"},
        {"01/03/2024", "", "Date of Congress: 01/03/2024"},
        {"", "", "Date of Congress: "},
    };
    for (const auto &c : cases) {
        tournament().SetTDate(c.first);
        tournament().SetTEnd(c.last);
        loadTournament();
        const QStringList lines = listed(TieBreakMethod::None);
        ASSERT_GE(lines.size(), 6);
        EXPECT_EQ(lines[5], c.line);
    }
}

TEST_F(ResultsListTest, TournamentWithoutEntrantsListsItsHeadingOnly)
{
    openTournament();
    loadTournament();
    // With no entrants, even Sum prints no tie-break title or column header, only the closing
    // line.
    EXPECT_EQ(listed(TieBreakMethod::Sum),
              (QStringList{" ", "Spring Congress", "Open", "", " ", "Date of Congress: ", " ", "",
                           "Produced by Lorvath!"}));
}

TEST_F(ResultsListTest, NamesReachTheWebPageEscaped)
{
    openTournament();
    entrant(QStringLiteral("Smith & <Jones>"), QStringLiteral("Al"));
    loadTournament();
    PrintOptions options;
    ListResults(*tournament().Players(), ToHtml, options);
    const QString page = QString::fromUtf8(readFile(WebPagePath()));
    EXPECT_TRUE(page.contains("charset=utf-8"));
    // Padding is done before escaping: the raw "Smith & <Jones>, Al" has 19 characters, so 6 dots
    // bring it to the 25-character column.
    EXPECT_TRUE(page.contains("\n  1 Smith &amp; &lt;Jones&gt;, Al......  ")) << page.toStdString();
    EXPECT_FALSE(page.contains("<Jones>"));
}

TEST_F(ResultsListTest, EveryPageRepeatsTheTieBreakTitleAndColumnHeader)
{
    // One round and 200 entrants, enough for at least three preview pages.
    openTournament(QStringLiteral("1"));
    QList<int> ids;
    Transaction stored(database().Db());
    for (int i = 0; i < 200; ++i)
        ids << entrant(QStringLiteral("Player%1").arg(i, 3, 10, QChar('0')), QStringLiteral("A"));
    for (int i = 0; i < 200; i += 2)
        row(1, i / 2 + 1, ids[i], ids[i + 1], i % 4 ? "D" : "W");
    stored.commit();
    loadTournament();

    PrintOptions options;
    options.tieBreak = TieBreakMethod::Sum;
    ListResults(*tournament().Players(), ToPreview, options);
    const QList<PrintPage> &pages = spDoc().pages();
    ASSERT_GE(pages.size(), 3);
    const QStringList headers{"", "Tie break via Sum of Opponents Scores", "",
                              "Pos Player                     Grade   Score   OS "};
    // Page 1 starts with the heading, so the check begins at page 2, where the first four text
    // items must be the tie-break block.
    for (int p = 1; p < pages.size(); ++p) {
        QStringList top;
        for (const PrintItem &item : pages[p])
            if (item.kind == PrintItem::Text && top.size() < headers.size())
                top << item.text;
        EXPECT_EQ(top, headers) << "page " << p + 1;
    }
    // The footers close the list without a header block of their own.
    const PrintPage &last = pages.back();
    QStringList tail;
    for (const PrintItem &item : last)
        if (item.kind == PrintItem::Text)
            tail << item.text;
    EXPECT_EQ(tail.mid(tail.size() - 3),
              (QStringList{"", "Produced by Lorvath!", QStringLiteral("Page %1 of %1").arg(pages.size())}));
    // The item before the footers is not a column header, so no header is left on its own at the
    // foot of the list.
    EXPECT_NE(tail[tail.size() - 4], headers.back());
}

}
