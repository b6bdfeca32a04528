#include "register_ui/frmMaster.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterDetails.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/cntlMasterrHistory.h"
#include "register_ui/frmBCFMaster.h"
#include "register_ui/frmMasterDetails.h"
#include "platform/Prompt.h"
#include "register_ui/mMaster.h"
#include "shell/frmMain.h"
#include "shell/mMain.h"

#include <QApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

frmMaster *g_instance = nullptr;
constexpr int TwipsPerPixel = 15;

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(855 / TwipsPerPixel);
    return b;
}

}

frmMaster *frmMaster::Instance()
{
    return g_instance;
}

frmMaster *frmMaster::Get()
{
    if (!g_instance) {
        frmMain *main = frmMain::Instance();
        if (!main)
            return nullptr;
        auto *frm = new frmMaster(main->Views());
        main->Views()->addWidget(frm);
        frm->Load();
    }
    return g_instance;
}

frmMaster::frmMaster(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("frmMaster"));
    g_instance = this;

    m_lstMaster = new cntlMasterList(0, this);
    m_lstMaster->setObjectName(QStringLiteral("lstMaster"));
    m_lstMaster->setMinimumWidth(qMax(3950 / TwipsPerPixel, m_lstMaster->minimumSizeHint().width()));
    cmdNew = button(this, "cmdNew", QStringLiteral("New"));
    cmdUpdate = button(this, "cmdUpdate", QStringLiteral("Update"));
    cmdDelete = button(this, "cmdDelete", QStringLiteral("Delete"));
    cmdView = button(this, "cmdView", QStringLiteral("View"));
    cmdView->hide();
    cmdMatch = button(this, "cmdMatch", QStringLiteral("Match to BCF Grading List"));

    m_tbMaster = new QTabWidget(this);
    m_tbMaster->setObjectName(QStringLiteral("tbMaster"));
    auto *detailsTab = new QWidget;
    m_details = new cntlMasterDetails(detailsTab);
    m_details->SetDisplayMode(0);
    // Stored on the tab but never used.
    auto *txtMbrId = new QLineEdit(detailsTab);
    txtMbrId->setObjectName(QStringLiteral("txtMbrId"));
    txtMbrId->hide();
    auto *detailsLayout = new QVBoxLayout(detailsTab);
    detailsLayout->addWidget(m_details);
    auto *historyTab = new QWidget;
    m_history = new cntlMasterrHistory(historyTab);
    m_history->setObjectName(QStringLiteral("cntlPlayerHist"));
    auto *historyLayout = new QVBoxLayout(historyTab);
    historyLayout->addWidget(m_history);
    m_tbMaster->addTab(detailsTab, QStringLiteral("Details"));
    m_tbMaster->addTab(historyTab, QStringLiteral("History"));

    auto *editButtons = new QHBoxLayout;
    editButtons->addWidget(cmdNew);
    editButtons->addWidget(cmdUpdate);
    editButtons->addWidget(cmdDelete);
    editButtons->addWidget(cmdView);
    editButtons->addStretch(1);
    auto *matchRow = new QHBoxLayout;
    matchRow->addWidget(cmdMatch);
    matchRow->addStretch(1);
    auto *left = new QVBoxLayout;
    left->addWidget(m_lstMaster, 1);
    left->addLayout(editButtons);
    left->addLayout(matchRow);
    auto *layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(left);
    layout->addWidget(m_tbMaster, 1);

    setTabOrder(m_lstMaster, cmdNew);
    setTabOrder(cmdNew, cmdUpdate);
    setTabOrder(cmdUpdate, cmdDelete);
    setTabOrder(cmdDelete, cmdMatch);
    setTabOrder(cmdMatch, m_tbMaster);

    // Update is the view's default button; a view is no dialog, so Enter
    // needs a shortcut of its own.
    for (const QKeySequence key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
        auto *enter = new QShortcut(key, this);
        enter->setContext(Qt::WidgetWithChildrenShortcut);
        connect(enter, &QShortcut::activated, this, [this] {
            // An Enter meant for a dialog over the view is not the view's.
            if (QApplication::activeModalWidget())
                return;
            if (cmdUpdate->isVisible() && cmdUpdate->isEnabled())
                cmdUpdate->click();
        });
    }

    connect(m_lstMaster, &cntlMasterList::RowChange, this, &frmMaster::RowChanged);
    connect(m_lstMaster, &cntlMasterList::DblClick, this, [this] {
        if (gControl->Master() && !gControl->Master()->MasterId().isEmpty())
            UpdateClicked();
    });
    connect(cmdNew, &QPushButton::clicked, this, &frmMaster::New);
    connect(cmdUpdate, &QPushButton::clicked, this, &frmMaster::UpdateClicked);
    connect(cmdDelete, &QPushButton::clicked, this, &frmMaster::Delete);
    connect(cmdMatch, &QPushButton::clicked, this, &frmMaster::Match);
    connect(cmdView, &QPushButton::clicked, this, &frmMaster::View);
}

frmMaster::~frmMaster()
{
    if (g_instance == this)
        g_instance = nullptr;
}

void frmMaster::Load()
{
    BusyCursor busy;
    m_lstMaster->SetDisplayType(0);
    m_lstMaster->DisplayList();
    ReloadCurrentPlayer();
    mMaster::RefreshMasterTab(this);
    // The tab signal is joined only now that both tabs exist and show.
    connect(m_tbMaster, &QTabWidget::currentChanged, this, [this] {
        BusyCursor busy;
        mMaster::RefreshMasterTab(this);
    });
}

void frmMaster::ReloadCurrentPlayer()
{
    auto master = std::make_shared<cMaster>();
    master->Load(m_lstMaster->SelKey());
    gControl->SetMaster(master);
}

void frmMaster::RefreshView()
{
    mMaster::RefreshMasterTab(this);
    mMain::RefreshMasterButtons();
}

void frmMaster::RowChanged()
{
    ReloadCurrentPlayer();
    RefreshView();
}

void frmMaster::EditInDialog(int mode)
{
    frmMasterDetails dialog(window());
    dialog.mDisplayMode = mode;
    dialog.mMaster = mode == 1 ? nullptr : gControl->Master();
    dialog.exec();
    BusyCursor busy;
    if (!dialog.mCancel) {
        m_lstMaster->DisplayList();
        // The dialog made the saved player current; the list selects its row
        // and its row change reloads the player from there.
        m_lstMaster->SetSelKey(gControl->Master() ? gControl->Master()->MasterId() : QString());
        RefreshView();
    }
    m_lstMaster->setFocus();
}

void frmMaster::New()
{
    EditInDialog(1);
}

void frmMaster::UpdateClicked()
{
    EditInDialog(2);
}

void frmMaster::Delete()
{
    const std::shared_ptr<cMaster> current = gControl->Master();
    if (!current || current->MasterId().isEmpty() || !current->DeleteRequired())
        return;
    frmMasterDetails dialog(window());
    dialog.mDisplayMode = 5;
    dialog.mMaster = gControl->Master();
    dialog.exec();
    BusyCursor busy;
    if (!dialog.mCancel) {
        m_lstMaster->DisplayList();
        ReloadCurrentPlayer();
        RefreshView();
    }
    m_lstMaster->setFocus();
}

void frmMaster::Match()
{
    const std::shared_ptr<cMaster> current = gControl->Master();
    if (!current || current->MasterId().isEmpty())
        return;
    if (!frmBCFMaster::MatchPlayer(current, window()))
        return;
    BusyCursor busy;
    m_lstMaster->DisplayList();
    m_lstMaster->SetSelKey(current->MasterId());
    RefreshView();
}

void frmMaster::View()
{
    frmMasterDetails dialog(window());
    dialog.mDisplayMode = 0;
    dialog.mMaster = gControl->Master();
    dialog.exec();
}
