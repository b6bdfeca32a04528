/*
 * Builds the register window step by step: the buttons, the details panel set to mode 0, the
 * history panel, the two-page tab control, and then the layout and tab order. Sizes are given in
 * twips and divided by 15 to get pixels.
 */
#include "register_ui/RegisterLayout.h"

#include "register_ui/cntlMasterrHistory.h"
#include "ui/cntlDetailPanel.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace RegisterLayout {

namespace {

// 855 twips become 57 pixels for each button's minimum width.
constexpr int TwipsPerPixel = 15;

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setMinimumWidth(855 / TwipsPerPixel);
    return b;
}

QWidget *page(QWidget *panel)
{
    auto *tab = new QWidget;
    // The panel is given the new page as its parent before being placed in the page's layout.
    panel->setParent(tab);
    auto *layout = new QVBoxLayout(tab);
    layout->addWidget(panel);
    return tab;
}

Buttons MakeButtons(QWidget *window)
{
    Buttons b{button(window, "cmdNew", QStringLiteral("New")), button(window, "cmdUpdate", QStringLiteral("Update")),
              button(window, "cmdDelete", QStringLiteral("Delete")), button(window, "cmdView", QStringLiteral("View")),
              button(window, "cmdMatch", QStringLiteral("Match to BCF Grading List"))};
    // The View button is hidden but still sits in the button row; it is not in the tab order.
    b.cmdView->hide();
    return b;
}

QTabWidget *MakeTabs(QWidget *window, const QString &name, QWidget *details, QWidget *history)
{
    auto *tabs = new QTabWidget(window);
    tabs->setObjectName(name);
    QWidget *detailsTab = page(details);
    // Stored on the tab but never used.
    auto *txtMbrId = new QLineEdit(detailsTab);
    txtMbrId->setObjectName(QStringLiteral("txtMbrId"));
    txtMbrId->hide();
    tabs->addTab(detailsTab, QStringLiteral("Details"));
    tabs->addTab(page(history), QStringLiteral("History"));
    return tabs;
}

void Arrange(QWidget *window, QWidget *list, const Buttons &b, QTabWidget *tabs)
{
    // 3950 / 15 gives 263 pixels, unless the list's own size hint asks for more.
    list->setMinimumWidth(qMax(3950 / TwipsPerPixel, list->minimumSizeHint().width()));
    auto *editButtons = new QHBoxLayout;
    for (QPushButton *button : {b.cmdNew, b.cmdUpdate, b.cmdDelete, b.cmdView})
        editButtons->addWidget(button);
    editButtons->addStretch(1);
    auto *matchRow = new QHBoxLayout;
    matchRow->addWidget(b.cmdMatch);
    matchRow->addStretch(1);
    auto *left = new QVBoxLayout;
    left->addWidget(list, 1);
    left->addLayout(editButtons);
    left->addLayout(matchRow);
    auto *layout = new QHBoxLayout(window);
    layout->setContentsMargins(8, 4, 8, 8);
    layout->addLayout(left);
    layout->addWidget(tabs, 1);

    // Each neighbouring pair is chained, so focus runs list, New, Update, Delete, Match, tabs.
    QWidget *const order[] = {list, b.cmdNew, b.cmdUpdate, b.cmdDelete, b.cmdMatch, tabs};
    for (size_t i = 1; i < std::size(order); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

}

View Build(QWidget *window, QWidget *list, cntlDetailPanel *details, const QString &tabsName)
{
    View v;
    v.buttons = MakeButtons(window);
    // The display mode is set before the panel is placed on its tab.
    details->SetDisplayMode(0);
    v.history = new cntlMasterrHistory;
    v.history->setObjectName(QStringLiteral("cntlPlayerHist"));
    v.tabs = MakeTabs(window, tabsName, details, v.history);
    Arrange(window, list, v.buttons, v.tabs);
    return v;
}

}
