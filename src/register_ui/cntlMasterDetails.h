#pragma once

#include "ui/cntlDetailPanel.h"

#include <memory>

class QComboBox;
class QGridLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class cMaster;

// One register player as labels (view, delete) or edit fields (new,
// update). Works on the very record the host hands it.
class cntlMasterDetails : public cntlDetailPanel
{
    Q_OBJECT
public:
    // A panel that shows labels until it first edits (the register view's)
    // makes its edit fields only then.
    enum class Editing { AtOnce, WhenNeeded };
    explicit cntlMasterDetails(QWidget *parent = nullptr, Editing editing = Editing::AtOnce);

    std::shared_ptr<cMaster> Master() const { return m_master; }
    void SetMaster(std::shared_ptr<cMaster> master) { m_master = std::move(master); }

    void Display() override;
    bool Valid() override;
    void Update() override;

    // The federation club with this code as the player's grade club, and its
    // union's first letter as the player's union; an empty code clears the
    // grade club and keeps the union. Nothing is saved.
    void ApplyGradeClub(const QString &code);

signals:
    // "Match..." saved the player's code and grades: the host's Cancel can no
    // longer undo them.
    void Matched();

private:
    void BuildTextFrame();
    void BuildLabelFrame();
    void CollectFields();
    void FillLists();
    void DisplayFields();
    void DateOfBirthLeft();
    void PickGradeClub();
    void MatchToGradingList();

    std::shared_ptr<cMaster> m_master;
    bool m_displayed = false;

    // Edit frame.
    QLineEdit *txtCode, *txtForename, *txtSurname, *txtAddress[4], *txtPostCode, *txtPhone, *txtDOB,
        *txtEMail, *txtUnion, *txtGradeCode, *txtNation, *txtGMTitle, *txtGrade, *txtRGrade, *txtELO;
    QComboBox *cmbGender, *cmbClub, *cmbSchool, *cmbGLett, *cmbRLett, *cmbUD[4];
    QLabel *txtAge, *txtGradeClub, *txtMasterId, *ltUD[4];
    QPushButton *cmdSelect, *cmdGradeClub;

    // Label frame.
    QLabel *lblCode, *lblForename, *lblSurname, *lblAddress[4], *lblPostcode, *lblPhone, *lblGender, *lblDOB,
        *lblAge, *lblemail, *lblClub, *lblGradeClub, *lblSchool, *lblUnion, *lblGradeCode, *lblNation,
        *lblGMTitle, *lblMasterId, *lblGrade, *lblRGrade, *lblELO, *lblUD[4], *llUD[4];
};
