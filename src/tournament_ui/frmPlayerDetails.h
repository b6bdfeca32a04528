#pragma once

#include <QDialog>

#include <memory>

class cPlayer;
class cntlPlayerDetails;
class QLabel;
class QPushButton;

// "Player Details": views, enters, edits or deletes one entrant of the open
// tournament in the player details panel. The caller sets mDisplayMode
// ("0" view, "1" new, "2" update, "5" delete) and, but for a new entrant,
// mPlayer, runs the dialog with exec() and reads mCancel and mMatched.
class frmPlayerDetails : public QDialog
{
    Q_OBJECT

public:
    explicit frmPlayerDetails(QWidget *parent = nullptr);

    QString mDisplayMode = QStringLiteral("0");
    std::shared_ptr<cPlayer> mPlayer;
    // True unless OK (or Delete) did its work.
    bool mCancel = true;
    // True when "Select..." saved a grading-list match while the dialog was
    // open, OK or Cancel: the caller shows the saved entrant either way.
    bool mMatched = false;

    // Fills the dialog for the mode and record set, then shows it modally.
    int exec() override;
    // Closing by Cancel, Esc or the close box comes here.
    void reject() override;

    static const QString DeleteWarning;

private:
    void Load();
    void OkClicked();
    void ViewMasterClicked();

    cntlPlayerDetails *m_panel;
    QPushButton *m_cmdMaster;
    QLabel *m_lblWarning;
    QPushButton *m_cmdOk;
    QPushButton *m_cmdCancel;
    QLabel *m_helpPanel;
};
