/*
 * Shows the print control's output in Qt's print preview and printer dialog, both working on the
 * control's own printer. It also opens the web page preview modally over an owner window. The
 * preview has the control render its document each time the dialog asks for pages.
 */
#include "reports/ui/QtPrintWindows.h"

#include "platform/AppError.h"
#include "platform/Prompt.h"
#include "platform/print/PrintControl.h"
#include "reports/ui/frmWebPreview.h"

#include <QPrintDialog>
#include <QPrinter>
#include <QPrintPreviewDialog>

void QtPrintWindows::preview(PrintControl &control)
{
    QPrintPreviewDialog dialog(&control.printer(), control.ownerWindow());
    dialog.setObjectName(QStringLiteral("dlgPrintPreview"));
    dialog.setWindowTitle(control.documentTitle());
    // The dialog asks for pages when it opens and again whenever they must be redrawn, so the
    // control renders the whole document onto the printer the dialog hands over each time.
    QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog, [&control](QPrinter *printer) {
        // Errors must not cross the dialog's event loop.
        try {
            control.render(*printer);
        } catch (const AppError &error) {
            // The message is shown from inside the preview, which stays open afterwards.
            MsgBox(error.numberAndText());
        }
    });
    dialog.exec();
}

bool QtPrintWindows::printerSetup(PrintControl &control)
{
    QPrintDialog dialog(&control.printer(), control.ownerWindow());
    dialog.setObjectName(QStringLiteral("dlgPrinterSetup"));
    // True only when the user accepts; the choices the dialog makes stay on the control's printer
    // for later output.
    return dialog.exec() == QDialog::Accepted;
}

void QtPrintWindows::webPreview(const QString &address, QWidget *owner)
{
    frmWebPreview window(owner);
    window.mAddress = address;
    window.exec();
}
