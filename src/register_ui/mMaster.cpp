/*
 * Main-window helpers for the register view: they bring the view forward, refresh its visible tab
 * and make a list row the current player. They share state only through gControl's current master.
 */
#include "register_ui/mMaster.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterDetails.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/cntlMasterrHistory.h"
#include "register_ui/frmMaster.h"
#include "ui/MainWindowHost.h"
#include "ui/SaveOrUndo.h"

#include <QAction>
#include <QStackedWidget>
#include <QTabWidget>

namespace mMaster {

void ShowMasterWindow()
{
    MainWindowHost *main = mainWindowHost();
    // With no main window host, nothing is changed.
    if (!main)
        return;
    main->ToolbarButton(QStringLiteral("Players"))->setChecked(true);
    main->ToolbarButton(QStringLiteral("Tournament"))->setChecked(false);
    frmMaster *frm = frmMaster::Get();
    // The view is made the current page of the stacked views before it is shown, and its buttons
    // are refreshed once it is visible.
    main->Views()->setCurrentWidget(frm);
    frm->show();
    frm->RefreshButtons();
}

void RefreshMasterTab(frmMaster *frm)
{
    // By position: a caption may gain an access-key "&".
    auto *tabs = frm->findChild<QTabWidget *>(QStringLiteral("tbMaster"));
    switch (tabs->currentIndex()) {
    case 0: {
        auto *details = frm->findChild<cntlMasterDetails *>(QStringLiteral("cntlMasterDetails"));
        details->SetMaster(gControl->Master());
        details->Display();
        break;
    }
    case 1: {
        auto *history = frm->findChild<cntlMasterrHistory *>(QStringLiteral("cntlPlayerHist"));
        history->SetMaster(gControl->Master());
        history->Display();
        break;
    }
    default:
        break;
    }
}

void MakeSelectedCurrent(cntlMasterList *list)
{
    auto master = std::make_shared<cMaster>();
    // On failure, the object that was loaded into is dropped and a fresh one is set instead, so no
    // fields read before the failure survive.
    if (!ShowingFailure([&] { master->Load(list->SelKey()); }))
        master = std::make_shared<cMaster>();
    gControl->SetMaster(master);
}

}
