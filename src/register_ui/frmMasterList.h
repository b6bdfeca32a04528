#pragma once

#include <QDialog>

#include <memory>

class QPushButton;
class cMaster;
class cntlMasterDetails;
class cntlMasterList;

// "Player List": the register beside the chosen player's details. With
// mDisplayMode "DisplayForSelect" OK enters the chosen player into the open
// tournament, through the same checked way as the player list window, and
// leaves the new entrant's player id in mPlayer; a player already entered
// is refused and the dialog stays open. Any other mode: OK only closes.
// mCancel is false after OK, true after Cancel, Esc or the close box.
class frmMasterList : public QDialog
{
    Q_OBJECT
public:
    explicit frmMasterList(QWidget *parent = nullptr);

    QString mDisplayMode;
    QString mPlayer;
    bool mCancel = true;

    int exec() override;

public slots:
    void reject() override;

private:
    void Load();
    void RowChanged();
    void Ok();

    cntlMasterList *m_lstMaster;
    cntlMasterDetails *m_details;
    QPushButton *m_cmdOk;
    QPushButton *m_cmdCancel;
    // The player the list has chosen, shown in the panel; the settings'
    // current player is left alone.
    std::shared_ptr<cMaster> m_chosen;
};
