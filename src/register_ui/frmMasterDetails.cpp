#include "register_ui/frmMasterDetails.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterDetails.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStatusBar>
#include <QVBoxLayout>

frmMasterDetails::frmMasterDetails(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("frmMasterDetails"));
    setWindowTitle(QStringLiteral("Master Details"));

    m_panel = new cntlMasterDetails(this);
    m_lblMsg = new QLabel(this);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont bold = m_lblMsg->font();
    bold.setBold(true);
    m_lblMsg->setFont(bold);
    m_lblMsg->hide();
    m_cmdOk = new QPushButton(QStringLiteral("OK"), this);
    m_cmdOk->setObjectName(QStringLiteral("cmdOk"));
    m_cmdOk->setDefault(true);
    m_cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    m_cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    m_cmdCancel->setAutoDefault(false);
    // Leaving never holds the user in a dialog they are leaving.
    cntlDetailPanel::LetThrough(m_cmdCancel);
    m_sbMsg = new QStatusBar(this);
    m_sbMsg->setObjectName(QStringLiteral("sbMsg"));
    m_sbMsg->setSizeGripEnabled(false);
    auto *helpPanel = new QLabel(m_sbMsg);
    m_sbMsg->addWidget(helpPanel, 1);

    for (QPushButton *b : {m_cmdOk, m_cmdCancel}) {
        b->setMinimumWidth(1095 / 15);
        b->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_lblMsg, 1);
    buttons->addStretch(1);
    buttons->addWidget(m_cmdOk);
    buttons->addWidget(m_cmdCancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(m_panel, 1);
    layout->addLayout(buttons);
    layout->addWidget(m_sbMsg);

    // OK and Cancel have no help, so their focus empties the help panel.
    connect(m_cmdOk, &QPushButton::clicked, this, &frmMasterDetails::Ok);
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmMasterDetails::reject);
    connect(qApp, &QApplication::focusChanged, this, [this, helpPanel](QWidget *, QWidget *now) {
        if (now == m_cmdOk || now == m_cmdCancel)
            helpPanel->clear();
    });
}

int frmMasterDetails::exec()
{
    Load();
    return QDialog::exec();
}

void frmMasterDetails::Load()
{
    BusyCursor busy;
    m_panel->SetDisplayMode(mDisplayMode);
    m_panel->SetStatusBar(m_sbMsg);
    switch (mDisplayMode) {
    case 0:
        m_cmdOk->hide();
        m_cmdCancel->setText(QStringLiteral("Close"));
        m_cmdCancel->setDefault(true);
        m_panel->SetMaster(mMaster);
        break;
    case 1:
        m_panel->SetMaster(std::make_shared<cMaster>());
        break;
    case 2:
        m_panel->SetMaster(mMaster);
        break;
    case 5:
        m_lblMsg->setText(QStringLiteral("Check that this is the player you want to delete."));
        m_lblMsg->show();
        m_cmdOk->setText(QStringLiteral("Delete"));
        m_panel->SetMaster(mMaster);
        break;
    default:
        return;
    }
    m_panel->Display();
}

void frmMasterDetails::Ok()
{
    if (!m_panel->Valid())
        return;
    BusyCursor busy;
    hide();
    m_panel->Update();
    gControl->SetMaster(m_panel->Master());
    mCancel = false;
    accept();
}

void frmMasterDetails::reject()
{
    BusyCursor busy;
    mCancel = true;
    // Leaving the date of birth wrote it into the caller's record: the
    // record goes back to what is stored, so nothing cancelled is saved
    // later with it.
    if (mMaster && !mMaster->MasterId().isEmpty() && mDisplayMode == 2) {
        const QString id = mMaster->MasterId();
        mMaster->Load(id);
    }
    QDialog::reject();
}
