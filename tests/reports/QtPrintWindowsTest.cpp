/*
 * Checks that QtPrintWindows opens Qt's print preview dialog on the shared print control and that
 * its preview widget counts every recorded page.
 */
#include "TestEnv.h"
#include "WindowTest.h"

#include "platform/print/PrintControl.h"
#include "reports/mPrintCntrl.h"
#include "reports/ui/QtPrintWindows.h"

#include <QPageSize>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>

using namespace mPrintCntrl;

namespace {

using QtPrintWindowsTest = TestEnv;

// Qt's own preview asks the print control for its pages and shows as many.
TEST_F(QtPrintWindowsTest, PrintPreviewShowsTheRecordedPages)
{
    spDoc().printer().setPageSize(QPageSize(QPageSize::A4));
    SetPrintMargin(100);
    BeginPrintDoc(ToPreview, PrintControl::Portrait);
    // With A4 paper and a margin of 100, 150 lines fill three pages, as the assertion below
    // requires.
    for (int i = 0; i < 150; ++i)
        PrintLine(QStringLiteral("Line %1").arg(i));
    EndPrintDoc();
    ASSERT_EQ(spDoc().pageCount(), 3);

    // Stays -1 if no preview widget is found, which fails the final check.
    int shown = -1;
    WindowTest::onNextModal([&](QWidget &modal) {
        auto *dialog = qobject_cast<QPrintPreviewDialog *>(&modal);
        ASSERT_TRUE(dialog) << WindowTest::describe(&modal).toStdString();
        if (auto *widget = dialog->findChild<QPrintPreviewWidget *>())
            shown = widget->pageCount();
        // Rejecting closes the modal window so that preview() returns.
        dialog->reject();
    });
    QtPrintWindows().preview(spDoc());
    EXPECT_EQ(shown, 3);
}

}
