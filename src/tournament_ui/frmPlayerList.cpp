/*
 * Shows the register on the left and the open tournament's entrants on the right, with ">>>"
 * entering the current register person. Two values are shared with the rest of the program. The
 * current register person is gControl->Master(), and the entrant in hand is the open tournament's
 * SelPlayer. The row-change handlers set these from the lists, and RefreshPlayerListButtons
 * enables the buttons from them. Each action opens a details dialog or changes the entrant
 * collection, then relists the list or lists it touched and reselects by key. exec fills both
 * lists before the dialog shows.
 */
#include "tournament_ui/frmPlayerList.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Prompt.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmBCFMaster.h"
#include "register_ui/frmMasterDetails.h"
#include "register_ui/mMaster.h"
#include "tournament_ui/cntlPlayerList.h"
#include "tournament_ui/frmPlayerDetails.h"
#include "tournament_ui/frmPlayerPins.h"
#include "ui/SaveOrUndo.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

namespace {

// Sizes below are given in twips and divided by this, e.g. 855 / 15 = 57 pixels.
constexpr int TwipsPerPixel = 15;

// Never made the default button by focus. At least twips / 15 pixels wide, or the caption's hint
// if wider, e.g. 2775 gives 185.
QPushButton *button(QWidget *parent, const char *name, const QString &caption, int twips)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(qMax(twips / TwipsPerPixel, b->sizeHint().width()));
    return b;
}

std::shared_ptr<cMaster> currentMaster()
{
    return gControl->Master();
}

// An empty text when no one is current, so comparisons with list keys fail.
QString currentMasterId()
{
    const auto master = currentMaster();
    return master ? master->MasterId() : QString();
}

std::shared_ptr<cPlayer> selectedPlayer()
{
    return OpenTournament().SelPlayer();
}

}

frmPlayerList::frmPlayerList(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMaximizeButtonHint)
{
    setObjectName(QStringLiteral("frmPlayerList"));
    setWindowTitle(QStringLiteral("Player List"));
    setSizeGripEnabled(true);

    m_lstMaster = new cntlMasterList(0, this);
    m_lstMaster->setObjectName(QStringLiteral("lstMaster"));
    // 3975 / 15 = 265 by 5415 / 15 = 361 pixels.
    m_lstMaster->setMinimumSize(3975 / TwipsPerPixel, 5415 / TwipsPerPixel);
    m_lstPlayer = new cntlPlayerList(this);
    m_lstPlayer->setObjectName(QStringLiteral("lstPlayer"));
    m_lstPlayer->setMinimumSize(qMax(3825 / TwipsPerPixel, m_lstPlayer->sizeHint().width()), 5415 / TwipsPerPixel);

    m_cmdAdd = button(this, "cmdAdd", QStringLiteral(">>>"), 855);
    m_cmdMasterView = button(this, "cmdMasterView", QStringLiteral("View"), 855);
    m_cmdMasterNew = button(this, "cmdMasterNew", QStringLiteral("New"), 855);
    m_cmdMasterUpdate = button(this, "cmdMasterUpdate", QStringLiteral("Update"), 855);
    m_cmdMasterDelete = button(this, "cmdMasterDelete", QStringLiteral("Delete"), 855);
    m_cmdMatch = button(this, "cmdMatch", QStringLiteral("Match to BCF Grading List"), 2775);
    m_cmdPlayerView = button(this, "cmdPlayerView", QStringLiteral("View"), 855);
    m_cmdPlayerNew = button(this, "cmdPlayerNew", QStringLiteral("New"), 855);
    m_cmdPlayerUpdate = button(this, "cmdPlayerUpdate", QStringLiteral("Update"), 855);
    m_cmdWithdraw = button(this, "cmdWithdraw", QStringLiteral("Withdraw"), 855);
    m_cmdTPin = button(this, "cmdTPin", QStringLiteral("Allocate Pins"), 1815);
    m_cmdRemove = button(this, "cmdRemove", QStringLiteral("Remove"), 855);
    m_cmdClose = button(this, "cmdClose", QStringLiteral("Close"), 855);

    auto *sbMsg = new QStatusBar(this);
    sbMsg->setObjectName(QStringLiteral("sbMsg"));
    // Only the entrant list reports to the status bar.
    m_lstPlayer->SetStatusBar(sbMsg);

    auto *grid = new QGridLayout;
    grid->addWidget(m_lstMaster, 0, 0);
    grid->addWidget(m_cmdAdd, 0, 1, Qt::AlignVCenter);
    grid->addWidget(m_lstPlayer, 0, 2);
    // Both lists share any extra width; the ">>>" column keeps its own.
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(2, 1);
    grid->setRowStretch(0, 1);

    auto *masterRow = new QHBoxLayout;
    for (QPushButton *b : {m_cmdMasterView, m_cmdMasterNew, m_cmdMasterUpdate, m_cmdMasterDelete})
        masterRow->addWidget(b);
    masterRow->addStretch();
    auto *matchRow = new QHBoxLayout;
    matchRow->addWidget(m_cmdMatch);
    matchRow->addStretch();
    auto *masterButtons = new QVBoxLayout;
    masterButtons->addLayout(masterRow);
    masterButtons->addLayout(matchRow);
    grid->addLayout(masterButtons, 1, 0);

    auto *playerRow = new QHBoxLayout;
    for (QPushButton *b : {m_cmdPlayerView, m_cmdPlayerNew, m_cmdPlayerUpdate, m_cmdWithdraw})
        playerRow->addWidget(b);
    playerRow->addStretch();
    auto *pinRow = new QHBoxLayout;
    pinRow->addWidget(m_cmdTPin);
    pinRow->addWidget(m_cmdRemove);
    pinRow->addWidget(m_cmdClose);
    pinRow->addStretch();
    auto *playerButtons = new QVBoxLayout;
    playerButtons->addLayout(playerRow);
    playerButtons->addLayout(pinRow);
    grid->addLayout(playerButtons, 1, 2);

    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 0);
    outer->addLayout(grid, 1);
    outer->addWidget(sbMsg);

    // The Tab key follows this array, each widget to the next, not the screen layout.
    QWidget *order[] = {m_lstMaster, m_cmdMasterNew, m_cmdMasterUpdate, m_cmdAdd, m_cmdRemove, m_cmdPlayerNew,
                        m_cmdPlayerUpdate, m_cmdWithdraw, m_cmdTPin, m_cmdClose, m_cmdMasterView,
                        m_cmdPlayerView, m_lstPlayer, m_cmdMatch, m_cmdMasterDelete};
    for (size_t i = 1; i < std::size(order); ++i)
        setTabOrder(order[i - 1], order[i]);

    connect(m_lstMaster, &cntlMasterList::RowChange, this, Guarded(this, &frmPlayerList::MasterRowChanged));
    connect(m_lstMaster, &cntlMasterList::DblClick, this, Guarded(this, &frmPlayerList::MasterDoubleClicked));
    connect(m_lstPlayer, &cntlPlayerList::RowChange, this, Guarded(this, &frmPlayerList::PlayerRowChanged));
    connect(m_cmdAdd, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::Add));
    connect(m_cmdMasterView, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::MasterView));
    connect(m_cmdMasterNew, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::MasterNew));
    connect(m_cmdMasterUpdate, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::MasterUpdate));
    connect(m_cmdMasterDelete, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::MasterDelete));
    connect(m_cmdMatch, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::Match));
    connect(m_cmdPlayerView, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::PlayerView));
    connect(m_cmdPlayerNew, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::PlayerNew));
    connect(m_cmdPlayerUpdate, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::PlayerUpdate));
    connect(m_cmdRemove, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::Remove));
    connect(m_cmdWithdraw, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::Withdraw));
    connect(m_cmdTPin, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::AllocatePins));
    // Close goes through reject, so a pending entrant cell is settled first.
    connect(m_cmdClose, &QPushButton::clicked, this, Guarded(this, &frmPlayerList::reject));
}

int frmPlayerList::exec()
{
    Load();
    return QDialog::exec();
}

void frmPlayerList::Load()
{
    const BusyCursor busy;
    m_lstMaster->DisplayList();
    // Reselects the register person who was current before the dialog opened.
    m_lstMaster->SetSelKey(currentMasterId());
    m_lstPlayer->DisplayList();
    // An entrant is selected only when the tournament already holds one.
    if (const auto selected = selectedPlayer())
        m_lstPlayer->SetSelKey(selected->PlayerId());
    RefreshPlayerListButtons();
}

void frmPlayerList::reject()
{
    const BusyCursor busy;
    // A cell that can't be committed is dropped, so closing is never held up.
    if (!m_lstPlayer->CommitPending())
        m_lstPlayer->DiscardPending();
    QDialog::reject();
}

void frmPlayerList::RefreshPlayerListButtons()
{
    // The register buttons act on the current person: only the one whose
    // row is selected, read whole.
    const bool master = !m_lstMaster->SelKey().isEmpty() && m_lstMaster->SelKey() == currentMasterId();
    for (QPushButton *b : {m_cmdMasterView, m_cmdMasterUpdate, m_cmdMasterDelete, m_cmdMatch})
        b->setEnabled(master);
    // ">>>" also needs the collection to accept this person as a new entrant.
    m_cmdAdd->setEnabled(master && OpenTournament().Players()->ValidAddPlayer(currentMasterId()));
    const bool player = !m_lstPlayer->SelKey().isEmpty();
    // The entrant buttons need only a selected row.
    for (QPushButton *b : {m_cmdPlayerView, m_cmdPlayerUpdate, m_cmdRemove, m_cmdWithdraw, m_cmdTPin})
        b->setEnabled(player);
}

void frmPlayerList::RelistRegister()
{
    m_lstMaster->DisplayList();
    m_lstMaster->SetSelKey(currentMasterId());
}

void frmPlayerList::RelistGrid(const QString &playerId)
{
    m_lstPlayer->DisplayList();
    m_lstPlayer->SetSelKey(playerId);
}

// A person whose row can't be read is no current person: the person
// current before never stands in for the row, for ">>>", Match, Update or
// Delete to act on.
void frmPlayerList::MasterRowChanged()
{
    mMaster::MakeSelectedCurrent(m_lstMaster);
    // The buttons follow the new current person, or the lack of one.
    RefreshPlayerListButtons();
}

void frmPlayerList::MasterDoubleClicked()
{
    const QString id = currentMasterId();
    // A double click enters only under the same check that enables ">>>".
    if (!id.isEmpty() && OpenTournament().Players()->ValidAddPlayer(id))
        Add();
}

void frmPlayerList::PlayerRowChanged()
{
    cTournament &open = OpenTournament();
    // The selected key is turned back into the collection's record and made the tournament's
    // selected entrant.
    open.SetSelPlayer(open.Players()->item(m_lstPlayer->SelKey()));
    RefreshPlayerListButtons();
}

// Through the collection's own checks: a person already entered, or one
// no longer in the register, is not entered again.
void frmPlayerList::Add()
{
    const BusyCursor busy;
    const auto master = currentMaster();
    cTournament &open = OpenTournament();
    if (!master)
        return;
    // EnterFromMaster gives no entrant when it refuses, and then the grid is left as it is.
    if (const auto entrant = open.Players()->EnterFromMaster(open.TournId(), *master)) {
        open.SetSelPlayer(entrant);
        RelistGrid(entrant->PlayerId());
    }
    // ">>>" may now be disabled for the person just entered.
    RefreshPlayerListButtons();
}

void frmPlayerList::MasterView()
{
    frmMasterDetails dialog(this);
    dialog.mDisplayMode = 0;
    dialog.mMaster = currentMaster();
    dialog.exec();
}

void frmPlayerList::MasterNew()
{
    frmMasterDetails dialog(this);
    dialog.mDisplayMode = 1;
    dialog.exec();
    const BusyCursor busy;
    // The register is relisted only when a person was saved.
    if (!dialog.mCancel)
        RelistRegister();
    m_lstMaster->SetFocus();
    RefreshPlayerListButtons();
}

void frmPlayerList::MasterUpdate()
{
    frmMasterDetails dialog(this);
    dialog.mDisplayMode = 2;
    dialog.mMaster = currentMaster();
    dialog.exec();
    const BusyCursor busy;
    // A match saved inside the dialog stays saved after its Cancel, and shows.
    if (!dialog.mCancel || dialog.mMatched)
        RelistRegister();
    m_lstMaster->SetFocus();
}

void frmPlayerList::MasterDelete()
{
    const auto master = currentMaster();
    // Stops before the dialog when DeleteRequired turns the person down.
    if (!master || !master->DeleteRequired())
        return;
    frmMasterDetails dialog(this);
    dialog.mDisplayMode = 5;
    dialog.mMaster = master;
    dialog.exec();
    const BusyCursor busy;
    if (!dialog.mCancel) {
        m_lstMaster->DisplayList();
        // The deleted row is gone, so the current person is taken again from whatever row is now
        // selected.
        MasterRowChanged();
    }
    m_lstMaster->SetFocus();
    RefreshPlayerListButtons();
}

void frmPlayerList::Match()
{
    const auto master = currentMaster();
    // The register is relisted only when MatchPlayer reports a match made.
    if (!master || master->MasterId().isEmpty() || !frmBCFMaster::MatchPlayer(master, this))
        return;
    const BusyCursor busy;
    RelistRegister();
}

void frmPlayerList::PlayerView()
{
    frmPlayerDetails dialog(this);
    dialog.mDisplayMode = QStringLiteral("0");
    dialog.mPlayer = selectedPlayer();
    dialog.exec();
    m_lstPlayer->SetFocus();
}

void frmPlayerList::PlayerNew()
{
    frmPlayerDetails dialog(this);
    dialog.mDisplayMode = QStringLiteral("1");
    dialog.exec();
    const BusyCursor busy;
    if (!dialog.mCancel) {
        // The entrant reselected is the tournament's selected player after the dialog.
        const auto added = selectedPlayer();
        RelistGrid(added ? added->PlayerId() : QString());
    }
    RefreshPlayerListButtons();
}

void frmPlayerList::PlayerUpdate()
{
    frmPlayerDetails dialog(this);
    dialog.mDisplayMode = QStringLiteral("2");
    dialog.mPlayer = selectedPlayer();
    dialog.exec();
    const BusyCursor busy;
    // Either way, the register and the grid are both relisted.
    if (!dialog.mCancel || dialog.mMatched) {
        // The edits, or a match, may have gone to the register person too.
        RelistRegister();
        const auto selected = selectedPlayer();
        RelistGrid(selected ? selected->PlayerId() : QString());
    }
    m_lstPlayer->SetFocus();
}

QString frmPlayerList::RemoveQuestion(const QString &name, int games)
{
    const QString ask = QStringLiteral("Do you want to remove ") + name + QStringLiteral(" from the Tournament?");
    // With no games the question stands alone.
    if (games == 0)
        return ask;
    // With 2 games: "X has played 2 games in this Tournament. Removing the player deletes those
    // games, and with it the opponent's result." Then a line break and the question.
    const QString count = games == 1 ? QStringLiteral("1 game") : QString::number(games) + QStringLiteral(" games");
    return name + QStringLiteral(" has played ") + count
        + QStringLiteral(" in this Tournament. Removing the player deletes ")
        + (games == 1 ? QStringLiteral("that game") : QStringLiteral("those games"))
        + QStringLiteral(", and with it the opponent's result.\n") + ask;
}

// Removing takes the entrant's games with it, the opponents' side of them
// too: the organiser is asked first, with the number of games named.
void frmPlayerList::Remove()
{
    cTournament &open = OpenTournament();
    const QString id = m_lstPlayer->SelKey();
    const auto player = open.Players()->Find(id);
    // Nothing happens with no entrants, no record under the key, or when ValidDelete refuses.
    if (open.Players()->Count() == 0 || !player || !player->ValidDelete())
        return;
    // The game count comes from the pairings stored for this entrant.
    if (!AskYesNo(RemoveQuestion(player->DisplayName(false), open.Players()->StoredPairingsOf(id))))
        return;
    const BusyCursor busy;
    open.Players()->Remove(id);
    // The removed entrant must not stay the tournament's selected one.
    if (open.SelPlayer() == player)
        open.SetSelPlayer(nullptr);
    // Relisted with the removed key, which is no longer in the list.
    RelistGrid(id);
    m_lstPlayer->SetFocus();
    RefreshPlayerListButtons();
}

void frmPlayerList::Withdraw()
{
    const auto player = selectedPlayer();
    if (!player)
        return;
    const BusyCursor busy;
    // The flag is flipped in memory first. SaveOrUndo gets the save and the step that puts the old
    // flag back.
    const bool withdrawn = player->Withdrawn();
    player->SetWithdrawn(!withdrawn);
    if (!SaveOrUndo([&] { player->Update(); }, [&] { player->SetWithdrawn(withdrawn); }))
        return;
    RelistGrid(player->PlayerId());
}

void frmPlayerList::AllocatePins()
{
    frmPlayerPins dialog(this);
    // "ListPlayer" is the form name the pins dialog is given.
    dialog.mForm = QStringLiteral("ListPlayer");
    dialog.exec();
    const BusyCursor busy;
    const auto selected = selectedPlayer();
    // Relisted however the pins dialog closed, since its result is not read.
    RelistGrid(selected ? selected->PlayerId() : QString());
    RefreshPlayerListButtons();
}
