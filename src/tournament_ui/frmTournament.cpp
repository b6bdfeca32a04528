/*
 * Builds the tournament view inside the main window and handles its commands. Load binds the
 * details control to the open tournament and fills the entrant list. RowChanged copies the list's
 * selected key into the tournament's selected player, and RefreshButtons sets each button from the
 * lock flag, the round numbers, the selection and the entrant count. Each command either changes
 * the tournament or the selected entrant and saves through SaveOrUndo, or opens a modal dialog and
 * refreshes the list afterwards. The pins dialog finds this view's list by the object names set
 * here, frmTournament and lstPlayer.
 */
#include "tournament_ui/frmTournament.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/RecordFields.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "ui/MainWindowHost.h"
#include "ui/SaveOrUndo.h"
#include "tournament_ui/cntlTournament.h"
#include "tournament_ui/frmPairings.h"
#include "tournament_ui/frmPlayerList.h"
#include "tournament_ui/frmPlayerDetails.h"
#include "tournament_ui/frmPlayerPins.h"
#include "tournament_ui/frmTournamentDetails.h"
#include "ui/cntlDataList.h"

#include <QGroupBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Sizes are given in twips and converted at 15 per pixel: 855 twips gives 57 pixels, and 1815
// gives 121.
constexpr int TwipsPerPixel = 15;

}

frmTournament::frmTournament(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmTournament"));

    auto button = [this](const char *name, const QString &caption, int twips) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        // A button is never narrower than its caption needs; the twips width is used only when it
        // is the larger of the two.
        b->setMinimumWidth(qMax(twips / TwipsPerPixel, b->sizeHint().width()));
        return b;
    };
    fTournament = new QGroupBox(this);
    fTournament->setObjectName(QStringLiteral("fTournament"));
    m_cntlTournament = new cntlTournament(fTournament);
    (new QVBoxLayout(fTournament))->addWidget(m_cntlTournament);
    lstPlayer = new cntlDataList(1, this);
    lstPlayer->setObjectName(QStringLiteral("lstPlayer"));
    // 3825 twips makes the entrant list at least 255 pixels wide.
    lstPlayer->setMinimumWidth(3825 / TwipsPerPixel);
    cmdTUpdate = button("cmdTUpdate", QStringLiteral("Update"), 855);
    cmdTNextRound = button("cmdTNextRound", QStringLiteral("Next Round"), 1335);
    cmdTLocked = button("cmdTLocked", QStringLiteral("Lock"), 855);
    cmdAdd = button("cmdAdd", QStringLiteral("Update Player List"), 1815);
    cmdUpdate = button("cmdUpdate", QStringLiteral("Update"), 855);
    cmdWithdraw = button("cmdWithdraw", QStringLiteral("Withdraw"), 855);
    cmdTPairResult = button("cmdTPairResult", QStringLiteral("Pairing && Results"), 1815);
    cmdTPin = button("cmdTPin", QStringLiteral("Allocate Pins"), 1815);
    // Kept for the button table; never shown.
    cmdRemove = button("cmdRemove", QStringLiteral("Remove"), 855);
    cmdView = button("cmdView", QStringLiteral("View"), 855);
    cmdNew = button("cmdNew", QStringLiteral("New"), 855);
    cmdTResult = button("cmdTResult", QStringLiteral("Results"), 855);
    cmdTPair = button("cmdTPair", QStringLiteral("Pairing"), 855);
    // These five keep their object names but are hidden at once. RefreshButtons still enables and
    // disables cmdRemove along with the visible entrant buttons.
    for (QPushButton *b : {cmdRemove, cmdView, cmdNew, cmdTResult, cmdTPair})
        b->hide();

    auto *left = new QVBoxLayout;
    left->addWidget(fTournament, 1);
    auto *tournamentButtons = new QHBoxLayout;
    tournamentButtons->addWidget(cmdTUpdate);
    tournamentButtons->addWidget(cmdTNextRound);
    tournamentButtons->addStretch(1);
    tournamentButtons->addWidget(cmdTLocked);
    left->addLayout(tournamentButtons);
    left->addStretch(0);

    auto *right = new QVBoxLayout;
    right->addWidget(lstPlayer, 1);
    auto *playerButtons = new QGridLayout;
    playerButtons->addWidget(cmdAdd, 0, 0);
    playerButtons->addWidget(cmdUpdate, 0, 1);
    playerButtons->addWidget(cmdWithdraw, 0, 2);
    playerButtons->addWidget(cmdTPairResult, 1, 0);
    playerButtons->addWidget(cmdTPin, 1, 1, 1, 2);
    right->addLayout(playerButtons);

    auto *layout = new QHBoxLayout(this);
    // Only the right side takes extra width, so widening the view stretches the entrant list and
    // not the details.
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);

    QWidget *order[] = {cmdTUpdate, cmdTNextRound, lstPlayer, cmdAdd, cmdUpdate, cmdWithdraw,
                        cmdTPairResult, cmdTPin, m_cntlTournament, cmdTLocked};
    // Each control's tab successor is the next one in the array; starting at index 1 links every
    // pair once. The details control follows the pin button, and Lock ends the chain.
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(lstPlayer, &cntlDataList::RowChange, this, Guarded(this, &frmTournament::RowChanged));
    connect(lstPlayer, &cntlDataList::DblClick, this, Guarded(this, &frmTournament::ViewPlayer));
    connect(cmdTLocked, &QPushButton::clicked, this, Guarded(this, &frmTournament::LockClicked));
    connect(cmdTNextRound, &QPushButton::clicked, this, Guarded(this, &frmTournament::NextRoundClicked));
    connect(cmdTUpdate, &QPushButton::clicked, this, Guarded(this, &frmTournament::UpdateTournamentClicked));
    connect(cmdAdd, &QPushButton::clicked, this, Guarded(this, &frmTournament::UpdatePlayerListClicked));
    connect(cmdUpdate, &QPushButton::clicked, this, Guarded(this, &frmTournament::UpdatePlayerClicked));
    connect(cmdWithdraw, &QPushButton::clicked, this, Guarded(this, &frmTournament::WithdrawClicked));
    connect(cmdTPairResult, &QPushButton::clicked, this, Guarded(this, &frmTournament::PairingResultsClicked));
    connect(cmdTPin, &QPushButton::clicked, this, Guarded(this, &frmTournament::AllocatePinsClicked));
}

void frmTournament::Load()
{
    const BusyCursor busy;
    cTournament &t = OpenTournament();
    m_cntlTournament->SetTournament(gControl->Tournament());
    m_cntlTournament->Display();
    lstPlayer->SetDisplayType(1);
    lstPlayer->DisplayList();
    // The refilled list picks its own current row. Storing that key as the tournament's selected
    // player keeps the two in step before the buttons are set.
    t.SetSelPlayer(t.Players()->item(lstPlayer->SelKey()));
    RefreshButtons();
}

void frmTournament::RefreshList()
{
    // The selection is read before DisplayList and put back by player id afterwards, so a refill
    // leaves the same entrant selected when there was one.
    const std::shared_ptr<cPlayer> selected = OpenTournament().SelPlayer();
    lstPlayer->DisplayList();
    if (selected)
        lstPlayer->SetSelKey(selected->PlayerId());
}

void frmTournament::RefreshButtons()
{
    // With no control object or no open tournament, the buttons are left as they are, but the main
    // menus are still refreshed.
    const std::shared_ptr<cTournament> t = gControl ? gControl->Tournament() : nullptr;
    if (t) {
        const bool locked = RecordFields::YesNo(t->Locked());
        const bool open = !locked;
        const std::shared_ptr<cPlayer> selected = t->SelPlayer();
        cmdTLocked->setText(locked ? QStringLiteral("Unlock") : QStringLiteral("Lock"));
        fTournament->setTitle(locked ? QStringLiteral("Locked") : QString());
        cmdTUpdate->setEnabled(open);
        cmdAdd->setEnabled(open);
        // The round numbers are compared as values, not strings: current round 3 of 5 enables Next
        // Round, and 5 of 5 disables it.
        cmdTNextRound->setEnabled(open && Basic::Val(t->CurrRound()) != Basic::Val(t->Rounds()));
        for (QPushButton *b : {cmdUpdate, cmdRemove, cmdTPin, cmdWithdraw})
            b->setEnabled(open && selected);
        // The caption follows the selected entrant only while the button can be pressed; a
        // withdrawn entrant shows Reinstate.
        if (open && selected)
            cmdWithdraw->setText(selected->Withdrawn() ? QStringLiteral("Reinstate") : QStringLiteral("Withdraw"));
        // Pairings need at least two entrants; with one or none the button stays disabled.
        cmdTPairResult->setEnabled(open && t->Players()->Count() >= 2);
    }
    if (MainWindowHost *main = mainWindowHost())
        main->RefreshMainMenus();
}

void frmTournament::RowChanged()
{
    cTournament &t = OpenTournament();
    t.SetSelPlayer(t.Players()->item(lstPlayer->SelKey()));
    RefreshButtons();
}

void frmTournament::ViewPlayer()
{
    const std::shared_ptr<cPlayer> player = OpenTournament().SelPlayer();
    // A double-click with no selected entrant does nothing.
    if (!player)
        return;
    frmPlayerDetails details(window());
    details.mDisplayMode = QStringLiteral("0");
    details.mPlayer = player;
    details.exec();
    lstPlayer->SetFocus();
}

void frmTournament::LockClicked()
{
    cTournament &t = OpenTournament();
    // Only unlocking asks for confirmation; locking goes ahead at once.
    if (RecordFields::YesNo(t.Locked()) && !AskYesNo(QStringLiteral("Do you want to unlock this Tournament?")))
        return;
    const BusyCursor busy;
    // The old Locked text is kept for the undo lambda given to SaveOrUndo. On a false result the
    // details and buttons are not redrawn.
    const QString locked = t.Locked();
    t.SetLocked(RecordFields::YesNo(locked) ? QStringLiteral("False") : QStringLiteral("True"));
    if (!SaveOrUndo([&] { t.Update(); }, [&] { t.SetLocked(locked); }))
        return;
    m_cntlTournament->Display();
    RefreshButtons();
}

void frmTournament::NextRoundClicked()
{
    const BusyCursor busy;
    cTournament &t = OpenTournament();
    const QString current = t.CurrRound();
    const int round = int(Basic::Val(current));
    // The round moves up only while it is below the total: round 2 of 5 becomes 3, while at 5 of 5
    // the value stays the same but Update still runs.
    if (round < int(Basic::Val(t.Rounds())))
        t.SetCurrRound(QString::number(round + 1));
    // On a false return the view keeps showing the old round and the old button states.
    if (!SaveOrUndo([&] { t.Update(); }, [&] { t.SetCurrRound(current); }))
        return;
    m_cntlTournament->Display();
    RefreshButtons();
}

void frmTournament::UpdateTournamentClicked()
{
    frmTournamentDetails details(window());
    details.mDisplayMode = 2;
    details.exec();
    // A cancelled edit changes nothing on show, so neither the details nor the list are redrawn.
    if (details.mCancel)
        return;
    m_cntlTournament->Display();
    RefreshList();
}

void frmTournament::UpdatePlayerListClicked()
{
    frmPlayerList list(window());
    list.exec();
    // Entrants may have been added or removed, which changes both the list and the entrant count
    // that enables Pairing && Results, so both are refreshed.
    RefreshList();
    RefreshButtons();
}

void frmTournament::UpdatePlayerClicked()
{
    frmPlayerDetails details(window());
    details.mDisplayMode = QStringLiteral("2");
    details.mPlayer = OpenTournament().SelPlayer();
    details.exec();
    // A match saved inside the dialog stays saved after its Cancel, and shows.
    if (!details.mCancel || details.mMatched)
        RefreshList();
    lstPlayer->SetFocus();
}

void frmTournament::WithdrawClicked()
{
    const std::shared_ptr<cPlayer> player = OpenTournament().SelPlayer();
    if (!player)
        return;
    // The flag is read once, so the new value is its negation and the undo lambda can restore it.
    const bool withdrawn = player->Withdrawn();
    {
        const BusyCursor busy;
        player->SetWithdrawn(!withdrawn);
        if (!SaveOrUndo([&] { player->Update(); }, [&] { player->SetWithdrawn(withdrawn); }))
            return;
        RefreshList();
    }
    // This runs outside the busy block and flips the button caption between Withdraw and Reinstate
    // to match the new flag.
    RefreshButtons();
}

void frmTournament::PairingResultsClicked()
{
    frmPairings pairings(window());
    // Both flags are set, so the one dialog handles both pairing and result entry.
    pairings.mPairings = true;
    pairings.mResults = true;
    pairings.exec();
    RefreshList();
}

void frmTournament::AllocatePinsClicked()
{
    frmPlayerPins pins(window());
    // With "Tournament", the pins dialog refills only this view's list and not the player list
    // window's grid.
    pins.mForm = QStringLiteral("Tournament");
    pins.exec();
    // The list is refilled again here after the dialog closes, and the selected entrant is put
    // back.
    RefreshList();
}
