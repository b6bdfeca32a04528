#pragma once

#include "reports/PrintOptions.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QPushButton;
class QRadioButton;
class QWidget;

// The print dialog: the user picks a report, sets its options and sends it
// to the web page, the preview or the printer. Made once, it hides when
// closed and keeps every choice for the next time; the report list, the
// round list and the captions that name user data are rebuilt at each
// showing.
class frmPrint : public QDialog
{
    Q_OBJECT

public:
    explicit frmPrint(QWidget *parent = nullptr);

    // What the main window's Print command does: shows the program's one
    // print dialog modally over owner, making it on first use. The dialog
    // goes with owner.
    static void ShowDialog(QWidget *owner);
    // The program's print dialog, or null before the first ShowDialog.
    static frmPrint *Instance();

    // The choices as the report generators read them.
    PrintOptions Options() const;

    // Set to false by Close; no caller reads it.
    bool mCancel = true;

    // Close, Esc and the close box hide the dialog.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    QWidget *BuildPlayerList();
    QWidget *BuildPairingList();
    QWidget *BuildResultList();
    QWidget *BuildCrossTable();
    QWidget *BuildPairingCards();

    QList<QWidget *> Groups() const;
    void FitGroups();
    void Form_Activate();
    void cmbPrint_Click();
    void CrossOrder_Click();
    void Selection_Click(bool tournament);
    void Output_Click(int mode);

    QComboBox *cmbPrint;
    QWidget *fPlayerList;
    QWidget *fPairingList;
    QWidget *fResultList;
    QWidget *fCrossTable;
    QWidget *fPairingCards;

    QRadioButton *optAll;
    QRadioButton *optUser[4];
    QRadioButton *optTournament;
    QRadioButton *optName;
    QRadioButton *optAge;
    QRadioButton *optClub;
    QRadioButton *optGradeCode;
    QRadioButton *optSchool;
    QRadioButton *optCounty;

    QComboBox *cmbRound;

    QRadioButton *optNone;
    QRadioButton *optSum;
    QRadioButton *optPro;
    QRadioButton *optSB;

    QRadioButton *optByPin;
    QRadioButton *optByName;
    QRadioButton *optByGrade;
    QRadioButton *optByScore;
    QRadioButton *optPPin;
    QRadioButton *optPPos;
    QCheckBox *chkPlayerCodes;

    QComboBox *cmbCardType;
    QComboBox *cmbRounds;
    QCheckBox *chkUserDetails;

    QPushButton *cmdHTML;
    QPushButton *cmdPreview;
    QPushButton *cmdPrint;
    QPushButton *cmdCancel;

    QWidget *m_groupArea;
    bool m_filling = false;
};
