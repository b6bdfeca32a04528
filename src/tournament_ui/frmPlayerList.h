#pragma once

#include <QDialog>

class QPushButton;
class cntlMasterList;
class cntlPlayerList;

// "Player List": the register on the left, the open tournament's entrants
// on the right, and ">>>" between them entering the selected register
// person. Each side has its own buttons: the register side views, enters,
// edits and deletes register persons; the tournament side views, enters,
// edits, withdraws and removes entrants and allocates pins. It works on the
// settings object's current register person and the open tournament's
// selected entrant, and keeps nothing of its own.
class frmPlayerList : public QDialog
{
    Q_OBJECT

public:
    explicit frmPlayerList(QWidget *parent = nullptr);

    // Fills both lists, then shows the window modally.
    int exec() override;
    // Fills both lists and sets the buttons, as opening the window does.
    void Load();
    // Closing by Close, Esc or the close box: a pin still in the grid's box
    // is stored first when it is one; a refused one is dropped.
    void reject() override;

    cntlPlayerList *PlayerGrid() const { return m_lstPlayer; }

    // The question Remove asks first: the entrant's name and how many games
    // go with it.
    static QString RemoveQuestion(const QString &name, int games);

private:
    void RefreshPlayerListButtons();
    void RelistRegister();
    void RelistGrid(const QString &playerId);
    void MasterRowChanged();
    void MasterDoubleClicked();
    void PlayerRowChanged();

    void Add();
    void MasterView();
    void MasterNew();
    void MasterUpdate();
    void MasterDelete();
    void Match();
    void PlayerView();
    void PlayerNew();
    void PlayerUpdate();
    void Remove();
    void Withdraw();
    void AllocatePins();

    cntlMasterList *m_lstMaster;
    cntlPlayerList *m_lstPlayer;
    QPushButton *m_cmdAdd;
    QPushButton *m_cmdMasterView, *m_cmdMasterNew, *m_cmdMasterUpdate, *m_cmdMasterDelete, *m_cmdMatch;
    QPushButton *m_cmdPlayerView, *m_cmdPlayerNew, *m_cmdPlayerUpdate, *m_cmdWithdraw, *m_cmdTPin, *m_cmdRemove;
    QPushButton *m_cmdClose;
};
