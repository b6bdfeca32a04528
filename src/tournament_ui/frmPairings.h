#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStatusBar;
class cntlResultList;

// The pairings and results of the open tournament, one round at a time:
// the results grid, the round list, board numbering, ordering and the
// round's check. The round shown is written to the table when the user
// leaves it (another round, Renumber, Remove Blanks, Reorder Boards) and by
// OK, each time with every entrant's figures worked out again, in one
// transaction: the stored scores always follow the stored results. Cancel
// writes no rows: the pairing rows go back to what is stored, and the
// scores follow the stored rows. Made anew for each showing, always modal.
class frmPairings : public QDialog
{
    Q_OBJECT

public:
    explicit frmPairings(QWidget *parent = nullptr);

    // Set by the caller; the dialog is the same for every combination.
    bool mPairings = true;
    bool mResults = true;
    // True after Cancel (also Esc and the close box), false after OK.
    bool mCancel = true;

    void accept() override;
    void reject() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Form_Load();
    void EnableButtons();
    // The round of the round list's selected entry, 0 when none.
    int SelectedRound() const;
    void cmbRound_Click();
    void cmdRenumber_Click();
    void cmdRemove_Click();
    void cmdReorder_Click();
    void cmdValidate_Click();
    void cmdAuto_Click();
    // The first-board box as a board number; refuses (beep, reason, focus
    // back in the box) a text that is none, or numbering that would run past
    // the largest board from there over `boards` boards.
    bool FirstBoardValue(int boards, int &first);
    // Shows a failure of the database as its number and text.
    void ShowFailure(const QString &text);

    cntlResultList *m_list;
    QPushButton *cmdRemove;
    QPushButton *cmdReorder;
    QPushButton *cmdValidate;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;
    QComboBox *cmbRound;
    QLineEdit *txtFirstBoard;
    QPushButton *cmdRenumber;
    QPushButton *cmdAutoPair;
    QPushButton *cmdAuto;
    QStatusBar *sbMsg;

    bool mChanged = false;
    bool mLoading = false;
    // The round whose lines the grid holds, 0 for none.
    int m_shownRound = 0;
};
