/*
 * Reads and writes the settings object's fields in the first row of Cntrl, found by rowid. Load
 * fills the version alone or, for "All", every field. Update writes all ten stored fields back to
 * that same row, so it needs a full Load first, or unloaded fields go out with their defaults. A
 * missing row, or a null where text is required, throws AppError with source "cControl".
 */
#include "data/cControl.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"

namespace {

RecordSet firstRow(SqlConnection &db)
{
    // The rowid is carried as RowKey so Update can address the row; an empty table throws "No
    // current record."
    RecordSet rs = db.query(QStringLiteral("SELECT rowid AS RowKey, * FROM Cntrl ORDER BY rowid LIMIT 1"));
    if (rs.eof())
        throw AppError(ErrorNumber::Database + 21, QStringLiteral("cControl"), QStringLiteral("No current record."));
    return rs;
}

QString notNullText(const RecordSet &rs, const QString &field)
{
    const QVariant v = rs.value(field);
    // A null here is an error naming the field, not an empty text.
    if (v.isNull())
        throw AppError(ErrorNumber::InvalidUseOfNull, QStringLiteral("cControl"),
                       QStringLiteral("Invalid use of Null (%1)").arg(field));
    return v.toString();
}

}

void cControl::Load(const QString &what)
{
    RecordSet rs = firstRow(gDatabase->Db());
    m_vrsn = notNullText(rs, QStringLiteral("Vrsn"));
    if (what != QLatin1String("All"))
        return;
    m_ageDate = Basic::DateTextOf(rs.value(QStringLiteral("AgeDate")));
    m_maxDisplayAge = rs.text(QStringLiteral("MaxDisplayAge"));
    m_maxJuniorAge = rs.text(QStringLiteral("MaxJuniorAge"));
    m_bcfGradeChars = notNullText(rs, QStringLiteral("BCFGradeChars"));
    // Read as text and converted, then narrowed to 16 bits, the range the column's SMALLINT check
    // allows.
    m_surnameCase = static_cast<qint16>(Basic::CInt(notNullText(rs, QStringLiteral("SurnameCase"))));
    for (int i = 0; i < 4; ++i)
        m_userDefined[i] = notNullText(rs, QStringLiteral("UserDefined%1").arg(i + 1));
}

void cControl::Update()
{
    SqlConnection &db = gDatabase->Db();
    // The row is looked up again at write time rather than remembered from Load.
    const QVariant key = firstRow(db).value(QStringLiteral("RowKey"));
    db.update(QStringLiteral("Cntrl"),
              {
                  {QStringLiteral("Vrsn"), Basic::NumberText(Basic::Val(m_vrsn))},
                  {QStringLiteral("AgeDate"), Basic::StoredDateOrNull(m_ageDate)},
                  {QStringLiteral("MaxDisplayAge"), Basic::NullIfEmpty(m_maxDisplayAge)},
                  {QStringLiteral("MaxJuniorAge"), Basic::NullIfEmpty(m_maxJuniorAge)},
                  {QStringLiteral("BCFGradeChars"), m_bcfGradeChars},
                  {QStringLiteral("SurnameCase"), m_surnameCase},
                  {QStringLiteral("UserDefined1"), m_userDefined[0]},
                  {QStringLiteral("UserDefined2"), m_userDefined[1]},
                  {QStringLiteral("UserDefined3"), m_userDefined[2]},
                  {QStringLiteral("UserDefined4"), m_userDefined[3]},
              },
              QStringLiteral("rowid = ?"), {key});
}
