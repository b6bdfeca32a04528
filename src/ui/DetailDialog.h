#pragma once

#include <initializer_list>

class QLabel;
class QPushButton;
class QStatusBar;
class QString;
class QWidget;

// The parts every dialog over a detail panel shares: the OK / Cancel pair,
// the "sbMsg" bar whose first panel shows the fields' help, and the one rule
// by which the display mode shows them. Each dialog lays them out itself and
// keeps its own message line and extra buttons.
namespace DetailDialog {

struct Buttons
{
    QPushButton *ok;
    QPushButton *cancel;
};

// OK ("cmdOk") is the default button; Cancel ("cmdCancel") never takes Enter
// and is let through the panel's field checks, so leaving never holds the
// user in the dialog.
Buttons MakeOkCancel(QWidget *parent);

// The bold message line "lblMsg" (shown; a dialog hides it where it should
// appear only with its text).
QLabel *MakeMessageLine(QWidget *parent);

// The "sbMsg" bar without a size grip; its help panel fills it and is
// returned (named `helpPanelName` when one is given).
QStatusBar *MakeStatusBar(QWidget *parent, QLabel **helpPanel, const QString &helpPanelName);

// Buttons have no help: their focus empties the help panel.
void ClearHelpOnFocus(std::initializer_list<QWidget *> buttons, QLabel *helpPanel);

// View (0): OK hidden and Cancel reads "Close" (and takes Enter when
// `viewCloseIsDefault`); delete (5): OK reads "Delete" and the message line
// shows `deleteWarning`. Other modes leave the buttons as they are.
void ApplyMode(int mode, const Buttons &buttons, QLabel *message, const QString &deleteWarning,
               bool viewCloseIsDefault = true);

} // namespace DetailDialog
