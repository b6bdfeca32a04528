/*
 * Checks the print-control layer that reports draw through. It covers page geometry from margin
 * and printable area, flowed lines with repeating page headers, and line blocks kept on one page.
 * It also covers footers, page numbers, positioned text and drawn lines, the HTML echo of a
 * report, and the hand-off to PDF, printer and preview windows. SetUp sends the shared document's
 * printer to PDF on an A4 portrait sheet. listReport shows the order a report calls
 * SetPrintMargin, BeginPrintDoc, PrintLine, footers, EndPrintDoc and NumberPrintPages in, and
 * tests read the composed pages through spDoc().
 */
#include "FakePrintWindows.h"
#include "TestEnv.h"

#include "platform/AppError.h"
#include "platform/UserSettings.h"
#include "platform/print/PrintControl.h"
#include "reports/mPrintCntrl.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPrinter>

using namespace mPrintCntrl;

namespace {

class PrintCntrlTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        QPrinter &printer = spDoc().printer();
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(QString());
        // Zero page margins make the whole A4 sheet printable: 2100 by 2970 units of a tenth of a
        // millimetre.
        printer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF()));
    }

    // Pages are counted from 1 here and from 0 in the document.
    static const PrintPage &page(int number) { return spDoc().pages().at(number - 1); }

    // Keeps the texts of text items, in drawing order.
    static QStringList texts(const PrintPage &page)
    {
        QStringList result;
        for (const PrintItem &item : page)
            if (item.kind == PrintItem::Text)
                result << item.text;
        return result;
    }

    // A list report's frame around the given lines.
    static void listReport(int mode, const QStringList &lines)
    {
        SetPrintMargin(100);
        BeginPrintDoc(mode, PrintControl::Portrait);
        for (const QString &line : lines)
            PrintLine(line);
        AddCreditFooter();
        EndPrintDoc();
        NumberPrintPages();
    }

    static QStringList numbered(int count)
    {
        QStringList lines;
        for (int i = 1; i <= count; ++i)
            lines << QStringLiteral("Line %1").arg(i);
        return lines;
    }
};

TEST_F(PrintCntrlTest, PageBoxIsThePrintableAreaInsideTheMargin)
{
    struct Case {
        int margin;
        int orientation;
        double unprintable;   // millimetres all round
        int left, top, right, bottom;
    };
    // Units are tenths of a millimetre. A margin of 100 in portrait gives a box of 100..2000 by
    // 100..2870, and landscape swaps the page's width and height. With a 10 mm (100-unit)
    // unprintable edge as well, left, top and bottom stay at 100 while the right is 2100 − 100 −
    // 50 = 1950. With margin 0 and a 5 mm edge, the box is 50 in from each side.
    const Case cases[] = {
        {0, PrintControl::Portrait, 0, 0, 0, 2100, 2970},
        {100, PrintControl::Portrait, 0, 100, 100, 2000, 2870},
        {100, PrintControl::Landscape, 0, 100, 100, 2870, 2000},
        // The right edge keeps half the margin inside the printable area.
        {100, PrintControl::Portrait, 10, 100, 100, 1950, 2870},
        {0, PrintControl::Portrait, 5, 50, 50, 2050, 2920},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("margin %1, orientation %2, unprintable %3")
                         .arg(c.margin).arg(c.orientation).arg(c.unprintable).toStdString());
        const QMarginsF edge(c.unprintable, c.unprintable, c.unprintable, c.unprintable);
        spDoc().printer().setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                                    edge, QPageLayout::Millimeter, edge));
        SetPrintMargin(c.margin);
        BeginPrintDoc(ToPreview, c.orientation);
        EXPECT_EQ(PageLeft(), c.left);
        EXPECT_EQ(PageTop(), c.top);
        EXPECT_EQ(PageRight(), c.right);
        EXPECT_EQ(PageBottom(), c.bottom);
        // BeginPrintDoc puts the flowing position at the box's top.
        EXPECT_EQ(spDoc().currentY(), c.top);
    }
    // "abg" in 8 points: a line's box and the fit unit (at 6.4 points).
    EXPECT_EQ(LineHeight(), 32);
    EXPECT_EQ(FitHeight(), 26);
}

TEST_F(PrintCntrlTest, PageHeadersRepeatOnEveryPageAndLinesBreakOnlyWhenTheyMustFit)
{
    SetPrintMargin(100);
    BeginPrintDoc(ToPreview, PrintControl::Portrait);
    PrintLine(QStringLiteral("Title"));
    AddPageHeader(QStringLiteral("Head 1"));
    AddPageHeader(QStringLiteral("Head 2"));
    const QStringList lines = numbered(150);
    for (const QString &line : lines)
        PrintLine(line);

    // Flowed lines step 1.2 line heights apart: 38.4 units at 8 points.
    const double step = 1.2 * LineHeight();
    ASSERT_EQ(spDoc().pageCount(), 3);
    QStringList printed;
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const PrintPage &items = page(p);
        const int first = p == 1 ? 1 : 0;   // the title comes before the first headers
        ASSERT_GT(items.size(), first + 3);
        EXPECT_EQ(items[first].text, QStringLiteral("Head 1"));
        EXPECT_EQ(items[first + 1].text, QStringLiteral("Head 2"));
        EXPECT_EQ(items[first].font.style, PrintFont::Bold);
        EXPECT_EQ(items[first + 1].font.style, PrintFont::Bold);
        EXPECT_EQ(items[first + 2].font.style, 0);
        for (int i = 0; i < items.size(); ++i) {
            const PrintItem &item = items[i];
            // Every item, headers included, sits on the same grid measured from the page top.
            EXPECT_NEAR(item.y, PageTop() + i * step, 1e-6);
            // Only the 26-unit fit height, not the full 32-unit box, must stay above the bottom.
            EXPECT_LE(item.y + FitHeight(), PageBottom());
            EXPECT_EQ(item.x, PageLeft());
            // A flowed line's box runs from its position to the right edge and one line height
            // down.
            EXPECT_EQ(item.box, QRectF(QPointF(PageLeft(), item.y), QPointF(PageRight(), item.y + LineHeight())));
            if (i >= first + 2)
                printed << item.text;
        }
        if (p < 3) {   // the next line would not have fitted
            EXPECT_GT(items.last().y + step + FitHeight(), PageBottom());
        }
    }
    // Headers repeat on each page, but no line is lost or doubled across the page breaks.
    EXPECT_EQ(printed, lines);
}

TEST_F(PrintCntrlTest, FlowedLineNearTheBottomBreaksOnlyWhenTheFitUnitPassesIt)
{
    struct Case {
        double room;   // from the current position to the page's bottom
        int linePage;
    };
    // A line whose box reaches below the bottom is still drawn.
    for (const Case &c : {Case{26, 1}, Case{25.9, 2}}) {
        SCOPED_TRACE(c.room);
        SetPrintMargin(100);
        BeginPrintDoc(ToPreview, PrintControl::Portrait);
        AddPageHeader(QStringLiteral("Header"));
        PrintLine(QStringLiteral("First"));
        spDoc().setCurrentY(PageBottom() - c.room);
        PrintLine(QStringLiteral("Near the bottom"));
        if (c.linePage == 1) {
            EXPECT_EQ(texts(page(1)), (QStringList{"Header", "First", "Near the bottom"}));
        } else {
            ASSERT_EQ(spDoc().pageCount(), 2);
            EXPECT_EQ(texts(page(2)), (QStringList{"Header", "Near the bottom"}));
            // The header is bold and the line after it normal, so the header's style does not
            // carry over into flowed text.
            EXPECT_EQ(page(2)[0].font.style, PrintFont::Bold);
            EXPECT_EQ(page(2)[1].font.style, 0);
        }
    }
}

TEST_F(PrintCntrlTest, LineBlockStaysOnOnePageWithoutPageHeaders)
{
    struct Case {
        int room;        // from the current position to the page's bottom
        int blockPage;
    };
    // Three lines and the empty line after them ask for 4 fit units (104).
    for (const Case &c : {Case{104, 1}, Case{103, 2}}) {
        SCOPED_TRACE(c.room);
        SetPrintMargin(100);
        BeginPrintDoc(ToPreview, PrintControl::Portrait);
        AddPageHeader(QStringLiteral("Header"));
        PrintLine(QStringLiteral("Before"));
        spDoc().setCurrentY(PageBottom() - c.room);
        BeginLineBlock();
        PrintLine(QStringLiteral("A"));
        PrintLine(QStringLiteral("B"));
        PrintLine(QStringLiteral("C"));
        EXPECT_EQ(texts(page(1)), (QStringList{"Header", "Before"}));   // nothing drawn yet
        // Ending the block measures its lines plus one empty line, and starts a new page if those
        // 104 units don't fit.
        EndLineBlock();

        if (c.blockPage == 1) {
            EXPECT_EQ(texts(page(1)), (QStringList{"Header", "Before", "A", "B", "C"}));
        } else {
            ASSERT_EQ(spDoc().pageCount(), 2);
            EXPECT_EQ(texts(page(1)), (QStringList{"Header", "Before"}));
            // A block moved to a new page gets no page header and starts at the top; its trailing
            // empty line is drawn as well.
            EXPECT_EQ(texts(page(2)), (QStringList{"A", "B", "C", ""}));
            EXPECT_DOUBLE_EQ(page(2)[0].y, PageTop());
        }
    }
}

TEST_F(PrintCntrlTest, EndFootersFollowTheLastLineInTheirOwnStyle)
{
    // Two credit lines saved in the configuration follow the fixed sentence, one line per line
    // break.
    UserSettings::Save(UserSettings::Configuration, QStringLiteral("CreditLines"),
                       QStringLiteral("Chess Supplies, 1 High Street\nTel 01234 567890"));
    struct Case {
        int room;   // from the last line to the page's bottom
        int footerPage;
    };
    // An empty line, three footers and room for four more fit units (182).
    for (const Case &c : {Case{182, 1}, Case{181, 2}}) {
        SCOPED_TRACE(c.room);
        SetPrintMargin(100);
        BeginPrintDoc(ToPreview, PrintControl::Portrait);
        AddPageHeader(QStringLiteral("Header"));
        PrintLine(QStringLiteral("Last line"));
        spDoc().setCurrentY(PageBottom() - c.room);
        AddCreditFooter();
        EndPrintDoc();

        const QStringList footers{"", "Produced by Lorvath!", "Chess Supplies, 1 High Street", "Tel 01234 567890"};
        ASSERT_EQ(spDoc().pageCount(), c.footerPage);
        const PrintPage &last = page(c.footerPage);
        const QStringList all = texts(last);
        const QStringList before = c.footerPage == 1 ? QStringList{"Header", "Last line"} : QStringList();
        // With room of 181, the whole footer block moves to page 2, with no header there.
        EXPECT_EQ(all, before + footers);
        const qsizetype first = last.size() - 4;
        for (qsizetype i = first; i < last.size(); ++i)
            EXPECT_EQ(last[i].font.style, PrintFont::Italic);
        EXPECT_DOUBLE_EQ(last[first].y, c.footerPage == 1 ? PageBottom() - c.room : PageTop());
        // EndPrintDoc returns the document's font to normal style after the italic footers.
        EXPECT_EQ(spDoc().font().style, 0);   // normal style again
    }
}

TEST_F(PrintCntrlTest, CreditFooterIsTheSentenceAloneByDefault)
{
    EXPECT_TRUE(CreditLines().isEmpty());
    listReport(ToPreview, {QStringLiteral("Only line")});
    // With no saved credit lines, the footer is the empty line and the sentence, followed by the
    // page number.
    EXPECT_EQ(texts(page(1)).mid(1, 3), (QStringList{"", "Produced by Lorvath!", "Page 1 of 1"}));
}

TEST_F(PrintCntrlTest, PageNumbersStandRightAlignedOnTheTopEdgeOfEveryPage)
{
    listReport(ToPreview, numbered(150));
    ASSERT_EQ(spDoc().pageCount(), 3);
    for (int p = 1; p <= 3; ++p) {
        SCOPED_TRACE(p);
        const PrintItem &number = page(p).last();
        EXPECT_EQ(number.text, QStringLiteral("Page %1 of 3").arg(p));
        // The number stands 10 units in from the right edge, on the top edge, in 6-point Courier
        // New.
        EXPECT_EQ(number.x, PageRight() - 10);
        EXPECT_EQ(number.y, PageTop());
        EXPECT_EQ(number.align, PrintControl::RightBottom);
        EXPECT_EQ(number.font, (PrintFont{QStringLiteral("Courier New"), 60, 0}));
        EXPECT_FALSE(number.boxed);
    }
}

TEST_F(PrintCntrlTest, HeadingsAndPositionedLines)
{
    SetPrintMargin(0);
    BeginPrintDoc(ToPreview, PrintControl::Landscape);
    PrintHeading(QStringLiteral("Heading"));
    AddPageHeader(QStringLiteral("Header"));
    // Size 16 is stored as 160, in tenths of a point; an empty face keeps Courier New.
    SetPrintFont(QString(), 0, 16);
    PrintLine(QStringLiteral("Card"), 300, 100);   // headers first, even before a positioned line
    // Positioned lines now go to page 2.
    SetPrintPage(2);
    const double flowing = spDoc().currentY();
    PrintLine(QStringLiteral("Second"), 50, 855);

    const PrintPage &first = page(1);
    ASSERT_EQ(texts(first), (QStringList{"Heading", "Header", "Card"}));
    EXPECT_EQ(first[0].font, (PrintFont{QStringLiteral("Courier New"), 100, PrintFont::Bold}));
    EXPECT_EQ(first[1].font.style, PrintFont::Bold);
    EXPECT_EQ(first[2].font, (PrintFont{QStringLiteral("Courier New"), 160, 0}));
    // A positioned line's box runs from its point to the right edge, one line height deep.
    EXPECT_EQ(first[2].box, QRectF(QPointF(300, 100), QPointF(PageRight(), 100 + LineHeight())));
    EXPECT_EQ(texts(page(2)), QStringList{"Second"});
    // A positioned line leaves the flowing position where it was.
    EXPECT_EQ(spDoc().currentY(), flowing);

    SetPrintPen(0, 19.5f, 0);
    // Coordinates and pen width round to whole units, with halves going to the even neighbour:
    // 20.5 → 20, 21.5 → 22, 19.5 → 20.
    DrawPrintLine(10.4, 20.5, 30.6, 21.5);
    const PrintItem &line = page(2).last();
    EXPECT_EQ(line.kind, PrintItem::Line);
    EXPECT_EQ(line.pen.width, 20);
    EXPECT_EQ(QList<double>({line.x, line.y, line.x2, line.y2}), QList<double>({10, 20, 31, 22}));
}

TEST_F(PrintCntrlTest, HtmlPageEchoesTheFlowedLinesEscapedInUtf8)
{
    // createDatabase provides the data directory that web.htm is written into.
    createDatabase();
    SetPrintMargin(100);
    BeginPrintDoc(ToHtml, PrintControl::Portrait);
    PrintHeading(QStringLiteral("Smith & Sons <Open>"));
    AddPageHeader(QStringLiteral("Pos Player"));
    PrintLine(QStringLiteral("  1 O'Neil, Tom & \"Jerry\" <b>    3½"));
    PrintLine(QStringLiteral("positioned"), 500, 500);
    ClearPageHeaders();
    AddCreditFooter();
    EndPrintDoc();
    NumberPrintPages();

    EXPECT_EQ(WebPagePath(), dataDir() + "web.htm");
    // Only flowed lines reach the page: the positioned line and the page number are absent, and
    // the page header appears once. &, <, > and the double quote are escaped while the apostrophe
    // is not, ½ is written as its two UTF-8 bytes, and lines end in CR LF.
    const QByteArray expected =
        "<HTML><HEAD><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></HEAD><BODY><PRE>\r\n"
        "Smith &amp; Sons &lt;Open&gt;\r\n"
        "Pos Player\r\n"
        "  1 O'Neil, Tom &amp; &quot;Jerry&quot; &lt;b&gt;    3\xc2\xbd\r\n"
        "\r\n"
        "Produced by Lorvath!\r\n"
        "</PRE></BODY></HTML>\r\n";
    EXPECT_EQ(readFile(WebPagePath()), expected);
    // The printed page holds the text as typed.
    EXPECT_EQ(texts(page(1))[2], QStringLiteral("  1 O'Neil, Tom & \"Jerry\" <b>    3½"));

    // The next HTML report replaces the page; other modes leave it alone.
    listReport(ToPreview, {QStringLiteral("Preview only")});
    EXPECT_EQ(readFile(WebPagePath()), expected);
    listReport(ToHtml, {QStringLiteral("Second")});
    EXPECT_TRUE(readFile(WebPagePath()).contains("\r\nSecond\r\n"));
    EXPECT_FALSE(readFile(WebPagePath()).contains("Smith"));
}

TEST_F(PrintCntrlTest, UnwritableWebPageIsAnError)
{
    // Points the data directory at a folder that does not exist, so web.htm cannot be created.
    createDatabase().SetDataDir(path(QStringLiteral("no such folder/")));
    SetPrintMargin(100);
    try {
        // An HTML report fails at BeginPrintDoc, before any line is printed.
        BeginPrintDoc(ToHtml, PrintControl::Portrait);
        ADD_FAILURE() << "an HTML report began without its page";
    } catch (const AppError &error) {
        EXPECT_EQ(error.number(), ErrorNumber::PathFileAccess);
        EXPECT_TRUE(error.description().contains("web.htm"));
    }
}

TEST_F(PrintCntrlTest, AReportAbandonedPartWayLeavesTheLastPageWhole)
{
    createDatabase();
    listReport(ToHtml, {QStringLiteral("First")});
    const QByteArray first = readFile(WebPagePath());
    ASSERT_TRUE(first.contains("\r\nFirst\r\n"));

    // An HTML report that is started and never ended.
    BeginPrintDoc(ToHtml, PrintControl::Portrait);
    PrintLine(QStringLiteral("Half"));
    // The next report begins before this one ended, as after a failure.
    listReport(ToPreview, {QStringLiteral("Preview only")});
    // The unfinished report's page never replaced the completed one.
    EXPECT_EQ(readFile(WebPagePath()), first);
}

TEST_F(PrintCntrlTest, PdfAndPrinterGetTheComposedPages)
{
    listReport(ToPreview, numbered(150));
    ASSERT_EQ(spDoc().pageCount(), 3);
    const QString pdf = path(QStringLiteral("list.pdf"));
    // A document composed for preview can still be written to a PDF, one PDF page per composed
    // page.
    spDoc().writePdf(pdf);
    EXPECT_EQ(pdfPageCount(readFile(pdf)), 3);

    // Only a document composed for the printer is printed.
    const QString printed = path(QStringLiteral("printed.pdf"));
    spDoc().printer().setOutputFileName(printed);
    PrintDocument();
    // PrintDocument on a document composed for preview writes nothing to the printer's file.
    EXPECT_FALSE(QFile::exists(printed));
    listReport(ToPrinter, numbered(150));
    PrintDocument();
    EXPECT_EQ(pdfPageCount(readFile(printed)), 3);
}

TEST_F(PrintCntrlTest, PreviewSetupAndWebPageOpenTheirWindows)
{
    createDatabase();
    // Records the windows asked for, the previewed page count and the web address.
    FakePrintWindows windows;
    listReport(ToHtml, numbered(150));
    ShowPrintPreview();
    ShowPrinterSetup();
    ShowWebPreview();
    EXPECT_EQ(windows.asked, (QStringList{"preview", "setup", "web"}));
    EXPECT_EQ(windows.previewedPages, 3);
    EXPECT_EQ(windows.webAddress, dataDir() + "web.htm");
}

}
