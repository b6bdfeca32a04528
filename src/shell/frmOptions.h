#pragma once

#include <QDialog>

class QCheckBox;
class QLineEdit;
class QPushButton;
class QStatusBar;

// The options dialog: the settings row (age date, display and junior age
// limits, grade letters, surnames in capitals, the captions of the four
// user flags) edited through gControl, and Recalc Ages, which stores the
// age date and recomputes every register player's age at once.
class frmOptions : public QDialog
{
    Q_OBJECT

public:
    explicit frmOptions(QWidget *parent = nullptr);

    // True after Cancel (also Esc and the close box), false after OK.
    bool mCancel = true;

    void reject() override;

    // Every register player's age at `ageDate` ("dd/mm/yyyy"), none for a
    // player without a date of birth; one transaction, with progress.
    static void RecalcAges(const QString &ageDate);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void cmdOk_Click();
    void cmdCalcAges_Click();
    // The rules a field's text must meet when it is left; false (after a
    // beep, the focus given back) when it doesn't.
    bool FieldLeft(QLineEdit *field);
    bool AllFieldsValid();

    QLineEdit *txtAgeDate;
    QLineEdit *txtMaxDisplayAge;
    QLineEdit *txtMaxJuniorAge;
    QLineEdit *txtBCFGradeChars;
    QLineEdit *txtUD[4];
    QCheckBox *chkCase;
    QPushButton *cmdCalcAges;
    QPushButton *cmdOk;
    QPushButton *cmdCancel;
    QStatusBar *sbMsg;
    bool m_refusing = false;
};
