#pragma once

#include <QDialog>

class cntlDataList;
class QPushButton;

// The club picker: the federation's club list, from which the master and
// player details panels take a grade club. Loaded hidden at start-up and
// only hidden by its buttons, so it keeps its list, selection and size; it
// is loaded again after a club-list import so the new clubs show.
class frmGradeClub : public QDialog
{
    Q_OBJECT

public:
    // The program's one club picker, made hidden (over `owner`) when none is
    // loaded.
    static frmGradeClub &Load(QWidget *owner = nullptr);
    // The loaded picker, or null.
    static frmGradeClub *Instance();
    static void Unload();

    // In: a club name, or its beginning, to preselect. Out: the chosen
    // club's code, empty after Clear, unchanged after Cancel.
    QString mClub;
    // True after Cancel (also Esc and the close box), false after OK and
    // Clear.
    bool mCancel = true;

    cntlDataList *List() const { return lstClub; }

    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    explicit frmGradeClub(QWidget *parent);
    ~frmGradeClub() override;
    void cmdOk_Click();
    void cmdClear_Click();
    void UpdateButtons();

    cntlDataList *lstClub;
    QPushButton *cmdClear;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;
};
