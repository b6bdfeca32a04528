#pragma once

#include <QDialog>

#include <memory>

class cTournament;
class cntlTournament;
class QLabel;
class QPushButton;
class QStatusBar;

// "Tournament Details": the tournament details panel in a dialog, to view
// (0), create (1), update (2), copy (3) or delete (5) a tournament. The
// caller sets mDisplayMode, shows it modally and reads mCancel. On OK the
// result becomes the open tournament (none after a delete) with its scores
// recalculated; Cancel, Esc and the close box change nothing.
class frmTournamentDetails : public QDialog
{
    Q_OBJECT

public:
    explicit frmTournamentDetails(QWidget *parent = nullptr);

    int mDisplayMode = 0;
    bool mCancel = true;

    int exec() override;
    void reject() override;

    cntlTournament *Panel() const { return m_panel; }

private:
    void Load();
    void OkClicked();

    cntlTournament *m_panel;
    QLabel *m_lblMsg;
    QPushButton *m_cmdOk;
    QPushButton *m_cmdCancel;
    QStatusBar *m_sbMsg;
};
