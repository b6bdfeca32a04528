#pragma once

#include <QString>

class QPushButton;
class QTabWidget;
class QWidget;

// The arrangement the register view and the contacts window share: the list
// over two rows of buttons on the left, a details tab and a history tab at
// the right.
namespace RegisterLayout {

struct Buttons {
    QPushButton *cmdNew, *cmdUpdate, *cmdDelete, *cmdView, *cmdMatch;
};

// "New", "Update", "Delete", "View" (kept hidden) and "Match to BCF Grading
// List"; none is pressed by Enter by itself.
Buttons MakeButtons(QWidget *window);

// The tab control with a "Details" page holding the details panel (and the
// hidden box "txtMbrId" the page carries) and a "History" page holding the
// history panel.
QTabWidget *MakeTabs(QWidget *window, const QString &name, QWidget *details, QWidget *history);

// Lays the parts out and sets the tab order: list, New, Update, Delete,
// Match, tabs.
void Arrange(QWidget *window, QWidget *list, const Buttons &buttons, QTabWidget *tabs);

}
