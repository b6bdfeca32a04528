#include "ui/WindowServices.h"

#include "common/Notes.h"
#include "common/Progress.h"
#include "common/mCommon.h"
#include "ui/frmMsg.h"
#include "ui/frmProgress.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QPushButton>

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

// Enter on a focused push button presses that button, in a dialog and in a
// view alike; only while no button has the focus does Enter reach the
// window's default button (a dialog's default, a view's Enter shortcut).
// Most buttons are kept from becoming a dialog's default by the focus alone
// (so that no button is the default by chance); Qt alone would hand their
// Enter to the default button.
class FocusedButtonEnter : public QObject
{
protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        const QEvent::Type type = event->type();
        if (type != QEvent::KeyPress && type != QEvent::ShortcutOverride)
            return false;
        auto *button = qobject_cast<QPushButton *>(watched);
        if (!button || !button->hasFocus() || !button->isEnabled() || !button->isVisible())
            return false;
        auto *key = static_cast<QKeyEvent *>(event);
        if (key->key() != Qt::Key_Return && key->key() != Qt::Key_Enter)
            return false;
        if (key->modifiers() & ~Qt::KeypadModifier)
            return false;
        if (type == QEvent::ShortcutOverride) {
            // The key stays the button's: no window shortcut takes it.
            event->accept();
            return true;
        }
        button->click();
        return true;
    }
};

QPointer<FocusedButtonEnter> g_buttonEnter;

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
    if (!g_buttonEnter) {
        g_buttonEnter = new FocusedButtonEnter;
        qApp->installEventFilter(g_buttonEnter);
    }
}

void RemoveWindowServices()
{
    installProgress(nullptr);
    installNotes(nullptr);
    delete g_progress;
    delete g_buttonEnter;
    mCommon::SetBusyPointerHook(nullptr);
    showBusy(false);
}
