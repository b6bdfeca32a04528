#include "shell/mRegisterCommands.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/Prompt.h"
#include "records/cMaster.h"
#include "records/cPlayers.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "records/cBCFMaster.h"
#include "register_ui/frmBCFMaster.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmGradeClub.h"
#include "register_ui/frmMaster.h"
#include "register_ui/mMaster.h"
#include "register_ui/frmLoadList.h"
#include "shell/frmMain.h"
#include "shell/frmOptions.h"
#include "shell/mMain.h"
#include "tournament_ui/frmTournament.h"

#include <QStackedWidget>

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>

#include <optional>

namespace mRegisterCommands {

namespace {

struct ListFile {
    QString folder;
    QString file;
};

// The folder and file of the path a list dialog returned. A name without a
// folder (the dialogs' default names) means a file in the current folder,
// and only when one is there.
std::optional<ListFile> chosenFile(const QString &path)
{
    const QFileInfo file(path.trimmed());
    if (file.fileName().isEmpty() || (file.isRelative() && !file.exists())) {
        MsgBox(QStringLiteral("The file ") + path.trimmed()
                   + QStringLiteral(" was not found. Use '...' to choose the list's file."),
               PromptIcon::Warning);
        return std::nullopt;
    }
    return ListFile{file.absolutePath(), file.fileName()};
}

void importFailed(const QString &list, const AppError &error)
{
    MsgBox(QStringLiteral("The ") + list + QStringLiteral(" was not imported; the stored list is unchanged.\n\n")
               + error.numberAndText(),
           PromptIcon::Critical);
}

bool registerViewCurrent()
{
    frmMain *main = frmMain::Instance();
    return main && main->ToolbarButton(QStringLiteral("Players"))->isChecked() && frmMaster::Instance();
}

// The register view refilled with the player `id` selected, its tab and
// buttons refreshed.
void refreshRegisterView(const QString &id)
{
    frmMaster *view = frmMaster::Instance();
    view->List()->DisplayList();
    view->List()->SetSelKey(id);
    mMaster::RefreshMasterTab(view);
    mMain::RefreshMasterButtons();
}

// The database file's identity: a replaced file is a new one.
std::optional<std::pair<dev_t, ino_t>> fileIdentity(const QString &path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return std::nullopt;
    return std::make_pair(info.st_dev, info.st_ino);
}

// Runs a maintenance operation and, when it put another file in the
// database's place, reads everything again from that file.
template <class Operation>
void replacingOperation(Operation operation)
{
    const auto before = fileIdentity(gDatabase->DataDb());
    try {
        operation();
    } catch (const AppError &error) {
        MsgBox(error.numberAndText(), PromptIcon::Critical);
    }
    if (fileIdentity(gDatabase->DataDb()) == before || !gDatabase->Db().isOpen())
        return;
    try {
        ReloadDatabase();
    } catch (const AppError &error) {
        MsgBox(error.numberAndText(), PromptIcon::Critical);
    }
}

}

void BatchMatch(QWidget *owner)
{
    const std::shared_ptr<cMaster> current = gControl->Master();
    const QString currentId = current ? current->MasterId() : QString();

    // The ids are read whole before any player is written.
    const QVector<QString> ids = gDatabase->Db().queryText(
        QStringLiteral("SELECT MasterId FROM Master ORDER BY Surname, Forename"))[0];
    frmBCFMaster &form = frmBCFMaster::Load(owner);
    // A run of coded players is written as one unit; it is committed before
    // the dialog waits for the user, so nothing is held open meanwhile.
    std::optional<Transaction> run;
    try {
        for (const QString &id : ids) {
            auto player = std::make_shared<cMaster>();
            gControl->SetMaster(player);
            player->Load(id);
            form.hide();
            form.mDisplayMode = 9;
            if (!player->BCFCode().isEmpty()) {
                // Only the player's own entry, found by its code: never
                // whatever entry the dialog last held.
                if (!run)
                    run.emplace(gDatabase->Db());
                auto entry = std::make_shared<cBCFMaster>();
                entry->Load(player->BCFCode());
                gControl->SetBCFMaster(entry);
                if (entry->BCFCode() == player->BCFCode())
                    player->UpdateFrom(*entry);
                continue;
            }
            if (run) {
                run->commit();
                run.reset();
            }
            form.exec();
            if (form.mStop)
                break;
            const std::shared_ptr<cBCFMaster> entry = gControl->BCFMaster();
            if (!form.mCancel && entry && !entry->BCFCode().isEmpty())
                player->UpdateFrom(*entry);
            form.hide();
        }
        if (run)
            run->commit();
    } catch (const AppError &error) {
        run.reset();
        MsgBox(error.numberAndText(), PromptIcon::Critical);
    }

    auto remembered = std::make_shared<cMaster>();
    gControl->SetMaster(remembered);
    remembered->Load(currentId);
    frmBCFMaster::Unload();
    if (registerViewCurrent())
        refreshRegisterView(currentId);
    else
        mMain::RefreshMainMenus();
}

void LoadBCFMasterList(QWidget *owner)
{
    frmLoadBCFList dialog(owner);
    dialog.exec();
    BusyCursor busy;
    if (!dialog.mCancel) {
        if (const std::optional<ListFile> chosen = chosenFile(dialog.mAction)) {
            try {
                gDatabase->ReplaceBCFMastList(chosen->folder, chosen->file);
            } catch (const AppError &error) {
                importFailed(QStringLiteral("BCF Master List"), error);
            }
        }
    }
    // The register view's Match shows only while a grading list is stored.
    mMain::RefreshMasterButtons();
}

void LoadClubList(QWidget *owner)
{
    frmLoadClubList dialog(owner);
    dialog.exec();
    BusyCursor busy;
    if (dialog.mCancel)
        return;
    const std::optional<ListFile> chosen = chosenFile(dialog.mAction);
    if (!chosen)
        return;
    try {
        gDatabase->ReplaceClubTable(chosen->folder, chosen->file);
    } catch (const AppError &error) {
        importFailed(QStringLiteral("BCF Club List"), error);
        return;
    }
    // The picker fills its list once, when it loads.
    frmGradeClub::Unload();
    frmGradeClub::Load(frmMain::Instance());
}

void Options(QWidget *owner)
{
    {
        frmOptions dialog(owner);
        dialog.exec();
    }
    // The register view shows the flags under the captions just set.
    if (registerViewCurrent()) {
        frmMaster::Instance()->hide();
        mMaster::ShowMasterWindow();
        mMaster::RefreshMasterTab(frmMaster::Instance());
    }
}

void Backup()
{
    try {
        gDatabase->BackupDB();
    } catch (const AppError &error) {
        MsgBox(error.numberAndText(), PromptIcon::Critical);
    }
}

void Tidy()
{
    replacingOperation([] { gDatabase->TidyDb(); });
}

void Restore()
{
    replacingOperation([] { gDatabase->RestoreDb(); });
}

void ReloadDatabase()
{
    BusyCursor busy;
    // A failure is shown once the windows are set to the new file; what
    // could not be read again is let go, never kept from the old file.
    std::optional<AppError> failure;
    auto note = [&failure](const AppError &error) {
        if (!failure)
            failure = error;
    };
    try {
        // Restore brings the file to the current version itself.
        gControl->Load(QStringLiteral("All"));
    } catch (const AppError &error) {
        note(error);
    }

    gControl->SetBCFMaster(nullptr);
    if (const std::shared_ptr<cMaster> current = gControl->Master()) {
        try {
            auto master = std::make_shared<cMaster>();
            master->Load(current->MasterId());
            gControl->SetMaster(master->MasterId().isEmpty() ? nullptr : master);
        } catch (const AppError &error) {
            gControl->SetMaster(nullptr);
            note(error);
        }
    }
    // The open tournament keeps its row, entrants and pairing rows in
    // memory: they are read again, or the tournament closes when the file
    // no longer holds it or they can't be read.
    if (const std::shared_ptr<cTournament> open = gControl->Tournament()) {
        try {
            auto tournament = std::make_shared<cTournament>();
            tournament->Load(open->TournId());
            // Entrants and pairing rows are read for the open tournament: it
            // is the new one first, so the rows join the new entrants, never
            // the old file's.
            gControl->SetTournament(tournament->TournId().isEmpty() ? nullptr : tournament);
            if (gControl->Tournament()) {
                tournament->Players()->LoadAllPlayers();
                tournament->Results()->LoadAllResults();
            }
        } catch (const AppError &error) {
            gControl->SetTournament(nullptr);
            note(error);
        }
    }

    if (frmGradeClub::Instance()) {
        frmGradeClub::Unload();
        frmGradeClub::Load(frmMain::Instance());
    }
    if (frmBCFMaster::Instance()) {
        frmBCFMaster::Unload();
        frmBCFMaster::Load(frmMain::Instance());
    }
    frmMain *main = frmMain::Instance();
    if (frmTournament *view = main ? main->TournamentWindow() : nullptr) {
        if (gControl->Tournament()) {
            view->Load();
        } else {
            if (main->Views()->currentWidget() == view)
                mMaster::ShowMasterWindow();
            main->UnloadTournamentWindow();
        }
    }
    if (frmMaster::Instance()) {
        const std::shared_ptr<cMaster> current = gControl->Master();
        refreshRegisterView(current ? current->MasterId() : QString());
    }
    mMain::RefreshMainMenus();
    if (failure)
        MsgBox(failure->numberAndText(), PromptIcon::Critical);
}

}
