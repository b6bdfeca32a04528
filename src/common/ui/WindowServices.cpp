#include "common/ui/WindowServices.h"

#include "common/Progress.h"
#include "common/mCommon.h"
#include "common/ui/frmProgress.h"

#include <QApplication>
#include <QPointer>

namespace {

QPointer<frmProgress> g_progress;
bool g_busyShown = false;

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
}

void RemoveWindowServices()
{
    installProgress(nullptr);
    delete g_progress;
    mCommon::SetBusyPointerHook(nullptr);
    showBusy(false);
}
