#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class cMaster;
class cntlBCFMasterDetails;
class cntlMasterList;
class cntlMasterSummary;

// The grading-list match dialog: a register player beside the federation
// grading list, from which the organiser picks the player's entry. It
// changes no record: the chosen entry is left in gControl's BCFMaster and
// the caller copies it into the player. Loaded hidden at start-up and only
// hidden by its buttons, so each showing starts from what the last left;
// Activate sets everything again. Its controls are made on its first
// showing or use (Activate, List), so loading it costs the start-up nothing.
class frmBCFMaster : public QDialog
{
    Q_OBJECT

public:
    // The program's one match dialog, made hidden (over `owner`) when none
    // is loaded.
    static frmBCFMaster &Load(QWidget *owner = nullptr);
    static frmBCFMaster *Instance();
    static void Unload();

    // What the one-player callers do: the dialog in mode 8 for `master`,
    // and unless the user closed it, the chosen entry copied into the
    // player and saved. True when the player was updated.
    static bool MatchPlayer(const std::shared_ptr<cMaster> &master, QWidget *owner);

    // 8: one player (mMaster); 9: the batch over the whole register
    // (gControl's current Master).
    int mDisplayMode = 8;
    std::shared_ptr<cMaster> mMaster;
    // False after Match or Clear; true after Close, Next >>> and the close
    // box (mode 8).
    bool mCancel = true;
    // True after Stop, or the close box in mode 9 (the batch ends; Esc
    // does nothing there).
    bool mStop = false;

    // The steps of every showing, run at once: the player shown, the list
    // searched for the player's name and the player's own entry selected,
    // the buttons set for the mode, and the selected entry loaded.
    void Activate();

    // The grading list, its controls made first if they have not been yet.
    cntlMasterList *List();

    void reject() override;
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

private:
    explicit frmBCFMaster(QWidget *parent);
    ~frmBCFMaster() override;
    void Build();
    void lstBCF_RowChange();
    // No entry held, none shown, Match off.
    void HoldNoEntry();
    void cmdMatch_Click();
    void cmdClear_Click();
    void cmdNoMatch_Click();
    void cmdStop_Click();

    cntlMasterSummary *cntlMasterSummary_ = nullptr;
    cntlMasterList *lstBCF = nullptr;
    cntlBCFMasterDetails *cntlBCFMasterDetails_ = nullptr;
    QLabel *lblMsg = nullptr;
    QPushButton *cmdClear = nullptr;
    QPushButton *cmdStop = nullptr;
    QPushButton *cmdMatch = nullptr;
    QPushButton *cmdNoMatch = nullptr;
};
