#pragma once

#include "ui/MainWindowHost.h"

#include <QHash>
#include <QMainWindow>

class frmTournament;
class QActionGroup;
class QStackedWidget;
class QStatusBar;
class QToolBar;

// The main program's frame: menus, toolbar, the area where the register and
// tournament views take turns, and the remembered placement. It closes every
// other window when it closes.
class frmMain : public QMainWindow, public MainWindowHost
{
    Q_OBJECT

public:
    explicit frmMain(QWidget *parent = nullptr);
    ~frmMain() override;

    // The loaded main window, or nullptr; windows reach it from anywhere.
    static frmMain *Instance();

    // The two views sit here, one shown at a time.
    QStackedWidget *Views() const override { return m_views; }
    // The toolbar button with this key ("Players", "Tournament", "Contacts",
    // "OpenTournament"); checked means pressed.
    QAction *ToolbarButton(const QString &key) const override { return m_buttons.value(key); }
    void RefreshMainMenus() override;
    // The tournament view's buttons when it is loaded (which refreshes the
    // menus too), else the menus alone.
    void RefreshTournamentButtons();

    // The tournament view, or nullptr while none is loaded.
    frmTournament *TournamentWindow() const { return m_tournamentWindow; }
    void UnloadTournamentWindow();

    // Settings section and value names of the placement, in twips.
    static const QString PlacementSection;
    static const QString MainLeft;
    static const QString MainTop;
    static const QString MainWidth;
    static const QString MainHeight;

public slots:
    // The print control's state: 0 idle, 1, 2 and 4 busy, 3 busy and hidden.
    void PrintStateChanged(int state);

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void BuildMenus();
    void BuildToolbar();
    void BuildStatusBars();
    void RestorePlacement();
    void SavePlacement();
    void UnloadOtherWindows();
    void ToolbarClick(QAction *button);
    void FileOpen();
    void FileNew();
    void FileCopy();
    void FileDelete();
    void RemoveAllPlayers();
    void RefreshGrades();
    void ViewMaster();
    void ViewTournament();
    void ShowTournamentWindow(bool anew);
    void PressView(const QString &key);
    void ViewToolbar();
    void HelpAbout();

    QToolBar *m_toolbar = nullptr;
    QStackedWidget *m_views = nullptr;
    QActionGroup *m_viewGroup = nullptr;
    QHash<QString, QAction *> m_buttons;
    frmTournament *m_tournamentWindow = nullptr;
};
