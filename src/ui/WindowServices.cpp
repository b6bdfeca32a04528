#include "ui/WindowServices.h"

#include "common/Notes.h"
#include "common/Progress.h"
#include "common/mCommon.h"
#include "ui/frmMsg.h"
#include "ui/frmProgress.h"

#include <QApplication>
#include <QPointer>

namespace {

QPointer<frmProgress> g_progress;
bool g_busyShown = false;

// A check report in the notes window, shown modally over the active window;
// each report starts from an empty window.
class NotesWindow : public NotesSink
{
public:
    void ShowNotes(const QString &title, const QString &text) override
    {
        frmMsg window(QApplication::activeWindow());
        window.setWindowTitle(title);
        window.SetNotes(text);
        window.exec();
    }
};

NotesWindow g_notes;

// BusyOn reports busy on every call, but the override cursor is a stack:
// only the first switch pushes one, and the switch back pops it.
void showBusy(bool busy)
{
    if (busy == g_busyShown)
        return;
    if (busy)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
    g_busyShown = busy;
}

}

void InstallWindowServices()
{
    mCommon::SetBusyPointerHook(showBusy);
    if (!g_progress) {
        g_progress = new frmProgress;
        QObject::connect(qApp, &QCoreApplication::aboutToQuit, qApp, &RemoveWindowServices);
    }
    installProgress(g_progress);
    installNotes(&g_notes);
}

void RemoveWindowServices()
{
    installProgress(nullptr);
    installNotes(nullptr);
    delete g_progress;
    mCommon::SetBusyPointerHook(nullptr);
    showBusy(false);
}
