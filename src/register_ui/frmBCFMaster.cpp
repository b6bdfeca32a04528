#include "register_ui/frmBCFMaster.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cBCFMaster.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/cntlMasterSummary.h"
#include "ui/SaveOrUndo.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

frmBCFMaster *g_instance = nullptr;

constexpr int TwipsPerPixel = 15;

}

frmBCFMaster &frmBCFMaster::Load(QWidget *owner)
{
    if (!g_instance)
        g_instance = new frmBCFMaster(owner);
    return *g_instance;
}

frmBCFMaster *frmBCFMaster::Instance()
{
    return g_instance;
}

void frmBCFMaster::Unload()
{
    delete g_instance;
}

bool frmBCFMaster::MatchPlayer(const std::shared_ptr<cMaster> &master, QWidget *owner)
{
    frmBCFMaster &form = Load(owner);
    form.mDisplayMode = 8;
    form.mMaster = master;
    form.exec();
    const std::shared_ptr<cBCFMaster> entry = gControl->BCFMaster();
    if (form.mCancel || !entry)
        return false;
    master->UpdateFrom(*entry);
    return true;
}

frmBCFMaster::frmBCFMaster(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmBCFMaster"));
    setWindowTitle(QStringLiteral("Select from BCF Grading List"));
}

cntlMasterList *frmBCFMaster::List()
{
    Build();
    return lstBCF;
}

void frmBCFMaster::setVisible(bool visible)
{
    if (visible)
        Build();
    QDialog::setVisible(visible);
}

void frmBCFMaster::Build()
{
    if (lstBCF)
        return;
    auto *left = new QGroupBox(QStringLiteral("Master details"), this);
    left->setObjectName(QStringLiteral("Frame1"));
    cntlMasterSummary_ = new cntlMasterSummary(left);
    (new QVBoxLayout(left))->addWidget(cntlMasterSummary_);

    auto *right = new QGroupBox(QStringLiteral("BCF Grading List Details"), this);
    right->setObjectName(QStringLiteral("Frame2"));
    lstBCF = new cntlMasterList(4, right);
    lstBCF->setObjectName(QStringLiteral("lstBCF"));
    lstBCF->setMinimumSize(3975 / TwipsPerPixel, 5295 / TwipsPerPixel);
    cntlBCFMasterDetails_ = new cntlBCFMasterDetails(right);
    auto *rightLayout = new QHBoxLayout(right);
    rightLayout->addWidget(lstBCF, 1);
    rightLayout->addWidget(cntlBCFMasterDetails_);

    lblMsg = new QLabel(this);
    lblMsg->setObjectName(QStringLiteral("lblMsg"));
    QFont bold = lblMsg->font();
    bold.setBold(true);
    lblMsg->setFont(bold);
    auto button = [this](const char *name, const QString &caption) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        b->setMinimumWidth(1095 / TwipsPerPixel);
        // No default button: Enter in the search box searches.
        b->setAutoDefault(false);
        return b;
    };
    cmdClear = button("cmdClear", QStringLiteral("Clear"));
    cmdStop = button("cmdStop", QStringLiteral("Stop"));
    cmdMatch = button("cmdMatch", QStringLiteral("OK"));
    cmdNoMatch = button("cmdNoMatch", QStringLiteral("Cancel"));

    auto *frames = new QHBoxLayout;
    frames->addWidget(left);
    frames->addWidget(right, 1);
    auto *bottom = new QHBoxLayout;
    bottom->addWidget(lblMsg, 1);
    for (QPushButton *b : {cmdClear, cmdStop, cmdMatch, cmdNoMatch})
        bottom->addWidget(b);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(frames, 1);
    layout->addLayout(bottom);

    setTabOrder(lstBCF, cmdClear);
    setTabOrder(cmdClear, cmdStop);
    setTabOrder(cmdStop, cmdMatch);
    setTabOrder(cmdMatch, cmdNoMatch);

    connect(lstBCF, &cntlMasterList::RowChange, this, Guarded(this, &frmBCFMaster::lstBCF_RowChange));
    connect(cmdMatch, &QPushButton::clicked, this, &frmBCFMaster::cmdMatch_Click);
    connect(cmdClear, &QPushButton::clicked, this, &frmBCFMaster::cmdClear_Click);
    connect(cmdNoMatch, &QPushButton::clicked, this, &frmBCFMaster::cmdNoMatch_Click);
    connect(cmdStop, &QPushButton::clicked, this, &frmBCFMaster::cmdStop_Click);
}

frmBCFMaster::~frmBCFMaster()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void frmBCFMaster::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    ShowingFailure([this] { Activate(); });
}

void frmBCFMaster::Activate()
{
    BusyCursor busy;
    Build();
    mStop = false;
    // Whatever the last showing held is no entry for this player, even when
    // a read below fails before the row change.
    HoldNoEntry();
    const std::shared_ptr<cMaster> player = mDisplayMode == 9 ? gControl->Master() : mMaster;
    if (!player)
        return;
    cntlMasterSummary_->SetMaster(player);
    cntlMasterSummary_->Display();
    lblMsg->setText(QStringLiteral("Select the matching player from the BCF Master List."));

    const bool coded = !player->BCFCode().isEmpty();
    if (mDisplayMode == 8) {
        cmdStop->hide();
        cmdClear->setVisible(coded);
        cmdMatch->setText(QStringLiteral("Match"));
        cmdMatch->show();
        cmdNoMatch->setText(QStringLiteral("Close"));
        cmdNoMatch->show();
    } else if (mDisplayMode == 9) {
        cmdStop->show();
        cmdClear->hide();
        cmdMatch->setText(QStringLiteral("Match"));
        cmdNoMatch->setText(QStringLiteral("Next >>>"));
        cmdMatch->setVisible(!coded);
        cmdNoMatch->setVisible(!coded);
    }

    // The player's own row can only be selected once the name search has
    // filled the list.
    lstBCF->SetSelSearch(player->DisplayName(false));
    lstBCF->SetDisplayType(4);
    lstBCF->DisplayList();
    if (coded)
        lstBCF->SetSelKey(player->BCFCode());
    // The list reports row changes only while it shows; a hidden showing
    // (the batch) relies on the entry being loaded here.
    lstBCF_RowChange();
}

// While the selected entry is read the dialog holds none: a read that
// fails leaves Match off and the panel empty, never the entry held before
// for Match to store on the player shown. Match comes back only with an
// entry read whole and shown.
void frmBCFMaster::lstBCF_RowChange()
{
    BusyCursor busy;
    HoldNoEntry();
    auto entry = std::make_shared<cBCFMaster>();
    entry->Load(lstBCF->SelKey());
    cntlBCFMasterDetails_->SetBCFMaster(entry);
    cntlBCFMasterDetails_->Display();
    gControl->SetBCFMaster(entry);
    // Match with no row selected would take an empty entry.
    cmdMatch->setEnabled(!entry->BCFCode().isEmpty());
}

void frmBCFMaster::HoldNoEntry()
{
    gControl->SetBCFMaster(nullptr);
    cmdMatch->setEnabled(false);
    cntlBCFMasterDetails_->SetBCFMaster(nullptr);
    cntlBCFMasterDetails_->Display();
}

void frmBCFMaster::cmdMatch_Click()
{
    const std::shared_ptr<cBCFMaster> entry = gControl->BCFMaster();
    if (!entry || entry->BCFCode().isEmpty())
        return;
    BusyCursor busy;
    mCancel = false;
    accept();
}

void frmBCFMaster::cmdClear_Click()
{
    BusyCursor busy;
    mCancel = false;
    auto empty = std::make_shared<cBCFMaster>();
    gControl->SetBCFMaster(empty);
    accept();
}

void frmBCFMaster::cmdNoMatch_Click()
{
    BusyCursor busy;
    mCancel = true;
    lstBCF->SetFocus();
    QDialog::reject();
}

void frmBCFMaster::cmdStop_Click()
{
    mStop = true;
    QDialog::reject();
}

// The batch has no cancel button: a stray Esc must not end it unseen, with
// the players after this one never refreshed. Stop ends it.
void frmBCFMaster::keyPressEvent(QKeyEvent *event)
{
    if (mDisplayMode == 9 && event->matches(QKeySequence::Cancel)) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

// The close box, and Esc for one player: nothing is taken; in the batch the
// close box ends it.
void frmBCFMaster::reject()
{
    mCancel = true;
    if (mDisplayMode == 9)
        mStop = true;
    QDialog::reject();
}
