/*
 * Builds menus, items and separators, giving each one the given object name before returning it.
 */
#include "ui/MenuItems.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace MenuItems {

QMenu *addMenu(QWidget *parent, const QString &name, const QString &caption)
{
    auto *menu = new QMenu(caption, parent);
    menu->setObjectName(name);
    // The menu's own action gets the name too, so it is found among its parent's actions.
    menu->menuAction()->setObjectName(name);
    // Any parent that is not a menu bar is taken to be a menu.
    if (auto *bar = qobject_cast<QMenuBar *>(parent))
        bar->addMenu(menu);
    else
        static_cast<QMenu *>(parent)->addMenu(menu);
    return menu;
}

QAction *addItem(QMenu *menu, const QString &name, const QString &caption, const QKeySequence &shortcut)
{
    QAction *action = menu->addAction(caption);
    action->setObjectName(name);
    action->setShortcut(shortcut);
    return action;
}

QAction *addSeparator(QMenu *menu, const QString &name)
{
    QAction *action = menu->addSeparator();
    // No text: styles draw a separator's text beside its line.
    action->setObjectName(name);
    return action;
}

}
