#pragma once

class QAction;
class QStackedWidget;
class QString;

// What the views need of the main window, which implements it and installs
// itself when it is made: the views reach the frame through this, never by
// including the program's own windows.
class MainWindowHost
{
public:
    virtual ~MainWindowHost() = default;

    // The area where the register and tournament views take turns.
    virtual QStackedWidget *Views() const = 0;
    // The toolbar button with this key ("Players", "Tournament", ...).
    virtual QAction *ToolbarButton(const QString &key) const = 0;
    // The menu items that follow the open tournament and the stored lists.
    virtual void RefreshMainMenus() = 0;
};

// The loaded main window, or nullptr before it is made and after it goes.
MainWindowHost *mainWindowHost();
void installMainWindowHost(MainWindowHost *host);
