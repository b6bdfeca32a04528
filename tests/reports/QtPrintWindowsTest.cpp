#include "TestEnv.h"

#include "platform/print/PrintControl.h"
#include "reports/mPrintCntrl.h"
#include "reports/ui/QtPrintWindows.h"

#include <QApplication>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTimer>

using namespace mPrintCntrl;

namespace {

using QtPrintWindowsTest = TestEnv;

// Qt's own preview asks the print control for its pages and shows as many.
TEST_F(QtPrintWindowsTest, PrintPreviewShowsTheRecordedPages)
{
    SetPrintMargin(100);
    BeginPrintDoc(ToPreview, PrintControl::Portrait);
    for (int i = 0; i < 150; ++i)
        PrintLine(QStringLiteral("Line %1").arg(i));
    EndPrintDoc();
    ASSERT_EQ(spDoc().pageCount(), 3);

    int shown = -1;
    QTimer poll;
    poll.setInterval(10);
    int tries = 0;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        for (QWidget *top : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<QPrintPreviewDialog *>(top);
            if (!dialog || !dialog->isVisible())
                continue;
            if (auto *widget = dialog->findChild<QPrintPreviewWidget *>())
                shown = widget->pageCount();
            dialog->reject();
            return;
        }
        if (++tries > 500)   // never wait for ever on a window that did not come
            QApplication::closeAllWindows();
    });
    poll.start();
    QtPrintWindows().preview(spDoc());
    poll.stop();
    EXPECT_EQ(shown, 3);
}

}
