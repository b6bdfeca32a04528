/*
 * Loads, saves and formats one person row for any kind of person whose table, key column and id
 * source are given by its Storage. Load fills the fields from the row with a key, and SaveFields
 * turns them back into every non-key column. Create inserts those columns under a fresh id, and
 * Update rewrites the first row holding the record's key. UpdateFrom applies a grading-list entry
 * and saves, putting the fields back as they were if the save throws.
 */
#include "records/PersonRecord.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/TextCut.h"
#include "records/PersonFields.h"
#include "records/RecordFields.h"
#include "records/cBCFMaster.h"

namespace {

// A grade column and its letter: no grade, no letter.
void addGrade(FieldValues &fields, const char *gradeColumn, const char *letterColumn, const QString &grade,
              const QString &letter)
{
    // A blank grade writes a null grade and an empty letter, so a letter without a grade is
    // dropped.
    if (grade.trimmed().isEmpty()) {
        fields.append({gradeColumn, QVariant()});
        fields.append({letterColumn, QString()});
    } else {
        // The engine refuses a grade that is not a whole number in range.
        fields.append({gradeColumn, grade});
        // The letter is stored as held, even when it is empty.
        fields.append({letterColumn, letter});
    }
}

}

QString PersonRecord::Gender() const
{
    return PersonFields::GenderName(m_gender);
}

void PersonRecord::SetGender(const QString &v)
{
    m_gender = PersonFields::GenderCode(v);
}

QString PersonRecord::Age() const
{
    return PersonFields::DisplayAge(m_age);
}

void PersonRecord::SetDOB(const QString &v)
{
    // An empty or all-space date clears the date of birth and the age together, keeping the rule
    // that an age is held only with a date.
    const QString text = v.trimmed();
    if (text.isEmpty()) {
        m_dob.clear();
        m_age.clear();
        return;
    }
    // The text is parsed and written back in the stored date form, so the same date typed two ways
    // is held the same.
    m_dob = Basic::DateText(Basic::CDate(text));
    // The age is worked out again from the settings' AgeDate and replaces any age set before.
    m_age = mCommon::AgeAt(PersonFields::SettingsAgeDate(), m_dob);
}

QString PersonRecord::DisplayAddress() const
{
    // Later lines are joined only after a non-empty first line, so without Address1 the result
    // stays empty whatever the other lines hold.
    QString s = m_address[0].trimmed();
    for (int i = 1; i < 4; ++i) {
        const QString line = m_address[i].trimmed();
        if (!line.isEmpty() && !s.isEmpty())
            s += QStringLiteral(", ") + line;
    }
    // The cut comes before the postcode is added, so the whole result can run longer than 70
    // characters. Trimming removes any space the cut leaves at the end.
    s = TextCut::Left(s, 70).trimmed();
    const QString postcode = m_postcode.trimmed();
    if (!postcode.isEmpty() && !s.isEmpty())
        s += QStringLiteral(", ") + postcode;
    return s;
}

QString PersonRecord::FullName() const
{
    return PersonFields::FullName(m_forename, m_surname);
}

QString PersonRecord::DisplayName(bool upper) const
{
    return PersonFields::DisplayName(m_surname, m_forename, upper);
}

void PersonRecord::LoadFields(const RecordSet &rs)
{
    // Every column is read as text, whatever type the database gives it.
    const auto text = [&rs](const QString &column) { return Basic::ValueText(rs.value(column)); };
    m_surname = text("Surname");
    m_forename = text("Forename");
    for (int i = 0; i < 4; ++i)
        m_address[i] = text(QStringLiteral("Address%1").arg(i + 1));
    m_postcode = text("Postcode");
    m_phone = text("Phone");
    m_eMail = text("eMail");
    m_gender = text("Gender");
    for (int i = 0; i < 4; ++i)
        m_special[i] = text(QStringLiteral("Special%1").arg(i + 1));
    m_club = text("Club");
    m_clubCode = text("ClubCode");
    m_clubName = text("ClubName");
    m_school = text("School");
    m_union = text("Union");
    m_nation = text("Nation");
    m_bcfCode = text("Code");
    m_longPlay = text("Grade");
    m_longPlayLett = text("GLett");
    m_rapidPlay = text("RGrade");
    m_rapidPlayLett = text("RLett");
    m_fide = text("ELO");
    m_gmTitle = text("GMTitle");

    // The date and age are read as a pair, so a stored age is used only when the row has a date.
    const auto [dob, age] = PersonFields::FromRow(rs.value("DOB"), rs.value("Age"));
    m_dob = dob;
    m_age = age;
}

FieldValues PersonRecord::SaveFields() const
{
    // The key column is not in this list; Create adds it and Update selects by it.
    FieldValues f{
        {"Surname", m_surname},
        {"Forename", m_forename},
        {"Address1", m_address[0]},
        {"Address2", m_address[1]},
        {"Address3", m_address[2]},
        {"Address4", m_address[3]},
        {"Postcode", m_postcode},
        {"Phone", m_phone},
        {"eMail", m_eMail},
    };
    // The age is kept only with a date of birth. An age that can't be
    // worked out (no reference date set) stays empty, never 0.
    if (m_dob.trimmed().isEmpty()) {
        f.append({"DOB", QVariant()});
        f.append({"Age", QVariant()});
    } else {
        f.append({"DOB", Basic::StoredDateOrNull(m_dob)});
        // The age is written as an integer. Text such as "12.7" goes through Val and CInt, and a
        // blank age is written as null.
        f.append({"Age", m_age.trimmed().isEmpty() ? QVariant() : QVariant(Basic::CInt(Basic::Val(m_age)))});
    }
    f.append({"Gender", m_gender});
    for (int i = 0; i < 4; ++i)
        f.append({QStringLiteral("Special%1").arg(i + 1), m_special[i]});
    f.append({"Club", m_club});
    f.append({"ClubCode", m_clubCode});
    f.append({"ClubName", m_clubName});
    f.append({"School", m_school});
    f.append({"Union", m_union});
    f.append({"Nation", m_nation});
    f.append({"Code", m_bcfCode});
    addGrade(f, "Grade", "GLett", m_longPlay, m_longPlayLett);
    addGrade(f, "RGrade", "RLett", m_rapidPlay, m_rapidPlayLett);
    // The ELO rating is converted to an integer in the same way as the age.
    f.append({"ELO", m_fide.trimmed().isEmpty() ? QVariant() : QVariant(Basic::CInt(Basic::Val(m_fide)))});
    f.append({"GMTitle", m_gmTitle});
    return f;
}

// Replaces every field and the key with those of a new record while keeping the same Storage.
void PersonRecord::Clear()
{
    *this = PersonRecord(*m_storage);
}

void PersonRecord::Load(const QString &id)
{
    // Clearing first means that an empty id, or one with no row, leaves an empty record with no
    // key.
    Clear();
    const QString key = id.trimmed();
    if (key.isEmpty())
        return;
    const Storage &s = Stored();
    // The key value goes in as a bound parameter, and only the Storage's table and column names
    // are put into the text.
    RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT * FROM %1 WHERE %2 = ?").arg(s.table, s.keyColumn),
                                         {key});
    if (rs.eof())
        return;
    // The key is taken from the row, not from the id text that was given.
    m_key = Basic::ValueText(rs.value(s.keyColumn));
    LoadFields(rs);
}

void PersonRecord::Create()
{
    const Storage &s = Stored();
    SqlConnection &db = gDatabase->Db();
    Transaction transaction(db);
    // The next id is taken inside the same transaction as the insert. m_key is set only after the
    // commit, so an insert that throws leaves the key as it was.
    const QString id = (gDatabase->*s.nextId)();
    // The key column is stored as a number, not as text.
    FieldValues row{{s.keyColumn, Basic::CLng(id)}};
    row.append(SaveFields());
    db.insert(s.table, row);
    transaction.commit();
    m_key = id;
}

void PersonRecord::Update()
{
    RequireKey("Update");
    const Storage &s = Stored();
    // The first row with the key, found and changed by one statement.
    const QString firstWithKey =
        QStringLiteral("rowid = (SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1)").arg(s.table, s.keyColumn);
    // Only the first row with the key is rewritten, even when several rows share it. A result
    // where no row changed is reported against the Storage's source.
    RecordFields::RequireChangedRow(gDatabase->Db().update(s.table, SaveFields(), firstWithKey, {m_key}), s.source);
}

void PersonRecord::UpdateFrom(const cBCFMaster &entry)
{
    // This copy is taken before any setter runs, so a failed save can put back every field, the
    // key included.
    const PersonRecord before = *this;
    if (!entry.BCFCode().isEmpty()) {
        SetBCFCode(entry.BCFCode());
        SetLongPlay(entry.LongPlay());
        SetLongPlayLett(entry.LongPlayLett());
        SetRapidPlay(entry.RapidPlay());
        SetRapidPlayLett(entry.RapidPlayLett());
    } else {
        // An entry without a code clears only the code, and the grades it carries are ignored.
        m_bcfCode.clear();
    }
    try {
        Update();
    } catch (...) {
        // The record shows what its row holds.
        *this = before;
        throw;
    }
}

void PersonRecord::RequireKey(const char *operation) const
{
    // The error names the operation, the kind of person and the key column, as in "Update needs a
    // stored … this one has no …".
    if (m_key.isEmpty())
        throw AppError(ErrorNumber::Database + 75, Stored().source,
                       QStringLiteral("%1 needs a stored %2; this one has no %3.")
                           .arg(QLatin1String(operation), Stored().what, Stored().keyColumn));
}
