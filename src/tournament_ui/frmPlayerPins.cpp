/*
 * Builds the pin allocation dialog and runs its commands on the open tournament's entrant
 * collection. Allocate calls one of four pin orderings, chosen by the radio buttons; Clear removes
 * the pins; Validate shows the collection's report in the notes window. After Allocate or Clear,
 * RefreshLists refills the player list of any open window it finds by object name and selects the
 * open tournament's selected entrant again. The tournament view's list is always refilled; the
 * player list window's grid is refilled only when mForm is "ListPlayer". Closing goes through
 * reject, which sets mCancel.
 */
#include "tournament_ui/frmPlayerPins.h"

#include "common/BusyCursor.h"
#include "common/Notes.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "tournament_ui/cntlPlayerList.h"
#include "ui/SaveOrUndo.h"
#include "ui/cntlDataList.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QVBoxLayout>

const QString frmPlayerPins::ValidateTitle = QStringLiteral("Validate Pin numbers for Tournament");
const QString frmPlayerPins::AllCorrect = QStringLiteral("All Pin numbers correctly allocated");

namespace {

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // The dialog has no default button: Enter presses the focused one only.
    b->setAutoDefault(false);
    // The minimum width is given in twips and divided by 15 per pixel: 1095 / 15 = 73 pixels.
    b->setMinimumWidth(1095 / 15);
    return b;
}

QRadioButton *option(QWidget *parent, const char *name, const QString &caption)
{
    auto *o = new QRadioButton(caption, parent);
    o->setObjectName(QLatin1String(name));
    return o;
}

// A window's list, found by the names the windows give their controls.
template <class List>
List *listOf(const QString &windowName)
{
    // Each top-level window is checked by its own name and then searched for a descendant with
    // that name. This finds both a dialog that is its own window and a view inside the main
    // window. The first list of the requested type named lstPlayer inside it is returned.
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QWidget *window = top->objectName() == windowName ? top : top->findChild<QWidget *>(windowName);
        if (window)
            if (auto *list = window->findChild<List *>(QStringLiteral("lstPlayer")))
                return list;
    }
    // No window or no matching list is found; the caller then skips that refresh.
    return nullptr;
}

}

frmPlayerPins::frmPlayerPins(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmPlayerPins"));
    setWindowTitle(QStringLiteral("Allocate Pin Numbers"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);
    m_optGrade = option(frame, "optGrade", QStringLiteral("By Grade"));
    m_optName = option(frame, "optName", QStringLiteral("By Surname, Forename"));
    m_optOrder = option(frame, "optOrder", QStringLiteral("In the order the players were added to the tournament"));
    m_optRandom = option(frame, "optRandom", QStringLiteral("In Random order"));
    // The four options share one frame and are auto-exclusive, so starting with By Grade checked
    // means exactly one stays checked and ApplyClicked always takes a branch.
    m_optGrade->setChecked(true);
    auto *options = new QVBoxLayout(frame);
    for (QRadioButton *o : {m_optGrade, m_optName, m_optOrder, m_optRandom})
        options->addWidget(o);

    auto *cmdClear = button(this, "cmdClear", QStringLiteral("Clear"));
    auto *cmdApply = button(this, "cmdApply", QStringLiteral("Allocate"));
    auto *cmdValidate = button(this, "cmdValidate", QStringLiteral("Validate"));
    auto *cmdClose = button(this, "cmdClose", QStringLiteral("Close"));
    auto *buttons = new QVBoxLayout;
    for (QPushButton *b : {cmdClear, cmdApply, cmdValidate, cmdClose})
        buttons->addWidget(b);
    buttons->addStretch();

    auto *sbMsg = new QStatusBar(this);
    sbMsg->setObjectName(QStringLiteral("sbMsg"));
    sbMsg->setSizeGripEnabled(false);

    auto *body = new QHBoxLayout;
    body->addWidget(frame, 1);
    body->addLayout(buttons);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 0);
    outer->addLayout(body);
    outer->addWidget(sbMsg);

    setTabOrder(m_optGrade, m_optName);
    setTabOrder(m_optName, m_optOrder);
    setTabOrder(m_optOrder, m_optRandom);
    setTabOrder(m_optRandom, cmdClear);
    setTabOrder(cmdClear, cmdApply);
    setTabOrder(cmdApply, cmdValidate);
    setTabOrder(cmdValidate, cmdClose);
    m_optGrade->setFocus();

    connect(cmdApply, &QPushButton::clicked, this, Guarded(this, &frmPlayerPins::ApplyClicked));
    connect(cmdClear, &QPushButton::clicked, this, Guarded(this, &frmPlayerPins::ClearClicked));
    connect(cmdValidate, &QPushButton::clicked, this, Guarded(this, &frmPlayerPins::ValidateClicked));
    // Close goes straight to reject, the same path that Esc and the close box take, so all three
    // set mCancel.
    connect(cmdClose, &QPushButton::clicked, this, &frmPlayerPins::reject);
}

void frmPlayerPins::ApplyClicked()
{
    const BusyCursor busy;
    cPlayers &players = *OpenTournament().Players();
    if (m_optGrade->isChecked())
        players.PinsByGrade();
    else if (m_optName->isChecked())
        players.PinsByName();
    else if (m_optOrder->isChecked())
        players.PinsByOrder();
    else if (m_optRandom->isChecked())
        players.PinsByRandom();
    // The pins show in the lists, so the lists are refilled after every allocation.
    RefreshLists();
}

void frmPlayerPins::ClearClicked()
{
    const BusyCursor busy;
    OpenTournament().Players()->PinsClear();
    RefreshLists();
}

// The report is shown over this dialog, which stays modal: while it is open
// the tournament can't be closed or replaced under it.
void frmPlayerPins::ValidateClicked()
{
    QString report;
    {
        // The busy cursor lasts only for the check; its block ends before the notes window opens.
        const BusyCursor busy;
        report = OpenTournament().Players()->PinsValidate();
        // An empty report means no fault was found, so the fixed AllCorrect text is shown instead.
        if (report.isEmpty())
            report = AllCorrect;
    }
    notes().ShowNotes(ValidateTitle, report);
}

void frmPlayerPins::reject()
{
    const BusyCursor busy;
    mCancel = true;
    QDialog::reject();
}

void frmPlayerPins::RefreshLists()
{
    // The selected entrant is read before any refill and then put back by player id, so the same
    // entrant stays highlighted when there was one.
    const std::shared_ptr<cPlayer> selected = OpenTournament().SelPlayer();
    if (auto *list = listOf<cntlDataList>(QStringLiteral("frmTournament"))) {
        list->DisplayList();
        if (selected)
            list->SetSelKey(selected->PlayerId());
    }
    // The player list window's grid is refreshed only when that window opened this dialog; when
    // opened from the tournament view, only the tournament view's list is refilled.
    if (mForm == QLatin1String("ListPlayer"))
        if (auto *grid = listOf<cntlPlayerList>(QStringLiteral("frmPlayerList"))) {
            grid->DisplayList();
            if (selected)
                grid->SetSelKey(selected->PlayerId());
        }
}
