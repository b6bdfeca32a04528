#pragma once

#include <QString>

#include <memory>

class cMaster;
class cBCFMaster;
class cTournament;

// The settings object: the one row of table Cntrl held as text, and the
// run's current selections that windows hand to each other (the open
// tournament, the current master-list player, the grading-list entry last
// chosen). One per run of the main program (gControl).
class cControl
{
public:
    QString UserDefined1() const { return m_userDefined[0]; }
    QString UserDefined2() const { return m_userDefined[1]; }
    QString UserDefined3() const { return m_userDefined[2]; }
    QString UserDefined4() const { return m_userDefined[3]; }
    void SetUserDefined1(const QString &v) { m_userDefined[0] = v.trimmed(); }
    void SetUserDefined2(const QString &v) { m_userDefined[1] = v.trimmed(); }
    void SetUserDefined3(const QString &v) { m_userDefined[2] = v.trimmed(); }
    void SetUserDefined4(const QString &v) { m_userDefined[3] = v.trimmed(); }
    // 1 to 4.
    QString UserDefined(int n) const { return m_userDefined[n - 1]; }

    qint16 SurnameCase() const { return m_surnameCase; }
    void SetSurnameCase(qint16 v) { m_surnameCase = v; }

    // The stored letters keep the one space the setter adds.
    QString BCFGradeChars() const { return m_bcfGradeChars; }
    void SetBCFGradeChars(const QString &v) { m_bcfGradeChars = v.trimmed() + ' '; }

    QString MaxJuniorAge() const { return m_maxJuniorAge; }
    void SetMaxJuniorAge(const QString &v) { m_maxJuniorAge = v.trimmed(); }
    QString MaxDisplayAge() const { return m_maxDisplayAge; }
    void SetMaxDisplayAge(const QString &v) { m_maxDisplayAge = v.trimmed(); }
    // "dd/mm/yyyy", empty when none is set.
    QString AgeDate() const { return m_ageDate; }
    void SetAgeDate(const QString &v) { m_ageDate = v.trimmed(); }
    QString Vrsn() const { return m_vrsn; }
    void SetVrsn(const QString &v) { m_vrsn = v.trimmed(); }

    // Shared, not owned: the record lives while something refers to it.
    std::shared_ptr<cMaster> Master() const { return m_master; }
    void SetMaster(std::shared_ptr<cMaster> m) { m_master = std::move(m); }
    std::shared_ptr<cBCFMaster> BCFMaster() const { return m_bcfMaster; }
    void SetBCFMaster(std::shared_ptr<cBCFMaster> m) { m_bcfMaster = std::move(m); }
    std::shared_ptr<cTournament> Tournament() const { return m_tournament; }
    void SetTournament(std::shared_ptr<cTournament> t) { m_tournament = std::move(t); }

    // "Version" (or anything but "All") loads the version alone; "All" the
    // whole row.
    void Load(const QString &what);
    void Update();

private:
    QString m_userDefined[4];
    qint16 m_surnameCase = 0;
    QString m_bcfGradeChars;
    QString m_maxJuniorAge;
    QString m_maxDisplayAge;
    QString m_ageDate;
    QString m_vrsn;
    std::shared_ptr<cMaster> m_master;
    std::shared_ptr<cBCFMaster> m_bcfMaster;
    std::shared_ptr<cTournament> m_tournament;
};
