#pragma once

#include <QDialog>

class QRadioButton;

// "Allocate Pin Numbers": gives the open tournament's entrants their pins by
// grade, by name, in order of entry or at random, clears them, or checks
// them and shows the faults in the notes window. After each change it
// refreshes the tournament window's player list and, when the player list
// window called it, that window's grid too.
class frmPlayerPins : public QDialog
{
    Q_OBJECT

public:
    explicit frmPlayerPins(QWidget *parent = nullptr);

    // The calling window: "Tournament" or "ListPlayer".
    QString mForm;
    // True once closed; nothing else ends the dialog.
    bool mCancel = true;

    // Closing by the button, Esc or the close box comes here.
    void reject() override;

    static const QString ValidateTitle;
    static const QString AllCorrect;

private:
    void ApplyClicked();
    void ClearClicked();
    void ValidateClicked();
    void RefreshLists();

    QRadioButton *m_optGrade;
    QRadioButton *m_optName;
    QRadioButton *m_optOrder;
    QRadioButton *m_optRandom;
};
