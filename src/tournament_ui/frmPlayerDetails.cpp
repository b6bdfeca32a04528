/*
 * Wraps the player details panel in a dialog with OK, Cancel and a hidden View Master button. exec
 * first runs Load, which gives the panel its mode (from the text mDisplayMode) and its record,
 * then lets DetailDialog::ApplyMode set the buttons and the delete warning. A new entrant gets a
 * fresh cPlayer tied to the open tournament. OK closes only after the panel's Valid passes and its
 * Update has run. The panel's Matched signal sets mMatched whichever way the dialog closes.
 */
#include "tournament_ui/frmPlayerDetails.h"

#include "common/BusyCursor.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cTournament.h"
#include "register_ui/frmMasterDetails.h"
#include "tournament_ui/cntlPlayerDetails.h"
#include "ui/DetailDialog.h"
#include "ui/SaveOrUndo.h"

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
    // Not made the default button when it takes the focus.
    m_cmdMaster->setAutoDefault(false);
    m_cmdMaster->hide();
    m_lblWarning = new QLabel(this);
    m_lblWarning->setObjectName(QStringLiteral("lblWarning"));
    m_lblWarning->setWordWrap(true);
    m_lblWarning->setStyleSheet(QStringLiteral("color: red;"));
    m_lblWarning->hide();
    const DetailDialog::Buttons okCancel = DetailDialog::MakeOkCancel(this);
    m_cmdOk = okCancel.ok;
    m_cmdCancel = okCancel.cancel;
    QStatusBar *sbMsg = DetailDialog::MakeStatusBar(this, &m_helpPanel, QStringLiteral("sbMsgPanel1"));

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

    DetailDialog::ClearHelpOnFocus({m_cmdOk, m_cmdCancel}, m_helpPanel);
    connect(m_cmdOk, &QPushButton::clicked, this, Guarded(this, &frmPlayerDetails::OkClicked));
    connect(m_cmdCancel, &QPushButton::clicked, this, &frmPlayerDetails::reject);
    connect(m_cmdMaster, &QPushButton::clicked, this, Guarded(this, &frmPlayerDetails::ViewMasterClicked));
    connect(m_panel, &cntlPlayerDetails::Matched, this, [this] { mMatched = true; });
}

int frmPlayerDetails::exec()
{
    Load();
    return QDialog::exec();
}

void frmPlayerDetails::Load()
{
    const BusyCursor busy;
    // The text mode is read as a number, e.g. "2" gives 2.
    const int mode = static_cast<int>(Basic::Val(mDisplayMode));
    m_panel->SetDisplayMode(mode);
    m_panel->SetStatusBar(m_helpPanel);
    if (mode == 1) {
        // A new record is made at each load and tied to the open tournament before the panel shows
        // it.
        auto fresh = std::make_shared<cPlayer>();
        fresh->SetTournId(OpenTournament().TournId());
        m_panel->SetPlayer(fresh);
    } else {
        m_panel->SetPlayer(mPlayer);
    }
    DetailDialog::ApplyMode(mode, {m_cmdOk, m_cmdCancel}, m_lblWarning, DeleteWarning);
    m_panel->Display();
    // Shown only when the record has a master id to load.
    m_cmdMaster->setVisible(!m_panel->Player()->MasterId().isEmpty());
    adjustSize();
}

void frmPlayerDetails::OkClicked()
{
    // A refused form leaves the dialog open on the same record.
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
    // The register person is shown read-only, loaded by the entrant's master id. The busy cursor
    // ends before the modal dialog opens.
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
