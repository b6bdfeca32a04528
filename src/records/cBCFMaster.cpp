/*
 * Reads one grading-list entry by its Ref into plain text fields, and looks up club names in Club
 * each time they are asked for. Gender is kept as the list's code and turned to and from a name
 * through PersonFields. Load always clears first, so a failed lookup leaves every field empty.
 */
#include "records/cBCFMaster.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/Basic.h"
#include "records/PersonFields.h"

QString cBCFMaster::Gender() const
{
    return PersonFields::GenderName(m_gender);
}

void cBCFMaster::SetGender(const QString &v)
{
    m_gender = PersonFields::GenderCode(v);
}

void cBCFMaster::Clear()
{
    *this = cBCFMaster();
}

void cBCFMaster::Load(const QString &code)
{
    Clear();
    const QString ref = code.trimmed();
    if (ref.isEmpty())
        return;
    RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT * FROM BCFMast WHERE Ref = ?"), {ref});
    if (rs.eof())
        return;

    const auto trimmedText = [&rs](const QString &column) { return Basic::ValueText(rs.value(column)).trimmed(); };
    // Ref is the one column taken without trimming.
    m_bcfCode = Basic::ValueText(rs.value("Ref"));
    m_fullName = trimmedText("Name");
    // The list's own code, whole: longer codes than "M" and "F" read as no gender.
    m_gender = trimmedText("Sex");
    m_longPlay = trimmedText("Grade");
    m_longPlayLett = trimmedText("Cat");
    m_prevLongPlay = trimmedText("Grade1");
    m_prevLongPlayLett = trimmedText("Cat1");
    m_rapidPlay = trimmedText("RGrade");
    m_rapidPlayLett = trimmedText("RCat");
    m_prevRapidPlay = trimmedText("RGrade1");
    m_prevRapidPlayLett = trimmedText("RCat1");
    for (int i = 0; i < 6; ++i)
        m_club[i] = trimmedText(QStringLiteral("Club%1").arg(i + 1));
    m_fideCode = trimmedText("FIDECode");

    // Date of birth and age are read together through PersonFields::FromRow, which yields both
    // texts from the DOB and Age columns.
    const auto [dob, age] = PersonFields::FromRow(rs.value("DOB"), rs.value("Age"));
    m_dob = dob;
    m_age = age;
}

QString cBCFMaster::ClubNameOf(const QString &code)
{
    // The code is trimmed before the lookup, and a code with no Club row gives the empty name.
    RecordSet rs = gDatabase->Db().query(QStringLiteral("SELECT Club FROM Club WHERE Code = ?"), {code.trimmed()});
    if (rs.eof())
        return {};
    return Basic::ValueText(rs.value("Club"));
}
