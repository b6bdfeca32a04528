/*
 * Checks the wall chart recorded for preview against the exact lines and texts placed on each
 * page. SetUp gives the printer margins so that the chart has to fit inside the printable area.
 * chart() loads the tournament, lists the chart and derives the left edge, the top, the rows per
 * page and the foot of the last row, and ruledPage() builds the expected ruling of a page from
 * these. Tests compare the line and text items of recorded pages, taken out with linesOf and
 * textsOf.
 */
#include "PageItems.h"
#include "ReportFixture.h"

#include "reports/PrintOptions.h"
#include "reports/WallChart.h"

#include <algorithm>

using namespace mPrintCntrl;

namespace {

// Height of one chart row in the print control's units, which are tenths of a millimetre, since an
// A4 sheet measures 2100 by 2970.
constexpr int Row = 156;

class WallChartTest : public ReportTest
{
protected:
    void SetUp() override
    {
        // The base SetUp installs a margin-free layout, and the layout below replaces it.
        ReportTest::SetUp();
        // A printer that can't print to the edge, so that the chart has to
        // stand inside the printable area.
        spDoc().printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                    QMarginsF(7, 9, 7, 11), QPageLayout::Millimeter,
                                                    QMarginsF(7, 9, 7, 11)));
    }

    // Stores an entrant with a pin, which sets the chart's row order and fills its last column.
    void store(const QString &surname, const QString &grade, const QString &pin, const QString &age = QString(),
               const QString &forename = QStringLiteral("Al"))
    {
        cPlayer p;
        p.SetTournId(tournament().TournId());
        p.SetSurname(surname);
        p.SetForename(forename);
        SetLongPlayText(p, grade);
        p.SetPin(pin);
        // An age is kept only with a date of birth.
        if (!age.isEmpty())
            p.SetDOB(QStringLiteral("01/01/2000"));
        p.SetAge(age);
        p.Create();
    }

    const QList<PrintPage> &chart()
    {
        loadTournament();
        ListWallChart(*tournament().Players(), ToPreview, PrintOptions());
        L = PageLeft();
        T = PageTop();
        // Whole rows that fit between the top and the bottom of the printable area, by integer
        // division; G is the y of the last row's line.
        K = (PageBottom() - T) / Row;
        G = T + K * Row;
        // Margins of 7 mm on the left and 9 mm at the top give 70 and 90 in tenths of a
        // millimetre.
        EXPECT_EQ(L, 70);
        EXPECT_EQ(T, 90);
        return spDoc().pages();
    }

    // The frame of every page, then the row lines of its K rows.
    std::vector<PlacedLine> ruledPage() const
    {
        // The heavy left border (pen 20), the top rule and the column lines at 410, 1680 and 2000
        // from the left; the chart is 2000 wide.
        std::vector<PlacedLine> lines{{L, T, L, G, 20},
                                      {L, T, L + 2000, T, 2},
                                      {L + 410, T, L + 410, G, 2},
                                      {L + 1680, T, L + 1680, G, 2},
                                      {L + 2000, T, L + 2000, G, 2}};
        // One rule under each row, drawn even where the row is empty.
        for (int k = 1; k <= K; ++k)
            lines.push_back({L, T + k * Row, L + 2000, T + k * Row, 2});
        return lines;
    }

    // Set by chart(); ruledPage() and the tests read them.
    int L = 0;
    int T = 0;
    int K = 0;
    int G = 0;
};

TEST_F(WallChartTest, RowsInPinOrderWithGradeAgeGroupNameAndPinOnly)
{
    openTournament();
    m_control.SetMaxDisplayAge(QStringLiteral("18"));
    store(QStringLiteral("Brown"), QStringLiteral("140B"), QStringLiteral("10"), QStringLiteral("11"));
    // Pins 10, 2 and 3 come out in the rows as 2, 3, 10, a numeric order and not a text order.
    store(QStringLiteral("Adams"), QStringLiteral("150"), QStringLiteral("2"), QStringLiteral("40"));
    store(QStringLiteral("Clarke"), QString(), QStringLiteral("3"));

    const QList<PrintPage> &pages = chart();

    EXPECT_EQ(spDoc().orientation(), PrintControl::Portrait);
    ASSERT_EQ(pages.size(), 1);
    ASSERT_GE(K, 3);
    EXPECT_EQ(linesOf(pages[0]), ruledPage());
    const int y1 = T + Row, y2 = T + 2 * Row, y3 = T + 3 * Row;
    // Per row: the grade padded to four characters at 60, the name at 470 and the pin
    // right-justified to three at 1740, each 90 above the row's line in size 200. Brown's age of
    // 11 adds (U12) at 265, 75 above the line in size 120; Adams, aged 40, gets no age group, and
    // Clarke without a grade shows 0.
    const std::vector<PlacedText> expected{
        {L + 60, y1 - 90, "150 ", 200, 0},     {L + 470, y1 - 90, "Adams, Al", 200, 0},
        {L + 1740, y1 - 90, "  2", 200, 0},    {L + 60, y2 - 90, "  0 ", 200, 0},
        {L + 470, y2 - 90, "Clarke, Al", 200, 0}, {L + 1740, y2 - 90, "  3", 200, 0},
        {L + 60, y3 - 90, "140B", 200, 0},     {L + 265, y3 - 75, "(U12)", 120, 0},
        {L + 470, y3 - 90, "Brown, Al", 200, 0}, {L + 1740, y3 - 90, " 10", 200, 0},
    };
    EXPECT_EQ(textsOf(pages[0]), expected);
}

TEST_F(WallChartTest, FullPagesBreakAndTheLastPageIsRuledToItsEnd)
{
    openTournament();
    chart();
    // Rows per page of an empty chart, which is the same for any number of entrants.
    const int perPage = K;
    ASSERT_GT(perPage, 2);
    const struct {
        int entrants;
        int pages;
        int rowsFilledOnLast;
    } cases[] = {
        {perPage, 1, perPage},
        {perPage + 1, 2, 1},
        // Without entrants: one blank chart to fill in by hand.
        {0, 1, 0},
    };
    for (const auto &c : cases) {
        Transaction stored(database().Db());
        // Clears the entrants of the previous case.
        database().Db().exec(QStringLiteral("DELETE FROM Player WHERE TId = ?"), {tournament().TournId().toInt()});
        for (int i = 1; i <= c.entrants; ++i)
            store(QStringLiteral("P%1").arg(i, 3, 10, QChar('0')), QStringLiteral("100"), QString::number(i));
        stored.commit();

        const QList<PrintPage> &pages = chart();
        ASSERT_EQ(pages.size(), c.pages) << c.entrants;
        for (int p = 0; p < pages.size(); ++p)
            EXPECT_EQ(linesOf(pages[p]), ruledPage()) << c.entrants << " entrants, page " << p + 1;
        const std::vector<PlacedText> last = textsOf(pages.back());
        // Three texts for each filled row, because these entrants have no age.
        ASSERT_EQ(int(last.size()), 3 * c.rowsFilledOnLast) << c.entrants;
        if (!last.empty()) {
            EXPECT_EQ(last.back().y, T + c.rowsFilledOnLast * Row - 90);
            // The last text is the last entrant's pin; with perPage + 1 entrants it sits on row 1
            // of page 2.
            EXPECT_EQ(last.back().text, QString::number(c.entrants).rightJustified(3, ' '));
        }
    }
}

}

// A name longer than its column stops before the column's line: it never
// runs into the pin.
TEST_F(WallChartTest, ALongNameIsCutAtItsColumnsEnd)
{
    openTournament();
    // As long as the register's fields take: 20 and 15 characters.
    const QString surname = QStringLiteral("Featherstonehaugh-Ho"), forename = QStringLiteral("Maximilianandre");
    store(surname, QStringLiteral("150"), QStringLiteral("7"), QString(), forename);

    const QList<PrintPage> &pages = chart();

    ASSERT_EQ(pages.size(), 1);
    const auto name = std::find_if(pages[0].begin(), pages[0].end(), [&](const PrintItem &item) {
        // The name is the text placed at the name column's x.
        return item.kind == PrintItem::Text && int(item.x) == L + 470;
    });
    ASSERT_NE(name, pages[0].end());
    PrintControl &measure = spDoc();
    // Measured in the font the item carries, so the width matches the one used for the layout.
    measure.setFont(name->font.name, name->font.size, name->font.style);
    const double end = name->x + measure.textExtent(name->text).width();
    EXPECT_LT(end, L + 1680) << name->text.toStdString();
    // The text is a prefix of the full 37-character name.
    EXPECT_TRUE((surname + ", " + forename).startsWith(name->text)) << name->text.toStdString();
    EXPECT_GE(name->text.size(), 20) << "cut at the column's end, not before";
}

// The PDF's sheet has no margin: the chart stands inside it whole, the
// heavy left border and the rules included (a pen is drawn centred on its
// line).
TEST_F(WallChartTest, ThePDFsSheetWithoutMarginHoldsEveryLineOfTheChart)
{
    // No margins at all, so the printable area is the whole 2100 by 2970 sheet.
    spDoc().printer().setPageLayout(
        QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(), QPageLayout::Millimeter, QMarginsF()));
    openTournament();
    for (int i = 1; i <= 3; ++i)
        store(QStringLiteral("P%1").arg(i), QStringLiteral("100"), QString::number(i));
    loadTournament();
    ListWallChart(*tournament().Players(), ToPreview, PrintOptions());

    const int width = spDoc().pageWidth(), height = spDoc().pageHeight();
    ASSERT_EQ(width, 2100);
    ASSERT_EQ(height, 2970);
    const QList<PrintPage> &pages = spDoc().pages();
    ASSERT_EQ(pages.size(), 1);
    const std::vector<PlacedLine> lines = linesOf(pages[0]);
    ASSERT_FALSE(lines.empty());
    for (const PlacedLine &l : lines) {
        // Half the pen lies on each side of a line, so a vertical line reaches half its width to
        // the left and right, and a horizontal one above and below; the 20-wide left border
        // therefore needs an x of at least 10.
        const double half = l.width / 2.0;
        const double left = std::min(l.x1, l.x2) - (l.x1 == l.x2 ? half : 0);
        const double right = std::max(l.x1, l.x2) + (l.x1 == l.x2 ? half : 0);
        const double top = std::min(l.y1, l.y2) - (l.y1 == l.y2 ? half : 0);
        const double bottom = std::max(l.y1, l.y2) + (l.y1 == l.y2 ? half : 0);
        EXPECT_TRUE(left >= 0 && right <= width && top >= 0 && bottom <= height) << l;
    }
}
