#pragma once

#include "platform/SqlConnection.h"

#include <QString>

class cBCFMaster;
class cDatabase;

// The person a register player and a contact both are: the same fields with
// the same rules, stored in rows of the same layout under each one's own
// key. Every field is text, numbers and dates included; setters trim.
class PersonRecord
{
public:
    QString GMTitle() const { return m_gmTitle; }
    void SetGMTitle(const QString &v) { m_gmTitle = v.trimmed(); }
    QString FIDE() const { return m_fide; }
    void SetFIDE(const QString &v) { m_fide = v.trimmed(); }
    QString RapidPlayLett() const { return m_rapidPlayLett; }
    void SetRapidPlayLett(const QString &v) { m_rapidPlayLett = v.trimmed(); }
    QString RapidPlay() const { return m_rapidPlay; }
    void SetRapidPlay(const QString &v) { m_rapidPlay = v.trimmed(); }
    QString LongPlayLett() const { return m_longPlayLett; }
    void SetLongPlayLett(const QString &v) { m_longPlayLett = v.trimmed(); }
    QString LongPlay() const { return m_longPlay; }
    void SetLongPlay(const QString &v) { m_longPlay = v.trimmed(); }
    // The federation's reference code (column Code).
    QString BCFCode() const { return m_bcfCode; }
    void SetBCFCode(const QString &v) { m_bcfCode = v.trimmed(); }
    QString Nation() const { return m_nation; }
    void SetNation(const QString &v) { m_nation = v.trimmed(); }
    QString Union() const { return m_union; }
    void SetUnion(const QString &v) { m_union = v.trimmed(); }
    QString School() const { return m_school; }
    void SetSchool(const QString &v) { m_school = v.trimmed(); }
    QString ClubName() const { return m_clubName; }
    void SetClubName(const QString &v) { m_clubName = v.trimmed(); }
    QString ClubCode() const { return m_clubCode; }
    void SetClubCode(const QString &v) { m_clubCode = v.trimmed(); }
    QString Club() const { return m_club; }
    void SetClub(const QString &v) { m_club = v.trimmed(); }
    // The user's flags: "Y" when set.
    QString Special4() const { return m_special[3]; }
    void SetSpecial4(const QString &v) { m_special[3] = v.trimmed(); }
    QString Special3() const { return m_special[2]; }
    void SetSpecial3(const QString &v) { m_special[2] = v.trimmed(); }
    QString Special2() const { return m_special[1]; }
    void SetSpecial2(const QString &v) { m_special[1] = v.trimmed(); }
    QString Special1() const { return m_special[0]; }
    void SetSpecial1(const QString &v) { m_special[0] = v.trimmed(); }
    // "Male", "Female" or empty; the Let keeps the first character only.
    QString Gender() const;
    void SetGender(const QString &v);
    // The age to show: the stored age, or the settings' MaxDisplayAge
    // followed by "+" when the age is above it.
    QString Age() const;
    // Stores the age as given; the date of birth is left alone.
    void SetAge(const QString &v) { m_age = v.trimmed(); }
    // The age in whole years as held, not capped for display.
    QString StoredAge() const { return m_age; }
    // "dd/mm/yyyy". Setting it recomputes Age at the settings' AgeDate; an
    // empty value empties both. Text that is no date is refused.
    QString DOB() const { return m_dob; }
    void SetDOB(const QString &v);
    QString eMail() const { return m_eMail; }
    void SeteMail(const QString &v) { m_eMail = v.trimmed(); }
    QString Phone() const { return m_phone; }
    void SetPhone(const QString &v) { m_phone = v.trimmed(); }
    QString Postcode() const { return m_postcode; }
    void SetPostcode(const QString &v) { m_postcode = v.trimmed(); }
    QString Address4() const { return m_address[3]; }
    void SetAddress4(const QString &v) { m_address[3] = v.trimmed(); }
    QString Address3() const { return m_address[2]; }
    void SetAddress3(const QString &v) { m_address[2] = v.trimmed(); }
    QString Address2() const { return m_address[1]; }
    void SetAddress2(const QString &v) { m_address[1] = v.trimmed(); }
    void SetAddress1(const QString &v) { m_address[0] = v.trimmed(); }
    // The address on one line: the lines that are set, joined by ", " and
    // cut to 70 characters, then the postcode. Empty without a first line.
    QString DisplayAddress() const;
    QString Address1() const { return m_address[0]; }
    void SetForename(const QString &v) { m_forename = v.trimmed(); }
    QString Forename() const { return m_forename; }
    void SetSurname(const QString &v) { m_surname = v.trimmed(); }
    QString Surname() const { return m_surname; }
    // "Forename Surname".
    QString FullName() const;
    // "SURNAME, Forename" (the surname upper-cased only when asked).
    QString DisplayName(bool upper) const;

    void Clear();
    // Fills the record from the row with the trimmed id; an empty id or an
    // id without a row leaves the record empty (its key included).
    void Load(const QString &id);
    // Adds a row under a new id, the highest stored plus one, kept as the
    // key. A key the record held before is not reused: another row may own it.
    void Create();
    // Rewrites the record's row; fails when there is none.
    void Update();
    // Takes the code and grades of a grading-list entry (an empty entry
    // clears the code and keeps the grades) and saves; when the save fails
    // the record keeps the fields it had.
    void UpdateFrom(const cBCFMaster &entry);

protected:
    // Where a kind of person is kept. The names are our own, never outside text.
    struct Storage {
        QString table;
        QString keyColumn;
        QString source;    // the error source
        QString what;      // the kind, in error messages
        QString (cDatabase::*nextId)();
    };
    explicit PersonRecord(const Storage &storage) : m_storage(&storage) {}

    QString Key() const { return m_key; }
    void SetKey(const QString &v) { m_key = v.trimmed(); }
    void ClearKey() { m_key.clear(); }
    const Storage &Stored() const { return *m_storage; }
    // Fails with a clear message when the record has no stored row to work on.
    void RequireKey(const char *operation) const;

private:
    void LoadFields(const RecordSet &rs);
    // Every column but the key, as the row is to hold them.
    FieldValues SaveFields() const;

    const Storage *m_storage;
    QString m_key;

    QString m_surname;
    QString m_forename;
    QString m_address[4];
    QString m_postcode;
    QString m_phone;
    QString m_eMail;
    QString m_dob;
    QString m_age;
    QString m_gender;
    QString m_special[4];
    QString m_club;
    QString m_clubCode;
    QString m_clubName;
    QString m_school;
    QString m_union;
    QString m_nation;
    QString m_bcfCode;
    QString m_longPlay;
    QString m_longPlayLett;
    QString m_rapidPlay;
    QString m_rapidPlayLett;
    QString m_fide;
    QString m_gmTitle;
};
