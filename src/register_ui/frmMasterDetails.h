#pragma once

#include <QDialog>

#include <memory>

class QLabel;
class QPushButton;
class QStatusBar;
class cMaster;
class cntlMasterDetails;

// "Master Details": one register player viewed (0), entered (1), edited (2)
// or deleted (5). The caller sets mDisplayMode and, but for a new player,
// mMaster, runs exec(), then reads mCancel and mMatched; after OK the saved
// player (none after a delete) is the settings object's current register
// player.
class frmMasterDetails : public QDialog
{
    Q_OBJECT
public:
    explicit frmMasterDetails(QWidget *parent = nullptr);

    int mDisplayMode = 0;
    std::shared_ptr<cMaster> mMaster;
    bool mCancel = true;
    // True when "Match..." saved a match while the dialog was open, OK or
    // Cancel: the caller shows the saved player either way.
    bool mMatched = false;

    int exec() override;

public slots:
    void reject() override;

private:
    void Load();
    void Ok();

    cntlMasterDetails *m_panel;
    QLabel *m_lblMsg;
    QPushButton *m_cmdOk;
    QPushButton *m_cmdCancel;
    QStatusBar *m_sbMsg;
};
