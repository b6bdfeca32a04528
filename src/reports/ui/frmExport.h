#pragma once

#include "reports/ExportOptions.h"

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStatusBar;
class QWidget;

// The export dialog: whom to export (the register, the register rows with
// one user flag, or the open tournament's entrants), which groups of
// columns, and the file. Made once, it hides when closed and keeps every
// choice and the destination for the next time.
class frmExport : public QDialog
{
    Q_OBJECT

public:
    explicit frmExport(QWidget *parent = nullptr);

    // What the main window's Export command does: shows the program's one
    // export dialog modally over owner, making it on first use. The dialog
    // goes with owner.
    static void ShowDialog(QWidget *owner);
    // The program's export dialog, or null before the first ShowDialog.
    static frmExport *Instance();

    ExportOptions Options() const;

    // True after Cancel, false after OK; no caller reads it.
    bool mCancel = false;

    // Cancel, Esc and the close box hide the dialog as Cancel.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    void Form_Activate();
    void Selection_Click();
    void cmdBrowse_Click();
    void cmdOk_Click();

    QLineEdit *txtDestination;
    QPushButton *cmdBrowse;
    QRadioButton *optAll;
    QRadioButton *optUser[4];
    QRadioButton *optTournament;
    QCheckBox *chkPersonal;
    QCheckBox *chkContact;
    QCheckBox *chkClub;
    QCheckBox *chkGrade;
    QCheckBox *chkUser;
    QCheckBox *chkResults;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;
    QStatusBar *sbStatusBar;
};
