/*
 * The administration window builds a File and Help menu bar whose actions call FileBackup,
 * FileRestore, FileTidy and HelpAbout through Guarded, while Exit closes the dialog directly.
 * Backup calls gDatabase at once, but Restore and Tidy go through WithMainProgramClosed, which
 * takes the running-copy lock as the administration program and warns, naming who holds it, when
 * the lock cannot be taken. Escape is swallowed, so the window ends only by Exit or the close box.
 * gDatabase must be set before any action is triggered.
 */
#include "admin/frmAdmin.h"

#include "ui/MenuItems.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Prompt.h"
#include "platform/RunningCopyLock.h"
#include "shell/frmAbout.h"
#include "ui/SaveOrUndo.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QVBoxLayout>

using MenuItems::addItem;
using MenuItems::addSeparator;

// A top-level window with title, system menu, minimise and close buttons; no maximise hint is
// given.
frmAdmin::frmAdmin(QWidget *owner)
    : QDialog(owner, Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint
                         | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmAdmin"));
    setWindowTitle(AppInfo::Title + QStringLiteral(" Administration"));

    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MenuBar"));
    QMenu *file = bar->addMenu(QStringLiteral("File"));
    file->setObjectName(QStringLiteral("mnuFile"));
    QAction *backup = addItem(file, QStringLiteral("mnuFBackup"), QStringLiteral("Backup..."));
    QAction *restore = addItem(file, QStringLiteral("mnuFRestore"), QStringLiteral("Restore.."));
    addSeparator(file, QStringLiteral("mnuFSep1"));
    QAction *tidy = addItem(file, QStringLiteral("mnuFTidy"), QStringLiteral("Tidy..."));
    addSeparator(file, QStringLiteral("mnuSep2"));
    QAction *exit = addItem(file, QStringLiteral("mnuFExit"), QStringLiteral("Exit"));
    QMenu *help = bar->addMenu(QStringLiteral("Help"));
    help->setObjectName(QStringLiteral("mnuHelp"));
    QAction *about = addItem(help, QStringLiteral("mnuHAbout"), QStringLiteral("About..."));

    auto *layout = new QVBoxLayout(this);
    // The layout holds the bar above the dialog's contents, so it is not counted as a child widget
    // of the layout's area.
    layout->setMenuBar(bar);

    connect(backup, &QAction::triggered, this, Guarded(this, &frmAdmin::FileBackup));
    connect(restore, &QAction::triggered, this, Guarded(this, &frmAdmin::FileRestore));
    connect(tidy, &QAction::triggered, this, Guarded(this, &frmAdmin::FileTidy));
    // Exit is connected straight to close, without Guarded, unlike the other four actions.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    connect(about, &QAction::triggered, this, Guarded(this, &frmAdmin::HelpAbout));

    // 4680 x 3195 twips, centred on the screen.
    resize(4680 / 15, 3195 / 15);
    // At 15 twips to a pixel the window is 312 x 213. Its rect, moved so its centre is the
    // available area's centre, gives the top-left to move to; with no primary screen the window
    // keeps its default place.
    if (QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect area = rect();
        area.moveCenter(screen->availableGeometry().center());
        move(area.topLeft());
    }
}

// Built from AppInfo::Title around `action`, e.g. "restore" gives "... then restore the database."
QString frmAdmin::MainProgramRunningText(const QString &action)
{
    return AppInfo::Title + QStringLiteral(" is running and may be using the database.\n\nClose ") + AppInfo::Title
        + QStringLiteral(" first, then ") + action + QStringLiteral(" the database.");
}

QString frmAdmin::OtherAdministrationText(const QString &action)
{
    return QStringLiteral("Another copy of the ") + AppInfo::Title
        + QStringLiteral(" administration program is working on the database.\n\nWait until it has finished, then ")
        + action + QStringLiteral(" the database.");
}

// No lock is taken here, unlike Restore and Tidy, so Backup runs while the main program is open.
void frmAdmin::FileBackup()
{
    // The copy is taken consistently even while the main program writes.
    gDatabase->BackupDB();
}

void frmAdmin::FileRestore()
{
    WithMainProgramClosed(QStringLiteral("restore"), [] { gDatabase->RestoreDb(); });
}

void frmAdmin::FileTidy()
{
    WithMainProgramClosed(QStringLiteral("tidy"), [] { gDatabase->TidyDb(); });
}

void frmAdmin::HelpAbout()
{
    frmAbout about(this);
    about.exec();
}

void frmAdmin::keyPressEvent(QKeyEvent *event)
{
    // Only a bare Escape is swallowed; Escape with any modifier and every other key go on to
    // QDialog.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Restore and tidy put a new file in the database's place. A main program
// that has the file open would go on writing to the file taken away, and
// everything it saved from then on would be lost without a word.
void frmAdmin::WithMainProgramClosed(const QString &action, const std::function<void()> &work)
{
    // The lock is taken on the real database file, as the administration program, and held for the
    // whole of work().
    RunningCopyLock lock(gDatabase->RealDb(), RunningCopyLock::Program::Administration);
    if (!lock.TryLock()) {
        // A holder that is the administration program gets the other-copy text; any other holder
        // gets the main-program text.
        MsgBox(lock.Holder() == RunningCopyLock::Program::Administration ? OtherAdministrationText(action)
                                                                         : MainProgramRunningText(action),
               PromptIcon::Warning);
        return;
    }
    // Runs only when the lock was taken; the caller learns nothing of a refused lock beyond the
    // message box.
    work();
}
