#pragma once

#include <QWidget>

class cntlDataList;
class cntlTournament;
class QGroupBox;
class QPushButton;

// The tournament view inside the main window: the open tournament's details
// read-only, its entrants, and the commands on both. The main window makes
// it anew for each tournament that becomes the open one; it reads the open
// tournament when it is made. RefreshButtons sets its buttons' states.
class frmTournament : public QWidget
{
    Q_OBJECT

public:
    explicit frmTournament(QWidget *parent = nullptr);

    // Shows the open tournament and its entrants afresh.
    void Load();
    // Refills the entrant list and selects the selected entrant again.
    void RefreshList();
    // The buttons by the open tournament (all but Lock/Unlock disabled while
    // it is locked; the entrant buttons need a selected entrant, Next Round a
    // round to go to, Pairing && Results two entrants), then the main
    // window's menus.
    void RefreshButtons();

    // The controls other windows reach directly.
    QGroupBox *fTournament;
    cntlTournament *m_cntlTournament;
    cntlDataList *lstPlayer;
    QPushButton *cmdTUpdate, *cmdTNextRound, *cmdTLocked;
    QPushButton *cmdAdd, *cmdUpdate, *cmdWithdraw, *cmdTPairResult, *cmdTPin;
    QPushButton *cmdRemove, *cmdView, *cmdNew, *cmdTResult, *cmdTPair;

private:
    void RowChanged();
    void ViewPlayer();
    void LockClicked();
    void NextRoundClicked();
    void UpdateTournamentClicked();
    void UpdatePlayerListClicked();
    void UpdatePlayerClicked();
    void WithdrawClicked();
    void PairingResultsClicked();
    void AllocatePinsClicked();
};
