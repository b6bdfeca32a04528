#include "tournament_ui/frmTournamentDetails.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "tournament_ui/cntlTournament.h"

#include <QEvent>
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
    m_lblMsg = new QLabel(this);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont bold = m_lblMsg->font();
    bold.setBold(true);
    m_lblMsg->setFont(bold);
    m_cmdOk = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    cntlDetailPanel::LetThrough(m_cmdCancel);
    m_sbMsg = new QStatusBar(this);
    m_sbMsg->setObjectName(QStringLiteral("sbMsg"));
    m_sbMsg->setSizeGripEnabled(false);
    auto *help = new QLabel(m_sbMsg);
    help->setObjectName(QStringLiteral("sbMsgPanel1"));
    m_sbMsg->addWidget(help, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblMsg, 1);
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_panel);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(8, 0, 8, 0);
    bottom->addLayout(buttons);
    layout->addLayout(bottom);
    layout->addWidget(m_sbMsg);
    layout->setSizeConstraint(QLayout::SetFixedSize);

    // The buttons have no help: their focus empties the help panel.
    for (QPushButton *b : {m_cmdOk, m_cmdCancel})
        b->installEventFilter(this);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmTournamentDetails::OkClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmTournamentDetails::reject);
}

bool frmTournamentDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && m_panel->StatusBar())
        m_sbMsg->findChild<QLabel *>(QStringLiteral("sbMsgPanel1"))->clear();
    return QDialog::eventFilter(watched, event);
}

int frmTournamentDetails::exec()
{
    Load();
    return QDialog::exec();
}

void frmTournamentDetails::Load()
{
    const BusyCursor busy;
    m_panel->SetDisplayMode(mDisplayMode);
    m_panel->SetStatusBar(m_sbMsg);
    const std::shared_ptr<cTournament> open = gControl->Tournament();
    std::shared_ptr<cTournament> record;
    switch (mDisplayMode) {
    case 0:
        record = open;
        m_cmdOk->hide();
        m_cmdCancel->setText(QStringLiteral("Close"));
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
        record->Load(open ? open->TournId() : QString());
        record->SetTitle(QStringLiteral("Copy of ") + record->Title());
        break;
    case 5:
        record = open;
        m_lblMsg->setText(QStringLiteral("Check that this is the tournament you want to delete."));
        m_cmdOk->setText(QStringLiteral("Delete"));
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
    if (!m_panel->Tournament() || !m_panel->Valid()) {
        mCancel = true;
        return;
    }
    {
        const BusyCursor busy;
        hide();
        try {
            m_panel->Update();
            if (mDisplayMode == 5) {
                gControl->SetTournament(nullptr);
            } else {
                const std::shared_ptr<cTournament> result = m_panel->Tournament();
                gControl->SetTournament(result);
                result->Players()->RecalcAll(int(Basic::Val(result->Rounds())));
            }
        } catch (const AppError &e) {
            // Nothing is confirmed: the user sees why and may try again or
            // cancel.
            show();
            MsgBox(e.numberAndText(), PromptIcon::Critical);
            mCancel = true;
            return;
        }
    }
    mCancel = false;
    done(QDialog::Accepted);
}

void frmTournamentDetails::reject()
{
    const BusyCursor busy;
    mCancel = true;
    QDialog::reject();
}
