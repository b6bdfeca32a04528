#include "shell/mMain.h"


#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "platform/RunningCopyLock.h"
#include "platform/print/PrintWindows.h"
#include "platform/ui/QtPrompt.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "register_ui/frmBCFMaster.h"
#include "register_ui/frmGradeClub.h"
#include "register_ui/frmMaster.h"
#include "register_ui/mMaster.h"
#include "reports/ui/QtPrintWindows.h"
#include "shell/frmMain.h"
#include "shell/frmNewDb.h"
#include "shell/frmSplash.h"
#include "ui/WindowServices.h"

#include <QPushButton>
#include <QCoreApplication>
#include <QDir>
#include <QGroupBox>

#include <exception>
#include <memory>

namespace mMain {

namespace {

// What one run keeps from start-up to its end.
std::unique_ptr<RunningCopyLock> g_lock;
std::unique_ptr<cControl> g_control;
std::unique_ptr<cDatabase> g_database;

QString OneCopyText()
{
    return QStringLiteral("You can only run one copy of ") + AppInfo::Title
        + QStringLiteral(" on a machine at a time!");
}

QString AdministrationWorkingText()
{
    return QStringLiteral("The ") + AppInfo::Title
        + QStringLiteral(" administration program is working on the database.\n\nWait until it has finished, then start ")
        + AppInfo::Title + QStringLiteral(" again.");
}

// A start that fails while copies of the database are set aside says where
// they are: the file in the database's place may not be usable, and a copy
// may be all that is left of the database.
AppError WithCopiesKept(const AppError &error)
{
    const QStringList kept = gDatabase ? gDatabase->SetAsideCopies() : QStringList();
    QString text = error.description();
    for (const QString &copy : kept)
        text += QStringLiteral("\nA copy of the database was kept as '%1'.").arg(QDir::toNativeSeparators(copy));
    return AppError(error.number(), error.source(), text);
}

// True when the program goes on; false when the first-run dialog was left
// without New or an Import.
bool FirstRun()
{
    mCommon::BusyOff();
    bool cancelled = true;
    {
        frmNewDb dialog;
        dialog.exec();
        cancelled = dialog.mCancel;
    }
    if (cancelled)
        return false;
    mCommon::BusyOn();
    if (frmSplash *splash = frmSplash::Instance(); splash && splash->isVisible())
        splash->repaint();
    // Built under another name and put in place only when complete, so a
    // failed import leaves no file that the next start would take for a
    // database.
    gDatabase->CreateAndCopy(gDatabase->SourceDb());
    return true;
}

enum class Outcome { Running, AnotherCopy, AdministrationWorking, NoChoice };

Outcome Start()
{
    mCommon::BusyOn();

    (new frmSplash)->ShowNow();

    g_control = std::make_unique<cControl>();
    gControl = g_control.get();
    g_database = std::make_unique<cDatabase>();
    gDatabase = g_database.get();

    // The lock guards the database file, so it is taken where the database
    // is, before anything (the first run included) touches it.
    g_lock = std::make_unique<RunningCopyLock>(gDatabase->RealDb());
    if (!g_lock->TryLock())
        return g_lock->Holder() == RunningCopyLock::Program::Administration ? Outcome::AdministrationWorking
                                                                             : Outcome::AnotherCopy;
    // Holding the lock, this run alone works on the files: what a backup,
    // restore or tidy cut short left is settled before the database is
    // looked for.
    gDatabase->RecoverInterruptedWork();

    // A database that is there is opened as it is found, once.
    // The first-run dialog is for a missing file only: a damaged or foreign
    // file must reach the fatal report, never an offer to create a database
    // where one stands.
    if (!gDatabase->OpenIfExists()) {
        if (gDatabase->NoDatabaseFile() && !FirstRun())
            return Outcome::NoChoice;
        gDatabase->OpenDb();
    }
    gControl->Load(QStringLiteral("Version"));
    gDatabase->CheckVersion();
    gControl->Load(QStringLiteral("All"));
    // The database in place has opened as ours: a copy set aside before it
    // replaced the last one is needed no more.
    gDatabase->RemoveSetAsideCopies();

    frmMain *main = new frmMain;
    mMaster::ShowMasterWindow();
    frmGradeClub::Load(main);
    frmBCFMaster::Load(main);
    QCoreApplication::processEvents();
    main->show();
    delete frmSplash::Instance();
    mCommon::BusyOff();
    return Outcome::Running;
}

}

bool Main()
{
    const int busy = mCommon::BusyDepth();
    auto undo = [busy] {
        EndRun();
        while (mCommon::BusyDepth() > busy)
            mCommon::BusyOff();
    };
    try {
        const Outcome outcome = Start();
        if (outcome == Outcome::Running)
            return true;
        // The refusal box stands alone: no splash over it, no hourglass.
        undo();
        if (outcome == Outcome::AnotherCopy)
            prompt().message({PromptIcon::Critical, PromptButtons::Ok, AppInfo::Title, OneCopyText()});
        else if (outcome == Outcome::AdministrationWorking)
            prompt().message({PromptIcon::Critical, PromptButtons::Ok, AppInfo::Title, AdministrationWorkingText()});
        return false;
    } catch (const AppError &e) {
        const AppError report = WithCopiesKept(e);
        undo();
        mCommon::ReportFatalError(report);
    } catch (const std::exception &e) {
        const AppError report = WithCopiesKept(AppError(0, QStringLiteral("mMain"), QString::fromLocal8Bit(e.what())));
        undo();
        mCommon::ReportFatalError(report);
    }
}

int Run()
{
    QtPrompt questions;
    installPrompt(&questions);
    InstallWindowServices();
    QtPrintWindows printWindows;
    installPrintWindows(&printWindows);

    int code = 0;
    if (Main()) {
        code = QCoreApplication::exec();
        EndRun();
    }
    installPrintWindows(nullptr);
    installPrompt(nullptr);
    return code;
}

void EndRun()
{
    delete frmMain::Instance();
    delete frmSplash::Instance();
    if (gControl == g_control.get())
        gControl = nullptr;
    g_control.reset();
    if (gDatabase == g_database.get())
        gDatabase = nullptr;
    g_database.reset();
    g_lock.reset();
}

void RefreshMainMenus()
{
    if (frmMain *main = frmMain::Instance())
        main->RefreshMainMenus();
}

void RefreshMasterButtons()
{
    if (frmMaster *frm = frmMaster::Get())
        frm->RefreshButtons();
}

void RefreshTournamentButtons()
{
    if (frmMain *main = frmMain::Instance())
        main->RefreshTournamentButtons();
}

}
