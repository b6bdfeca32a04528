#pragma once

#include <QString>

class QPushButton;
class cntlDetailPanel;
class cntlMasterrHistory;
class QTabWidget;
class QWidget;

// The arrangement the register view and the contacts window share: the list
// over two rows of buttons on the left, a details tab and a history tab at
// the right.
namespace RegisterLayout {

struct Buttons {
    QPushButton *cmdNew, *cmdUpdate, *cmdDelete, *cmdView, *cmdMatch;
};

// Builds the window around its list and details panel: "New", "Update",
// "Delete", "View" (kept hidden) and "Match to BCF Grading List", none
// pressed by Enter by itself; the details panel shown read-only; the tab
// control `tabsName` with a "Details" page holding the details panel (and
// the hidden box "txtMbrId" the page carries) and a "History" page holding
// the history panel "cntlPlayerHist". The tab order runs list, New, Update,
// Delete, Match, tabs.
struct View {
    Buttons buttons;
    cntlMasterrHistory *history;
    QTabWidget *tabs;
};
View Build(QWidget *window, QWidget *list, cntlDetailPanel *details, const QString &tabsName);

}
