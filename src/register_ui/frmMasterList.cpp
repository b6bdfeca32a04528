/*
 * Picks a person from the register in a dialog that shows the master-list rows beside a details
 * panel for the highlighted one. The list and the panel share one cMaster held in m_chosen: each
 * row change reloads it and redisplays the panel, and OK reads that same object. exec fills the
 * list and selects a row before the dialog runs. OK then either enters the chosen player into the
 * open tournament or only closes, depending on mDisplayMode. mCancel and mPlayer carry the outcome
 * back to the caller.
 */
#include "register_ui/frmMasterList.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Prompt.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "register_ui/cntlMasterDetails.h"
#include "register_ui/cntlMasterList.h"
#include "ui/DetailDialog.h"
#include "ui/SaveOrUndo.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int TwipsPerPixel = 15;
}

frmMasterList::frmMasterList(QWidget *parent)
    : QDialog(parent)
    , m_chosen(std::make_shared<cMaster>())
{
    setObjectName(QStringLiteral("frmMasterList"));
    setWindowTitle(QStringLiteral("Player List"));

    m_lstMaster = new cntlMasterList(0, this);
    m_lstMaster->setObjectName(QStringLiteral("lstMaster"));
    // 3975 twips at 15 per pixel gives 265 pixels; the list's own size hint wins when it is wider.
    m_lstMaster->setMinimumWidth(qMax(3975 / TwipsPerPixel, m_lstMaster->minimumSizeHint().width()));
    m_details = new cntlMasterDetails(this);
    m_details->SetDisplayMode(0);
    m_details->SetMaster(m_chosen);
    const DetailDialog::Buttons okCancel = DetailDialog::MakeOkCancel(this);
    m_cmdOk = okCancel.ok;
    m_cmdCancel = okCancel.cancel;

    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    auto *right = new QVBoxLayout;
    right->addWidget(m_details, 1);
    right->addLayout(buttons);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 8, 8, 8);
    layout->addWidget(m_lstMaster);
    layout->addLayout(right, 1);
    // A fixed border: the dialog keeps the size its contents need.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // Keyboard order runs from the list to OK, then Cancel, then the details panel.
    setTabOrder(m_lstMaster, m_cmdOk);
    setTabOrder(m_cmdOk, m_cmdCancel);
    setTabOrder(m_cmdCancel, m_details);

    connect(m_lstMaster, &cntlMasterList::RowChange, this, Guarded(this, &frmMasterList::RowChanged));
    connect(m_lstMaster, &cntlMasterList::DblClick, this, Guarded(this, &frmMasterList::Ok));
    connect(m_cmdOk, &QPushButton::clicked, this, Guarded(this, &frmMasterList::Ok));
    // Cancel goes through the overridden reject, so mCancel is set the same way as for Esc or the
    // close box.
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmMasterList::reject);
}

int frmMasterList::exec()
{
    // The list is refilled on every exec, so each opening shows the register as it is now.
    Load();
    return QDialog::exec();
}

void frmMasterList::Load()
{
    BusyCursor busy;
    m_lstMaster->SetDisplayType(0);
    m_lstMaster->DisplayList();
    const std::shared_ptr<cMaster> current = gControl->Master();
    // With no current register player an empty key is selected. RowChanged then runs once, so the
    // panel matches the starting selection even if no row-change signal fires.
    m_lstMaster->SetSelKey(current ? current->MasterId() : QString());
    RowChanged();
}

void frmMasterList::RowChanged()
{
    // The panel shows the row chosen, and OK enters that same player.
    m_chosen->Load(m_lstMaster->SelKey());
    m_details->Display();
}

void frmMasterList::Ok()
{
    // Any other mode skips the entry and only closes, with mCancel false.
    if (mDisplayMode == QLatin1String("DisplayForSelect")) {
        const std::shared_ptr<cTournament> open = gControl->Tournament();
        QString refusal;
        std::shared_ptr<cPlayer> entrant;
        if (!open)
            refusal = QStringLiteral("No tournament is open.");
        else if (m_chosen->MasterId().isEmpty())
            refusal = QStringLiteral("Select a player from the list.");
        else {
            BusyCursor busy;
            // The player collection's own checks: a player is entered once.
            entrant = open->Players()->EnterFromMaster(open->TournId(), *m_chosen);
            if (!entrant)
                refusal = QStringLiteral("%1 is already entered in this tournament.").arg(m_chosen->FullName());
        }
        // On any refusal the dialog stays open with focus back on the list, and mPlayer keeps its
        // previous value.
        if (!refusal.isEmpty()) {
            MsgBox(refusal);
            m_lstMaster->SetFocus();
            return;
        }
        // entrant is non-null here, because a null result from EnterFromMaster sets a refusal
        // above.
        mPlayer = entrant->PlayerId();
    }
    BusyCursor busy;
    mCancel = false;
    accept();
}

void frmMasterList::reject()
{
    // This is set before the base class closes the dialog, so it is already true when exec
    // returns.
    mCancel = true;
    QDialog::reject();
}
