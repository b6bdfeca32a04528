#include "register_ui/cntlMasterList.h"

#include "common/BusyCursor.h"
#include "platform/CaseFold.h"
#include "platform/TextCut.h"
#include "ui/SaveOrUndo.h"
#include "ui/cntlDataList.h"

#include <QApplication>
#include <QButtonGroup>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include <utility>

namespace {

constexpr int TabCount = 27;
constexpr int TwipsPerPixel = 15;

// The look of the letter tabs, set once on the strip: a style sheet of each
// tab's own is read and applied tab by tab, which slows every window that
// holds the strip. The checked tab is bold, and framed while the strip has
// the focus.
QString stripStyle(bool focused)
{
    return QStringLiteral("QToolButton { padding: 0px; margin: 0px; }"
                          "QToolButton:checked { font-weight: bold; %1 }")
        .arg(focused ? QStringLiteral("border: 1px dotted palette(text);") : QString());
}

bool isEnter(const QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    const int key = static_cast<const QKeyEvent *>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

}

QString cntlMasterList::TabKey(int index)
{
    return index <= 0 ? QStringLiteral("?") : QString(QChar('A' + index - 1));
}

cntlMasterList::cntlMasterList(int displayType, QWidget *parent)
    : QWidget(parent), m_displayType(displayType)
{
    setObjectName(QStringLiteral("cntlMasterList"));

    auto *frame = new QWidget(this);
    frame->setObjectName(QStringLiteral("fmMaster"));
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);

    // Twenty-seven tabs do not fit down a narrow side as a tab bar: a strip
    // of small toggle buttons, one checked at a time, does. The strip takes
    // the focus as one control and moves between tabs with the arrow keys.
    m_tabs = new QWidget(frame);
    m_tabs->setObjectName(QStringLiteral("tabChar"));
    m_tabs->setFocusPolicy(Qt::StrongFocus);
    m_tabs->installEventFilter(this);
    auto *strip = new QVBoxLayout(m_tabs);
    strip->setContentsMargins(0, 0, 0, 0);
    strip->setSpacing(0);
    m_tabGroup = new QButtonGroup(this);
    m_tabGroup->setExclusive(true);
    const int side = fontMetrics().height() + 2;
    const int width = fontMetrics().horizontalAdvance(QStringLiteral("W")) + 14;
    for (int i = 0; i < TabCount; ++i) {
        auto *tab = new QToolButton(m_tabs);
        tab->setObjectName(QStringLiteral("tabChar_%1").arg(i));
        tab->setText(TabKey(i));
        tab->setCheckable(true);
        tab->setFocusPolicy(Qt::NoFocus);
        tab->setAutoRaise(true);
        tab->setMinimumSize(width, qMin(side, fontMetrics().height()));
        tab->setMaximumWidth(width);
        tab->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        m_tabGroup->addButton(tab, i);
        strip->addWidget(tab);
    }
    strip->addStretch(1);
    m_tabs->setStyleSheet(stripStyle(false));
    m_tabGroup->button(0)->setChecked(true);

    m_searchRow = new QWidget(frame);
    auto *row = new QHBoxLayout(m_searchRow);
    row->setContentsMargins(0, 0, 0, 0);
    m_lblSearch = new QLabel(QStringLiteral("Name:"), m_searchRow);
    m_lblSearch->setObjectName(QStringLiteral("lblSearch"));
    m_txtSearch = new QLineEdit(m_searchRow);
    m_txtSearch->setObjectName(QStringLiteral("txtSearch"));
    m_txtSearch->setMinimumWidth(fontMetrics().averageCharWidth() * 10);
    m_lblSearch->setBuddy(m_txtSearch);
    m_cmdSearch = new QPushButton(QStringLiteral("Search"), m_searchRow);
    m_cmdSearch->setObjectName(QStringLiteral("cmdSearch"));
    m_cmdSearch->setEnabled(false);
    // Enter in the search row searches; it must not also reach a dialog
    // that hosts the control and press that dialog's default button.
    m_cmdSearch->setAutoDefault(false);
    m_txtSearch->installEventFilter(this);
    m_cmdSearch->installEventFilter(this);
    row->addWidget(m_lblSearch);
    row->addWidget(m_txtSearch, 1);
    row->addWidget(m_cmdSearch);

    m_list = new cntlDataList(displayType, frame);
    m_list->setObjectName(QStringLiteral("lstMaster"));

    auto *right = new QVBoxLayout;
    right->setContentsMargins(0, 0, 0, 0);
    right->addWidget(m_searchRow);
    right->addWidget(m_list, 1);
    auto *body = new QHBoxLayout(frame);
    body->setContentsMargins(0, 0, 0, 0);
    body->setSpacing(2);
    body->addWidget(m_tabs);
    body->addLayout(right, 1);

    setTabOrder(m_tabs, m_txtSearch);
    setTabOrder(m_txtSearch, m_cmdSearch);
    // Focus given to the control goes to the list's grid.
    auto *grid = m_list->findChild<QTableView *>(QStringLiteral("lstData"));
    setTabOrder(m_cmdSearch, grid);
    setFocusProxy(grid);
    // Qt makes the control itself a Tab stop, ahead of the strip, that hands
    // the focus to the grid: Tab into the control from outside would skip the
    // strip and the search row for good. Such a Tab starts at the strip.
    m_grid = grid;
    grid->installEventFilter(this);
    m_focusWatch = connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
        if (now == m_grid && std::exchange(m_gridTabbedIn, false) && old && !isAncestorOf(old))
            m_tabs->setFocus(Qt::TabFocusReason);
    });

    connect(m_tabGroup, &QButtonGroup::idClicked, this, Guarded(this, &cntlMasterList::TabChanged));
    connect(m_txtSearch, &QLineEdit::textChanged, this,
            [this](const QString &text) { m_cmdSearch->setEnabled(!text.isEmpty()); });
    connect(m_cmdSearch, &QPushButton::clicked, this, Guarded(this, &cntlMasterList::Search));
    connect(m_list, &cntlDataList::RowChange, this, &cntlMasterList::RowChange);
    connect(m_list, &cntlDataList::DblClick, this, &cntlMasterList::DblClick);

    resize(4200 / TwipsPerPixel, 6510 / TwipsPerPixel);
}

// The focus leaves the grid while the control's children are destroyed,
// after this destructor: by then the watch would read members that are gone.
cntlMasterList::~cntlMasterList()
{
    disconnect(m_focusWatch);
}

void cntlMasterList::SetDisplayType(int type)
{
    m_displayType = type;
    m_list->SetDisplayType(type);
}

QString cntlMasterList::SelKey() const
{
    return m_list->SelKey();
}

void cntlMasterList::SetSelKey(const QString &key)
{
    m_list->SetSelKey(key);
}

QString cntlMasterList::SelCode() const
{
    return m_list->SelCode();
}

void cntlMasterList::SetSelName(const QString &name)
{
    SetTab(name);
    m_list->SetSelName(name);
}

void cntlMasterList::SetSelSearch(const QString &name)
{
    const qsizetype comma = name.indexOf(',');
    m_txtSearch->setText(comma < 0 ? TextCut::Left(name, 2) : name.left(comma) + TextCut::Left(name.mid(comma), 3));
    SelectTab(0);
}

void cntlMasterList::SetTab(const QString &text)
{
    if (text.isEmpty())
        return;
    // An accented initial is under its plain letter ("Żółć" under "Z").
    const QString letter = CaseFold::PlainInitial(text);
    if (letter.isEmpty())
        return;
    const int index = letter[0].unicode() - 'A' + 1;
    if (index == SelectedTab())
        return;
    SelectTab(index);
    TabChanged(index);
}

int cntlMasterList::SelectedTab() const
{
    return qMax(0, m_tabGroup->checkedId());
}

void cntlMasterList::SelectTab(int index)
{
    m_tabGroup->button(index)->setChecked(true);
    ShowSearchRow(index == 0);
}

void cntlMasterList::ShowSearchRow(bool show)
{
    // On a letter tab the list takes the search row's place.
    m_searchRow->setVisible(show);
}

void cntlMasterList::DisplayList()
{
    BusyCursor busy;
    const int tab = SelectedTab();
    if (tab == 0)
        m_list->SetDisplayFilter(m_txtSearch->text());
    else
        m_list->SetDisplayInitial(TabKey(tab));
    m_list->DisplayList();
}

void cntlMasterList::TabChanged(int index)
{
    ShowSearchRow(index == 0);
    if (index == 0)
        // An empty search box lists nothing, so no row stays selected.
        m_list->SetDisplayFilter(m_txtSearch->text().isEmpty() ? QStringLiteral("<empty list>")
                                                               : m_txtSearch->text());
    else
        m_list->SetDisplayInitial(TabKey(index));
    m_list->DisplayList();
    emit RowChange();
}

void cntlMasterList::Search()
{
    if (m_txtSearch->text().isEmpty())
        return;
    m_list->SetDisplayFilter(m_txtSearch->text());
    m_list->DisplayList();
    m_list->SetFocus();
    emit RowChange();
}

void cntlMasterList::SetFocus()
{
    m_list->SetFocus();
}

void cntlMasterList::Refresh()
{
    m_list->Refresh();
}

bool cntlMasterList::eventFilter(QObject *watched, QEvent *event)
{
    // A host's own Enter shortcut (a view's default button) must not take
    // the key from the search row either.
    if ((watched == m_txtSearch || watched == m_cmdSearch) && event->type() == QEvent::ShortcutOverride) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            event->accept();
            return true;
        }
    }
    if ((watched == m_txtSearch || watched == m_cmdSearch) && isEnter(event)) {
        if (m_cmdSearch->isEnabled())
            m_cmdSearch->click();
        return true;
    }
    if (watched == m_grid && event->type() == QEvent::FocusIn)
        m_gridTabbedIn = static_cast<QFocusEvent *>(event)->reason() == Qt::TabFocusReason;
    if (watched == m_tabs && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        int index = SelectedTab();
        if (key == Qt::Key_Up || key == Qt::Key_Left)
            index = qMax(0, index - 1);
        else if (key == Qt::Key_Down || key == Qt::Key_Right)
            index = qMin(TabCount - 1, index + 1);
        else if (key == Qt::Key_Home)
            index = 0;
        else if (key == Qt::Key_End)
            index = TabCount - 1;
        else
            return QWidget::eventFilter(watched, event);
        if (index != SelectedTab()) {
            SelectTab(index);
            ShowingFailure([&] { TabChanged(index); });
        }
        return true;
    }
    if (watched == m_tabs && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) {
        // The strip shows it has the focus by a frame round the checked tab.
        m_tabs->setStyleSheet(stripStyle(event->type() == QEvent::FocusIn));
    }
    return QWidget::eventFilter(watched, event);
}
