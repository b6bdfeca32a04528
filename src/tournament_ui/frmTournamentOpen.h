#pragma once

#include <QDialog>

class cntlDataList;
class QPushButton;

// "Open Tournament": every tournament in the database, to open one, or to
// create, copy or delete one through the tournament details dialog. The
// caller sets mDisplayMode to 0, shows it modally and reads mCancel, then
// mDisplayMode: 0 opened, 1 created, 3 copied, 5 deleted.
class frmTournamentOpen : public QDialog
{
    Q_OBJECT

public:
    explicit frmTournamentOpen(QWidget *parent = nullptr);

    int mDisplayMode = 0;
    bool mCancel = true;

    int exec() override;
    void reject() override;

    // The smallest outer height in twips; the list and the buttons follow
    // the window's height.
    static constexpr int MinimumHeightTwips = 2600;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Load();
    void EnableOpenButtons();
    void OpenClicked();
    void NewClicked();
    void CopyOrDelete(int mode);

    cntlDataList *m_lstGarvick;
    QPushButton *m_cmdNew;
    QPushButton *m_cmdCopy;
    QPushButton *m_cmdDelete;
    QPushButton *m_cmdOk;
    QPushButton *m_cmdCancel;
};
