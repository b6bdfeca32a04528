#include "records/cMaster.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "records/PersonFields.h"
#include "records/cBCFMaster.h"
#include "records/cPlayer.h"

namespace {

// A grade column and its letter: no grade, no letter.
void addGrade(FieldValues &fields, const char *gradeColumn, const char *letterColumn, const QString &grade,
              const QString &letter)
{
    if (grade.trimmed().isEmpty()) {
        fields.append({gradeColumn, QVariant()});
        fields.append({letterColumn, QString()});
    } else {
        // The engine refuses a grade that is not a whole number in range.
        fields.append({gradeColumn, grade});
        fields.append({letterColumn, letter});
    }
}

}

QString cMaster::Gender() const
{
    return PersonFields::GenderName(m_gender);
}

void cMaster::SetGender(const QString &v)
{
    m_gender = PersonFields::GenderCode(v);
}

QString cMaster::Age() const
{
    return PersonFields::DisplayAge(m_age);
}

void cMaster::SetDOB(const QString &v)
{
    const QString text = v.trimmed();
    if (text.isEmpty()) {
        m_dob.clear();
        m_age.clear();
        return;
    }
    m_dob = Basic::DateText(Basic::CDate(text));
    m_age = mCommon::AgeAt(PersonFields::SettingsAgeDate(), m_dob);
}

QString cMaster::DisplayAddress() const
{
    QString s = m_address[0].trimmed();
    for (int i = 1; i < 4; ++i) {
        const QString line = m_address[i].trimmed();
        if (!line.isEmpty() && !s.isEmpty())
            s += QStringLiteral(", ") + line;
    }
    s = s.left(70).trimmed();
    const QString postcode = m_postcode.trimmed();
    if (!postcode.isEmpty() && !s.isEmpty())
        s += QStringLiteral(", ") + postcode;
    return s;
}

QString cMaster::FullName() const
{
    return PersonFields::FullName(m_forename, m_surname);
}

QString cMaster::DisplayName(bool upper) const
{
    return PersonFields::DisplayName(m_surname, m_forename, upper);
}

void cMaster::Clear()
{
    *this = cMaster();
}

void cMaster::Load(const QString &id)
{
    Clear();
    const QString key = id.trimmed();
    if (key.isEmpty())
        return;
    RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT * FROM Master WHERE MasterId = ?"), {key});
    if (rs.eof())
        return;

    const auto text = [&rs](const QString &column) { return Basic::ValueText(rs.value(column)); };
    m_masterId = text("MasterId");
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

    const auto [dob, age] = PersonFields::FromRow(rs.value("DOB"), rs.value("Age"));
    m_dob = dob;
    m_age = age;
}

FieldValues cMaster::SaveFields() const
{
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
    // The age is kept only with a date of birth, and then always as a number.
    if (m_dob.trimmed().isEmpty()) {
        f.append({"DOB", QVariant()});
        f.append({"Age", QVariant()});
    } else {
        f.append({"DOB", Basic::StoredDateOrNull(m_dob)});
        f.append({"Age", Basic::CInt(Basic::Val(m_age))});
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
    f.append({"ELO", m_fide.trimmed().isEmpty() ? QVariant() : QVariant(Basic::CInt(Basic::Val(m_fide)))});
    f.append({"GMTitle", m_gmTitle});
    return f;
}

void cMaster::Create()
{
    SqlConnection &db = gDatabase->Db();
    Transaction transaction(db);
    const QString id = gDatabase->NextMasterId();
    FieldValues row{{"MasterId", Basic::CLng(id)}};
    row.append(SaveFields());
    db.insert(QStringLiteral("Master"), row);
    transaction.commit();
    m_masterId = id;
}

void cMaster::Update()
{
    RequireId("Update");
    SqlConnection &db = gDatabase->Db();
    const QVariant row = db.scalar(QStringLiteral("SELECT rowid FROM Master WHERE MasterId = ? ORDER BY rowid LIMIT 1"),
                                   {m_masterId});
    if (row.isNull())
        throw AppError(ErrorNumber::Database + 21, QStringLiteral("cMaster"), QStringLiteral("No current record."));
    db.update(QStringLiteral("Master"), SaveFields(), QStringLiteral("rowid = ?"), {row});
}

void cMaster::Delete()
{
    RequireId("Delete");
    SqlConnection &db = gDatabase->Db();
    // Ids are handed out again (the highest plus one), so entries left
    // pointing at this id would pass to whoever gets it next. The entries
    // keep their own copies of the name and grades.
    Transaction transaction(db);
    db.exec(QStringLiteral("UPDATE Player SET MasterId = NULL WHERE MasterId = ?"), {m_masterId});
    db.exec(QStringLiteral("DELETE FROM Master WHERE MasterId = ?"), {m_masterId});
    transaction.commit();
    m_masterId.clear();
}

bool cMaster::DeleteRequired()
{
    RequireId("DeleteRequired");
    const QVariant entered =
        gDatabase->Db().scalar(QStringLiteral("SELECT 1 FROM Player WHERE MasterId = ? LIMIT 1"), {m_masterId});
    if (entered.isNull())
        return true;
    return AskYesNo(QStringLiteral(
        "The Player has been included in a Tournament. Do you still want to delete the player?"));
}

void cMaster::UpdateFrom(const cBCFMaster &entry)
{
    if (!entry.BCFCode().isEmpty()) {
        SetBCFCode(entry.BCFCode());
        SetLongPlay(entry.LongPlay());
        SetLongPlayLett(entry.LongPlayLett());
        SetRapidPlay(entry.RapidPlay());
        SetRapidPlayLett(entry.RapidPlayLett());
    } else {
        m_bcfCode.clear();
    }
    Update();
}

void cMaster::UpdateFromEntrant(const cPlayer &entrant)
{
    SetForename(entrant.Forename());
    SetSurname(entrant.Surname());
    SetDOB(entrant.DOB());
    SetClub(entrant.Club());
    SetClubName(entrant.ClubName());
    SetClubCode(entrant.ClubCode());
    SetSchool(entrant.School());
    SetGMTitle(entrant.GMTitle());
    SetLongPlay(entrant.LongPlay());
    SetLongPlayLett(entrant.LongPlayLett());
    SetRapidPlay(entrant.RapidPlay());
    SetRapidPlayLett(entrant.RapidPlayLett());
    SetFIDE(entrant.FIDE());
    SetBCFCode(entrant.BCFCode());
    Update();
}

void cMaster::RequireId(const char *operation) const
{
    if (m_masterId.isEmpty())
        throw AppError(ErrorNumber::Database + 75, QStringLiteral("cMaster"),
                       QStringLiteral("%1 needs a stored master-list player; this one has no MasterId.")
                           .arg(QLatin1String(operation)));
}
