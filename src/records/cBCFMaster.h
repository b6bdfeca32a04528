#pragma once

#include <QString>

// One entry of the federation's grading list (a row of BCFMast, key Ref),
// read-only: the lists are only ever replaced by the imports. The club
// names are looked up in Club at every read, so a held entry shows the
// club list as it is now.
class cBCFMaster
{
public:
    QString PrevRapidPlayLett() const { return m_prevRapidPlayLett; }
    void SetPrevRapidPlayLett(const QString &v) { m_prevRapidPlayLett = v.trimmed(); }
    QString PrevRapidPlay() const { return m_prevRapidPlay; }
    void SetPrevRapidPlay(const QString &v) { m_prevRapidPlay = v.trimmed(); }
    QString PrevLongPlayLett() const { return m_prevLongPlayLett; }
    void SetPrevLongPlayLett(const QString &v) { m_prevLongPlayLett = v.trimmed(); }
    QString PrevLongPlay() const { return m_prevLongPlay; }
    void SetPrevLongPlay(const QString &v) { m_prevLongPlay = v.trimmed(); }
    QString FIDECode() const { return m_fideCode; }
    void SetFIDECode(const QString &v) { m_fideCode = v.trimmed(); }

    QString Club1() const { return m_club[0]; }
    QString Club2() const { return m_club[1]; }
    QString Club3() const { return m_club[2]; }
    QString Club4() const { return m_club[3]; }
    QString Club5() const { return m_club[4]; }
    QString Club6() const { return m_club[5]; }
    void SetClub1(const QString &v) { m_club[0] = v.trimmed(); }
    void SetClub2(const QString &v) { m_club[1] = v.trimmed(); }
    void SetClub3(const QString &v) { m_club[2] = v.trimmed(); }
    void SetClub4(const QString &v) { m_club[3] = v.trimmed(); }
    void SetClub5(const QString &v) { m_club[4] = v.trimmed(); }
    void SetClub6(const QString &v) { m_club[5] = v.trimmed(); }
    // The name in Club of the club code, empty when Club has none.
    QString ClubName1() const { return ClubNameOf(m_club[0]); }
    QString ClubName2() const { return ClubNameOf(m_club[1]); }
    QString ClubName3() const { return ClubNameOf(m_club[2]); }
    QString ClubName4() const { return ClubNameOf(m_club[3]); }
    QString ClubName5() const { return ClubNameOf(m_club[4]); }
    QString ClubName6() const { return ClubNameOf(m_club[5]); }

    // "dd/mm/yyyy", empty when the list gives none.
    QString DOB() const { return m_dob; }
    void SetDOB(const QString &v) { m_dob = v.trimmed(); }
    QString RapidPlayLett() const { return m_rapidPlayLett; }
    void SetRapidPlayLett(const QString &v) { m_rapidPlayLett = v.trimmed(); }
    QString RapidPlay() const { return m_rapidPlay; }
    void SetRapidPlay(const QString &v) { m_rapidPlay = v.trimmed(); }
    QString LongPlayLett() const { return m_longPlayLett; }
    void SetLongPlayLett(const QString &v) { m_longPlayLett = v.trimmed(); }
    QString LongPlay() const { return m_longPlay; }
    void SetLongPlay(const QString &v) { m_longPlay = v.trimmed(); }
    // Not capped by the display limit, unlike a master-list player's age.
    QString Age() const { return m_age; }
    void SetAge(const QString &v) { m_age = v.trimmed(); }
    // "Male", "Female" or empty; the Let keeps the first character only.
    QString Gender() const;
    void SetGender(const QString &v);
    // The name as the list gives it; set only by Load.
    QString FullName() const { return m_fullName; }
    QString BCFCode() const { return m_bcfCode; }
    void SetBCFCode(const QString &v) { m_bcfCode = v.trimmed(); }

    void Clear();
    // Fills the entry from the row with the trimmed code; an empty code or a
    // code without a row leaves the entry empty (BCFCode included).
    void Load(const QString &code);

private:
    static QString ClubNameOf(const QString &code);

    QString m_bcfCode;
    QString m_fullName;
    QString m_gender;
    QString m_age;
    QString m_longPlay;
    QString m_longPlayLett;
    QString m_prevLongPlay;
    QString m_prevLongPlayLett;
    QString m_rapidPlay;
    QString m_rapidPlayLett;
    QString m_prevRapidPlay;
    QString m_prevRapidPlayLett;
    QString m_dob;
    QString m_club[6];
    QString m_fideCode;
};
