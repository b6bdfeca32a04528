/*
 * Shows a report's HTML page from a local file and saves copies of it. The constructor builds a
 * toolbar with one Save As action above a text browser. The page is loaded from mAddress on the
 * first showing only, so mAddress must be set before the window is first shown. Save As asks for a
 * target name, starting in the data folder, copies the shown file there with CopyFile, and reports
 * the saved path or the error's number and text.
 */
#include "reports/ui/frmWebPreview.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/CheckedSaveFile.h"
#include "platform/Prompt.h"
#include "ui/SaveOrUndo.h"

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStyle>
#include <QTextBrowser>
#include <QToolBar>
#include <QUrl>
#include <QVBoxLayout>

namespace {

// Names where errors come from, for both AppError and CheckedSaveFile.
const QString Source = QStringLiteral("frmWebPreview");

// The whole file is read before the copy is written, so a copy saved over
// the page itself keeps it, and a failed write leaves the target as it was.
void CopyFile(const QString &from, const QString &to)
{
    QFile source(from);
    // An unreadable source ends the copy before the target is touched; SaveAs catches the AppError
    // and shows it.
    if (!source.open(QIODevice::ReadOnly))
        throw AppError(ErrorNumber::FileNotFound, Source, QStringLiteral("File not found"));
    const QByteArray content = source.readAll();
    source.close();

    CheckedSaveFile target(to, Source);
    target.Write(content);
    target.Commit();
}

}

frmWebPreview::frmWebPreview(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmWebPreview"));
    setWindowTitle(QStringLiteral("Web page preview"));
    setSizeGripEnabled(true);
    resize(760, 560);

    tbCommands = new QToolBar(this);
    tbCommands->setObjectName(QStringLiteral("tbCommands"));
    tbCommands->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    m_saveAs = tbCommands->addAction(style()->standardIcon(QStyle::SP_DialogSaveButton),
                                     QStringLiteral("Save As  "));
    m_saveAs->setObjectName(QStringLiteral("SaveAs"));
    // SaveAs runs through Guarded, as the main window's commands do.
    connect(m_saveAs, &QAction::triggered, this, Guarded(this, &frmWebPreview::SaveAs));

    brwWebBrowser = new QTextBrowser(this);
    brwWebBrowser->setObjectName(QStringLiteral("brwWebBrowser"));
    // With links not followed, clicking a link in the report leaves the shown page in place.
    brwWebBrowser->setOpenLinks(false);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(tbCommands);
    auto *page = new QVBoxLayout;
    page->setContentsMargins(3, 0, 10, 10);
    page->addWidget(brwWebBrowser);
    layout->addLayout(page);
}

void frmWebPreview::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog that is hidden and shown again keeps the page it first loaded.
    if (!m_loaded) {
        m_loaded = true;
        Form_Load();
    }
}

void frmWebPreview::Form_Load()
{
    mCommon::BusyOn();
    brwWebBrowser->setSource(QUrl::fromLocalFile(mAddress));
    mCommon::BusyOff();
}

void frmWebPreview::SaveAs()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Save Web page as ");
    request.filter = QStringLiteral("HTML (*.htm;*.html)|*.htm;*.html|All Files(*.*)|*.*");
    request.filterIndex = 1;
    request.defaultExt = QStringLiteral("htm");
    if (gDatabase) {
        QString folder = gDatabase->DataDir();
        // Trailing slashes go, but a lone "/" is kept: "/data//" becomes "/data", and "/" stays
        // "/".
        while (folder.size() > 1 && folder.endsWith('/'))
            folder.chop(1);
        request.initialDir = folder;
    }
    const std::optional<QString> chosen = prompt().saveFile(request);
    if (!chosen)
        return;

    mCommon::BusyOn();
    try {
        // A relative name from the prompt is resolved against the current directory, and that full
        // path is what the message shows.
        const QString target = QFileInfo(*chosen).absoluteFilePath();
        CopyFile(mAddress, target);
        // BusyOff runs on both the success and the error path, each time before the message box
        // appears.
        mCommon::BusyOff();
        MsgBox(QStringLiteral("Web page saved to ") + QDir::toNativeSeparators(target));
    } catch (const AppError &error) {
        mCommon::BusyOff();
        MsgBox(error.numberAndText());
    }
}
