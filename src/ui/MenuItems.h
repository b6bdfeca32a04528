#pragma once

#include <QKeySequence>
#include <QString>

class QAction;
class QMenu;
class QWidget;

// Menus built with the control names as object names, so that tests and
// the menu-state code find each item by its name.
namespace MenuItems {

// A menu on a menu bar or inside another menu.
QMenu *addMenu(QWidget *parent, const QString &name, const QString &caption);
QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut = {});
// A separator carries a name too, and no text.
QAction *addSeparator(QMenu *menu, const QString &name);

}
