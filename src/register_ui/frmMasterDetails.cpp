/*
 * Wraps a cntlMasterDetails panel in a dialog with a message line, OK, Cancel and a status bar.
 * exec first calls Load, which sets the panel for mDisplayMode and hands it a record: mMaster, or
 * a new empty cMaster for mode 1. OK saves through the panel and makes the panel's record the
 * current master of gControl. Cancel in edit mode reloads the caller's record from what is stored.
 */
#include "register_ui/frmMasterDetails.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterDetails.h"
#include "ui/DetailDialog.h"
#include "ui/SaveOrUndo.h"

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
    m_lblMsg = DetailDialog::MakeMessageLine(this);
    m_lblMsg->hide();
    const DetailDialog::Buttons okCancel = DetailDialog::MakeOkCancel(this);
    m_cmdOk = okCancel.ok;
    m_cmdCancel = okCancel.cancel;
    QLabel *helpPanel = nullptr;
    m_sbMsg = DetailDialog::MakeStatusBar(this, &helpPanel, QString());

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

    DetailDialog::ClearHelpOnFocus({m_cmdOk, m_cmdCancel}, helpPanel);
    connect(m_cmdOk, &QPushButton::clicked, this, Guarded(this, &frmMasterDetails::Ok));
    connect(m_cmdCancel, &QPushButton::clicked, this, Guarded(this, &frmMasterDetails::reject));
    // Set whenever the panel signals a match and never cleared, so it survives a later Cancel.
    connect(m_panel, &cntlMasterDetails::Matched, this, [this] { mMatched = true; });
}

int frmMasterDetails::exec()
{
    // Load runs here and not in the constructor, because callers set mDisplayMode and mMaster
    // after construction.
    Load();
    return QDialog::exec();
}

void frmMasterDetails::Load()
{
    BusyCursor busy;
    m_panel->SetDisplayMode(mDisplayMode);
    m_panel->SetStatusBar(m_sbMsg);
    DetailDialog::ApplyMode(mDisplayMode, {m_cmdOk, m_cmdCancel}, m_lblMsg,
                            QStringLiteral("Check that this is the player you want to delete."));
    switch (mDisplayMode) {
    case 0:
        m_panel->SetMaster(mMaster);
        break;
    case 1:
        m_panel->SetMaster(std::make_shared<cMaster>());
        break;
    case 2:
        m_panel->SetMaster(mMaster);
        break;
    case 5:
        m_panel->SetMaster(mMaster);
        break;
    default:
        // Any other mode leaves the panel empty and not displayed.
        return;
    }
    m_panel->Display();
}

void frmMasterDetails::Ok()
{
    // An invalid entry keeps the dialog open.
    if (!m_panel->Valid())
        return;
    BusyCursor busy;
    // A save that fails is shown over the dialog, which stays.
    m_panel->Update();
    // Callers read the saved player from gControl, not from the dialog.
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
        // Copied so that Load is not handed a reference into the record it is overwriting.
        const QString id = mMaster->MasterId();
        ShowingFailure([&] { mMaster->Load(id); });
    }
    QDialog::reject();
}
