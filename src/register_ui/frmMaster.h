#pragma once

#include <QWidget>

class QPushButton;
class QTabWidget;
class cntlMasterDetails;
class cntlMasterList;
class cntlMasterrHistory;

// The register view of the main window: the register list on the left,
// the current player's details and tournament history on tabs at the right,
// and the commands that add, edit, delete and match players. The current
// player is the settings object's Master, not the window's.
class frmMaster : public QWidget
{
    Q_OBJECT
public:
    // The one register window, made (and loaded) on first use inside the
    // main window's view area; nullptr while there is no main window.
    static frmMaster *Get();
    // The window when it exists; never makes it.
    static frmMaster *Instance();
    ~frmMaster() override;

    // The register list, filled first if it has not been yet.
    cntlMasterList *List();
    QTabWidget *Tabs() const { return m_tbMaster; }
    cntlMasterDetails *Details() const { return m_details; }
    cntlMasterrHistory *History() const { return m_history; }

    QPushButton *cmdNew, *cmdUpdate, *cmdDelete, *cmdMatch, *cmdView;

    // The buttons by the current player (Update and Delete need one; Match
    // needs one and is hidden while no grading list is stored), then the
    // main window's menus.
    void RefreshButtons();

protected:
    bool event(QEvent *event) override;

private:
    explicit frmMaster(QWidget *parent);
    void Load();
    void FirstFill();
    void ReloadCurrentPlayer();
    void RefreshView();
    void RowChanged();
    void New();
    void UpdateClicked();
    void Delete();
    void Match();
    void View();
    void EditInDialog(int mode);
    void ShowSavedPlayer();

    cntlMasterList *m_lstMaster;
    QTabWidget *m_tbMaster;
    cntlMasterDetails *m_details;
    cntlMasterrHistory *m_history;
    bool m_filled = false;
    bool m_fillPosted = false;
};
