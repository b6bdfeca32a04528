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
#include "register_ui/RegisterLayout.h"
#include "platform/Prompt.h"
#include "data/cDatabase.h"
#include "register_ui/mMaster.h"
#include "ui/MainWindowHost.h"
#include "ui/SaveOrUndo.h"

#include <QApplication>
#include <QPushButton>
#include <QShortcut>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTimer>

#include <utility>

namespace {

frmMaster *g_instance = nullptr;

}

frmMaster *frmMaster::Instance()
{
    return g_instance;
}

frmMaster *frmMaster::Get()
{
    if (!g_instance) {
        MainWindowHost *main = mainWindowHost();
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
    // The view shows the player as labels; editing is done in a dialog.
    m_details = new cntlMasterDetails(nullptr, cntlMasterDetails::Editing::WhenNeeded);
    const RegisterLayout::View view = RegisterLayout::Build(this, m_lstMaster, m_details, QStringLiteral("tbMaster"));
    cmdNew = view.buttons.cmdNew;
    cmdUpdate = view.buttons.cmdUpdate;
    cmdDelete = view.buttons.cmdDelete;
    cmdView = view.buttons.cmdView;
    cmdMatch = view.buttons.cmdMatch;
    m_history = view.history;
    m_tbMaster = view.tabs;

    // Update is the view's default button; a view is no dialog, so Enter
    // needs a shortcut of its own.
    for (const QKeySequence &key : {QKeySequence(Qt::Key_Return), QKeySequence(Qt::Key_Enter)}) {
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

    connect(m_lstMaster, &cntlMasterList::RowChange, this, Guarded(this, &frmMaster::RowChanged));
    connect(m_lstMaster, &cntlMasterList::DblClick, this, Guarded([this] {
        if (gControl->Master() && !gControl->Master()->MasterId().isEmpty())
            UpdateClicked();
    }));
    connect(cmdNew, &QPushButton::clicked, this, Guarded(this, &frmMaster::New));
    connect(cmdUpdate, &QPushButton::clicked, this, Guarded(this, &frmMaster::UpdateClicked));
    connect(cmdDelete, &QPushButton::clicked, this, Guarded(this, &frmMaster::Delete));
    connect(cmdMatch, &QPushButton::clicked, this, Guarded(this, &frmMaster::Match));
    connect(cmdView, &QPushButton::clicked, this, Guarded(this, &frmMaster::View));
}

frmMaster::~frmMaster()
{
    if (g_instance == this)
        g_instance = nullptr;
}

// The view is made while the program starts, before the main window is
// first drawn: the list and the player's tab are filled just after the
// view's first drawing (or on first use of the list), so the window appears
// without waiting for them.
void frmMaster::Load()
{
    m_lstMaster->SetDisplayType(0);
    ReloadCurrentPlayer();
    // The tab signal is joined only now that both tabs exist and show.
    connect(m_tbMaster, &QTabWidget::currentChanged, this, Guarded([this] {
        BusyCursor busy;
        mMaster::RefreshMasterTab(this);
    }));
}

bool frmMaster::event(QEvent *event)
{
    if (event->type() == QEvent::Paint && !m_filled && !m_fillPosted) {
        m_fillPosted = true;
        QTimer::singleShot(0, this, Guarded(this, &frmMaster::FirstFill));
    }
    return QWidget::event(event);
}

cntlMasterList *frmMaster::List()
{
    FirstFill();
    return m_lstMaster;
}

// Once only, and never over a list the user (or a command) has already
// filled: that one holds a tab, a search or a selection of its own.
void frmMaster::FirstFill()
{
    if (std::exchange(m_filled, true))
        return;
    if (m_lstMaster->SelectedTab() != 0 || !m_lstMaster->SelKey().isEmpty())
        return;
    BusyCursor busy;
    // The current player was read with the view; a command may have set
    // another since, which the tab shows.
    m_lstMaster->DisplayList();
    RefreshView();
}

void frmMaster::ReloadCurrentPlayer()
{
    mMaster::MakeSelectedCurrent(m_lstMaster);
}

void frmMaster::RefreshView()
{
    ShowingFailure([this] { mMaster::RefreshMasterTab(this); });
    RefreshButtons();
}

void frmMaster::RefreshButtons()
{
    const std::shared_ptr<cMaster> master = gControl ? gControl->Master() : nullptr;
    if (!master || master->MasterId().isEmpty()) {
        cmdUpdate->setEnabled(false);
        cmdDelete->setEnabled(false);
        cmdMatch->setVisible(true);
        cmdMatch->setEnabled(false);
    } else {
        cmdUpdate->setEnabled(true);
        cmdDelete->setEnabled(true);
        ShowingFailure([this] {
            const bool list = !gDatabase->BCFMasterIsEmpty();
            cmdMatch->setVisible(list);
            cmdMatch->setEnabled(list);
        });
    }
    if (MainWindowHost *main = mainWindowHost())
        main->RefreshMainMenus();
}

void frmMaster::RowChanged()
{
    m_filled = true;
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
    // A match saved inside the dialog stays saved after its Cancel, and shows.
    if (!dialog.mCancel || dialog.mMatched)
        ShowSavedPlayer();
    m_lstMaster->setFocus();
}

// The dialog made the saved player current: the list is refilled and selects
// its row, whose row change reloads the player from there. A player the tab
// or search shown does not list is found on the tab of its surname's letter,
// or, for a surname that begins with no letter, by a search on its first
// letters; a current player with no row on show would be edited or deleted
// unseen.
void frmMaster::ShowSavedPlayer()
{
    const std::shared_ptr<cMaster> saved = gControl->Master();
    const QString id = saved ? saved->MasterId() : QString();
    m_lstMaster->DisplayList();
    m_lstMaster->SetSelKey(id);
    if (!id.isEmpty() && m_lstMaster->SelKey() != id) {
        m_lstMaster->SetTab(saved->Surname());
        m_lstMaster->SetSelKey(id);
    }
    if (!id.isEmpty() && m_lstMaster->SelKey() != id) {
        m_lstMaster->SetSelSearch(saved->Surname());
        m_lstMaster->DisplayList();
        m_lstMaster->SetSelKey(id);
    }
    // Whatever happened, the current player is the row the list selects.
    const std::shared_ptr<cMaster> current = gControl->Master();
    if (!current || current->MasterId() != m_lstMaster->SelKey())
        ReloadCurrentPlayer();
    RefreshView();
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
