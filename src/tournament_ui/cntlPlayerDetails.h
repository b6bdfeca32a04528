#pragma once

#include "ui/cntlDetailPanel.h"

#include <memory>

class cPlayer;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

// One entrant of the open tournament as read-only labels (view and delete)
// or edit fields (new and update). Creating an entrant makes it the open
// tournament's selected player; updating one that came from the register
// offers to copy the edits to the register person.
class cntlPlayerDetails : public cntlDetailPanel
{
    Q_OBJECT

public:
    explicit cntlPlayerDetails(QWidget *parent = nullptr);

    std::shared_ptr<cPlayer> Player() const { return m_player; }
    void SetPlayer(std::shared_ptr<cPlayer> player) { m_player = std::move(player); }

    void Display() override;
    bool Valid() override;
    void Update() override;

    static const QString PushQuestion;

signals:
    // "Select..." saved a grading-list match to the entrant and its register
    // person.
    void Matched();

protected:
    Frame FrameForMode(int mode) const override;

private:
    void BuildLabelFrame();
    void BuildTextFrame();
    void CollectFields();
    void PushToMaster();
    void DateLeft();
    void GradeClubClicked();
    void SelectClicked();
    void FillLists();

    std::shared_ptr<cPlayer> m_player;

    // Label frame.
    QLabel *m_lblCode, *m_lblForename, *m_lblSurname, *m_lblDOB, *m_lblAge, *m_lblMasterId;
    QLabel *m_lblClub, *m_lblGradeClub, *m_lblSchool, *m_lblGMTitle, *m_lblGrade, *m_lblRGrade, *m_lblELO;

    // Edit frame.
    QLineEdit *m_txtCode, *m_txtForename, *m_txtSurname, *m_txtDOB, *m_txtGMTitle, *m_txtGrade, *m_txtRGrade,
        *m_txtELO;
    QLabel *m_txtAge, *m_txtMasterId, *m_txtGradeClub, *m_txtGradeCode;
    QComboBox *m_cmbClub, *m_cmbSchool, *m_cmbGLett, *m_cmbRLett;
    QPushButton *m_cmdSelect, *m_cmdGradeClub;
};
