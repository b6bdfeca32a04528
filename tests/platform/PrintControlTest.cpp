#include "FakePrintWindows.h"
#include "TestEnv.h"

#include "platform/AppError.h"
#include "platform/print/PrintControl.h"

#include <QFile>
#include <QPageSize>
#include <QPrinter>
#include <QSignalSpy>

namespace {

class PrintControlTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        control.printer().setOutputFormat(QPrinter::PdfFormat);
        control.printer().setPageSize(QPageSize(QPageSize::A4));
    }

    QList<int> states(const QSignalSpy &spy)
    {
        QList<int> result;
        for (const QList<QVariant> &args : spy)
            result << args.at(0).toInt();
        return result;
    }

    // Three pages, drawn out of order.
    void drawThreePages()
    {
        control.newDocument();
        control.textAt(100, 100, QStringLiteral("one"));
        control.setCurrentPage(3);
        control.textAt(100, 100, QStringLiteral("three"));
        control.setCurrentPage(2);
        control.textAt(100, 100, QStringLiteral("two"));
    }

    PrintControl control;
};

TEST_F(PrintControlTest, PagesAreRecordedWhereverTheCurrentPageIs)
{
    control.newDocument();
    EXPECT_EQ(control.pageCount(), 1);
    control.setFont(QStringLiteral("Courier New"), 100, PrintFont::Bold);
    control.textInBox(100, 200, QStringLiteral("boxed"), 100, 200, 1900, 232);

    control.setCurrentPage(3);   // past the end: pages 2 and 3 are added
    EXPECT_EQ(control.pageCount(), 3);
    control.setTextAlign(PrintControl::RightBottom);
    control.textAt(1990, 100, QStringLiteral("Page 3"));

    control.setCurrentPage(1);   // back to an earlier page
    control.setPen(0, 20, 0);
    control.drawLine(100, 300, 2000, 300);
    EXPECT_EQ(control.pageCount(), 3);

    const QList<PrintPage> &pages = control.pages();
    ASSERT_EQ(pages[0].size(), 2);
    const PrintItem &boxed = pages[0][0];
    EXPECT_EQ(boxed.text, QStringLiteral("boxed"));
    EXPECT_TRUE(boxed.boxed);
    EXPECT_EQ(boxed.box, QRectF(QPointF(100, 200), QPointF(1900, 232)));
    EXPECT_EQ(boxed.font, (PrintFont{QStringLiteral("Courier New"), 100, PrintFont::Bold}));
    EXPECT_EQ(boxed.align, PrintControl::LeftTop);
    EXPECT_EQ(pages[0][1].kind, PrintItem::Line);
    EXPECT_EQ(pages[0][1].pen.width, 20);
    EXPECT_TRUE(pages[1].isEmpty());
    ASSERT_EQ(pages[2].size(), 1);
    EXPECT_EQ(pages[2][0].align, PrintControl::RightBottom);
    EXPECT_FALSE(pages[2][0].boxed);

    EXPECT_THROW(control.setCurrentPage(0), AppError);
    EXPECT_THROW(control.setTextAlign(3), AppError);
    EXPECT_THROW(control.setOrientation(0), AppError);

    control.newDocument();
    EXPECT_EQ(control.pageCount(), 1);
    EXPECT_TRUE(control.pages()[0].isEmpty());
}

TEST_F(PrintControlTest, SheetAndPrintableAreaFollowTheOrientation)
{
    struct Case {
        int orientation;
        int width, height;
    };
    for (const Case &c : {Case{PrintControl::Portrait, 2100, 2970}, Case{PrintControl::Landscape, 2970, 2100}}) {
        SCOPED_TRACE(c.orientation);
        control.setOrientation(c.orientation);
        EXPECT_EQ(control.orientation(), c.orientation);
        EXPECT_EQ(control.pageWidth(), c.width);
        EXPECT_EQ(control.pageHeight(), c.height);
        const PrintArea area = control.printableArea();   // a PDF sheet is printable to its edges
        EXPECT_EQ(area.left, 0);
        EXPECT_EQ(area.top, 0);
        EXPECT_EQ(area.right, c.width);
        EXPECT_EQ(area.bottom, c.height);
    }
}

TEST_F(PrintControlTest, ReportFontIsFixedWidthWithCourierMetrics)
{
    EXPECT_EQ(PrintControl::fontFamily(QStringLiteral("Courier New")), QStringLiteral("Liberation Mono"));
    control.setFont(QStringLiteral("Courier New"), 80, 0);
    const QSizeF wide = control.textExtent(QStringLiteral("WWWWWWWWWW"));
    const QSizeF narrow = control.textExtent(QStringLiteral("iiiiiiiiii"));
    EXPECT_DOUBLE_EQ(wide.width(), narrow.width());
    // 0.6 em a character and 1.133 em a line, as "Courier New" has.
    EXPECT_NEAR(wide.width(), 169.3, 1.0);
    EXPECT_NEAR(wide.height(), 32.0, 0.5);
    control.setFont(QStringLiteral("Courier New"), 80, PrintFont::Bold);
    EXPECT_DOUBLE_EQ(control.textExtent(QStringLiteral("WWWWWWWWWW")).width(), wide.width());
}

TEST_F(PrintControlTest, PrinterAndPdfGetEveryPage)
{
    drawThreePages();
    const QString pdf = path(QStringLiteral("report.pdf"));
    control.writePdf(pdf);
    EXPECT_EQ(pdfPageCount(readFile(pdf)), 3);

    // The printer, sent to a file, reports its busy state while it works.
    const QString printed = path(QStringLiteral("printed.pdf"));
    control.printer().setOutputFileName(printed);
    QSignalSpy spy(&control, &PrintControl::stateChanged);
    control.print();
    EXPECT_EQ(states(spy), (QList<int>{PrintControl::Printing, PrintControl::Idle}));
    EXPECT_EQ(pdfPageCount(readFile(printed)), 3);

    // A printer that can't start is an error, and the busy state still ends.
    spy.clear();
    control.printer().setOutputFileName(path(QStringLiteral("missing/folder/x.pdf")));
    try {
        control.print();
        ADD_FAILURE() << "printing to a missing folder succeeded";
    } catch (const AppError &error) {
        EXPECT_EQ(error.number(), ErrorNumber::PrinterError);
    }
    EXPECT_EQ(states(spy), (QList<int>{PrintControl::Printing, PrintControl::Idle}));
}

TEST_F(PrintControlTest, AFailedPrintLeavesThePrinterReadyForTheNextAttempt)
{
    // No printer on the machine and no file chosen: the printer can't
    // start, and nothing offers a choice.
    drawThreePages();
    control.setOrientation(PrintControl::Landscape);
    EXPECT_THROW(control.print(), AppError);
    // The choices made after the failure reach the next print, and those
    // made before it are kept.
    const QString printed = path(QStringLiteral("printed.pdf"));
    control.printer().setOutputFileName(printed);
    EXPECT_EQ(control.printer().outputFileName(), printed);
    control.print();
    EXPECT_EQ(pdfPageCount(readFile(printed)), 3);
    EXPECT_EQ(control.orientation(), PrintControl::Landscape);
}

TEST_F(PrintControlTest, WithoutAPrinterPrintOffersTheSetUpWindowFirst)
{
    drawThreePages();
    FakePrintWindows windows;
    // Closed without a choice: nothing printed, nothing failed.
    windows.setupAnswer = false;
    control.print();
    EXPECT_EQ(windows.asked, QStringList{"setup"});
    // Its PDF output chosen: the pages go there, and the next print goes
    // straight to the same file.
    windows.setupAnswer = true;
    windows.setupPdf = path(QStringLiteral("chosen.pdf"));
    control.print();
    EXPECT_EQ(pdfPageCount(readFile(windows.setupPdf)), 3);
    QFile::remove(windows.setupPdf);
    control.print();
    EXPECT_EQ(windows.asked, (QStringList{"setup", "setup"}));
    EXPECT_EQ(pdfPageCount(readFile(windows.setupPdf)), 3);
}

TEST_F(PrintControlTest, PreviewAndSetupOpenTheInstalledWindows)
{
    drawThreePages();
    QSignalSpy spy(&control, &PrintControl::stateChanged);
    {
        // None installed: nothing is shown and nothing waits.
        control.preview();
        EXPECT_FALSE(control.printerSetup());
    }
    FakePrintWindows windows;
    control.preview();
    EXPECT_EQ(windows.previewedPages, 3);
    windows.setupAnswer = true;
    EXPECT_TRUE(control.printerSetup());
    windows.setupAnswer = false;
    EXPECT_FALSE(control.printerSetup());
    EXPECT_EQ(windows.asked, (QStringList{"preview", "setup", "setup"}));
    const QList<int> expected{2, 0, 4, 0, 2, 0, 4, 0, 4, 0};
    EXPECT_EQ(states(spy), expected);
}

}
