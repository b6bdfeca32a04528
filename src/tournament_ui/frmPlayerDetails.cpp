#include "tournament_ui/frmPlayerDetails.h"

#include "common/BusyCursor.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cTournament.h"
#include "register_ui/frmMasterDetails.h"
#include "tournament_ui/cntlPlayerDetails.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

const QString frmPlayerDetails::DeleteWarning =
    QStringLiteral("Check that this is the player you want to delete and then click on the 'Delete' button");

frmPlayerDetails::frmPlayerDetails(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmPlayerDetails"));
    setWindowTitle(QStringLiteral("Player Details"));

    m_panel = new cntlPlayerDetails(this);
    auto *lblGarvick = new QLabel(this);
    lblGarvick->setObjectName(QStringLiteral("lblGarvick"));
    lblGarvick->hide();

    m_cmdMaster = new QPushButton(QStringLiteral("View Master"), this);
    m_cmdMaster->setObjectName(QStringLiteral("cmdMaster"));
    m_cmdMaster->setAutoDefault(false);
    m_cmdMaster->hide();
    m_lblWarning = new QLabel(this);
    m_lblWarning->setObjectName(QStringLiteral("lblWarning"));
    m_lblWarning->setWordWrap(true);
    m_lblWarning->setStyleSheet(QStringLiteral("color: red;"));
    m_lblWarning->hide();
    m_cmdOk = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    cntlDetailPanel::LetThrough(m_cmdCancel);
    for (QPushButton *b : {m_cmdOk, m_cmdCancel})
        b->setMinimumWidth(1095 / 15);

    auto *sbMsg = new QStatusBar(this);
    sbMsg->setObjectName(QStringLiteral("sbMsg"));
    sbMsg->setSizeGripEnabled(false);
    m_helpPanel = new QLabel(sbMsg);
    m_helpPanel->setObjectName(QStringLiteral("sbMsgPanel1"));
    sbMsg->addWidget(m_helpPanel, 1);

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_cmdMaster);
    buttons->addWidget(m_lblWarning, 1);
    buttons->addStretch();
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(8, 8, 8, 0);
    outer->addWidget(m_panel, 1);
    outer->addLayout(buttons);
    outer->addWidget(sbMsg);

    m_cmdOk->installEventFilter(this);
    m_cmdCancel->installEventFilter(this);
    connect(m_cmdOk, &QPushButton::clicked, this, &frmPlayerDetails::OkClicked);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmPlayerDetails::reject);
    connect(m_cmdMaster, &QPushButton::clicked, this, &frmPlayerDetails::ViewMasterClicked);
}

int frmPlayerDetails::exec()
{
    Load();
    return QDialog::exec();
}

void frmPlayerDetails::Load()
{
    const BusyCursor busy;
    const int mode = static_cast<int>(Basic::Val(mDisplayMode));
    m_panel->SetDisplayMode(mode);
    m_panel->SetStatusBar(m_helpPanel);
    if (mode == 1) {
        auto fresh = std::make_shared<cPlayer>();
        fresh->SetTournId(OpenTournament().TournId());
        m_panel->SetPlayer(fresh);
    } else {
        m_panel->SetPlayer(mPlayer);
    }
    if (mode == 5) {
        m_lblWarning->setText(DeleteWarning);
        m_lblWarning->show();
        m_cmdOk->setText(QStringLiteral("Delete"));
    } else if (mode == 0) {
        m_cmdOk->hide();
        m_cmdCancel->setText(QStringLiteral("Close"));
        m_cmdCancel->setDefault(true);
    }
    m_panel->Display();
    m_cmdMaster->setVisible(!m_panel->Player()->MasterId().isEmpty());
    adjustSize();
}

void frmPlayerDetails::OkClicked()
{
    if (!m_panel->Valid())
        return;
    // The question about the register person shows over this dialog.
    m_panel->Update();
    mCancel = false;
    QDialog::accept();
}

void frmPlayerDetails::reject()
{
    mCancel = true;
    QDialog::reject();
}

void frmPlayerDetails::ViewMasterClicked()
{
    frmMasterDetails dialog(this);
    dialog.mDisplayMode = 0;
    {
        const BusyCursor busy;
        auto master = std::make_shared<cMaster>();
        master->Load(m_panel->Player()->MasterId());
        dialog.mMaster = master;
    }
    dialog.exec();
}

bool frmPlayerDetails::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusIn && (watched == m_cmdOk || watched == m_cmdCancel))
        m_helpPanel->clear();
    return QDialog::eventFilter(watched, event);
}
