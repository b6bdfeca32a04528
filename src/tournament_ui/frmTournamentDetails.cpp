/*
 * Shows the tournament panel in a fixed-size modal dialog that is driven by mDisplayMode. exec
 * first runs Load, which picks the record the panel shows and lets DetailDialog set the buttons
 * for the mode. OK checks the panel, writes it back with Update and makes the result gControl's
 * open tournament, or clears it in mode 5. mCancel becomes false only when OK completes.
 */
#include "tournament_ui/frmTournamentDetails.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Basic.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "tournament_ui/cntlTournament.h"
#include "ui/DetailDialog.h"
#include "ui/SaveOrUndo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frmTournamentDetails::frmTournamentDetails(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint
                          | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmTournamentDetails"));
    setWindowTitle(QStringLiteral("Tournament Details"));

    m_panel = new cntlTournament(this);
    m_lblMsg = DetailDialog::MakeMessageLine(this);
    const DetailDialog::Buttons okCancel = DetailDialog::MakeOkCancel(this);
    m_cmdOk = okCancel.ok;
    m_cmdCancel = okCancel.cancel;
    QLabel *help = nullptr;
    m_sbMsg = DetailDialog::MakeStatusBar(this, &help, QStringLiteral("sbMsgPanel1"));

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblMsg, 1);
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    // The panel runs to the dialog's edges, and only the button row gets 8-pixel side margins.
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    layout->addWidget(m_sbMsg);
    // With the fixed-size hint, the window takes the layout's size hint and cannot be resized.
    layout->setSizeConstraint(QLayout::SetFixedSize);

    DetailDialog::ClearHelpOnFocus({m_cmdOk, m_cmdCancel}, help);
    connect(m_cmdOk, &QPushButton::clicked, this, Guarded(this, &frmTournamentDetails::OkClicked));
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmTournamentDetails::reject);
}

int frmTournamentDetails::exec()
{
    // Load runs here rather than in the constructor, so it uses the mode the caller sets after
    // constructing the dialog.
    Load();
    return QDialog::exec();
}

void frmTournamentDetails::Load()
{
    const BusyCursor busy;
    m_panel->SetDisplayMode(mDisplayMode);
    m_panel->SetStatusBar(m_sbMsg);
    // Viewing, Enter does not close this dialog: Close is not the default.
    DetailDialog::ApplyMode(mDisplayMode, {m_cmdOk, m_cmdCancel}, m_lblMsg,
                            QStringLiteral("Check that this is the tournament you want to delete."), false);
    const std::shared_ptr<cTournament> open = gControl->Tournament();
    std::shared_ptr<cTournament> record;
    // Modes 0, 2 and 5 show the open tournament object itself. Any mode not listed leaves record
    // null, and the panel is then neither given a tournament nor redisplayed.
    switch (mDisplayMode) {
    case 0:
        record = open;
        break;
    case 1:
        record = std::make_shared<cTournament>();
        record->Clear();
        break;
    case 2:
        record = open;
        break;
    case 3:
        // The copy starts from the stored row alone: no entrants, no
        // pairing rows.
        record = std::make_shared<cTournament>();
        // With no open tournament, the load is asked for an empty id.
        record->Load(open ? open->TournId() : QString());
        record->SetTitle(QStringLiteral("Copy of ") + record->Title());
        break;
    case 5:
        record = open;
        break;
    default:
        break;
    }
    if (record) {
        m_panel->SetTournament(record);
        m_panel->Display();
    }
}

void frmTournamentDetails::OkClicked()
{
    // A failed check sets mCancel but returns without done, so the dialog stays open for a
    // correction or a cancel.
    if (!m_panel->Tournament() || !m_panel->Valid()) {
        mCancel = true;
        return;
    }
    {
        const BusyCursor busy;
        // Nothing is confirmed until the work is done: a failure is shown
        // over the dialog, which stays for another try or a cancel.
        m_panel->Update();
        // Delete leaves no tournament open. Every other mode makes the panel's record the open one
        // and recalculates its players over its round count, read as a number.
        if (mDisplayMode == 5) {
            gControl->SetTournament(nullptr);
        } else {
            const std::shared_ptr<cTournament> result = m_panel->Tournament();
            gControl->SetTournament(result);
            result->Players()->RecalcAll(int(Basic::Val(result->Rounds())));
        }
    }
    mCancel = false;
    done(QDialog::Accepted);
}

void frmTournamentDetails::reject()
{
    const BusyCursor busy;
    // Cancel, Esc and the close box all end here, so each of them reports mCancel as true.
    mCancel = true;
    QDialog::reject();
}
