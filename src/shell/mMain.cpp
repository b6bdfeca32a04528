#include "shell/mMain.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "records/RecordFields.h"
#include "records/cTournament.h"
#include "shell/frmMain.h"

#include <QAction>

namespace mMain {

void RefreshMainMenus()
{
    frmMain *main = frmMain::Instance();
    if (!main)
        return;
    auto item = [main](const char *name) { return main->findChild<QAction *>(QLatin1String(name)); };

    const std::shared_ptr<cTournament> tournament = gControl ? gControl->Tournament() : nullptr;
    const bool open = tournament != nullptr;
    const bool changeable = open && !RecordFields::YesNo(tournament->Locked());
    item("mnuFileCopy")->setEnabled(open);
    item("mnuFileDelete")->setEnabled(open);
    item("mnuTRefreshGrades")->setEnabled(changeable);
    item("mnuTRemoveAllPlayers")->setEnabled(changeable);
    item("mnuTBCFMaster")->setEnabled(gDatabase && !gDatabase->BCFMasterIsEmpty());
}

}
