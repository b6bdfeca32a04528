/*
 * Converts record text fields to database values and back, and turns an UPDATE that changed no row
 * into an error. Each converter trims its input first, so blank text counts as empty.
 */
#include "records/RecordFields.h"

#include "platform/AppError.h"
#include "platform/Basic.h"

namespace RecordFields {

QVariant WholeOrNull(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    // CDbl reads the number and CLng makes it whole, so "12.5" is stored as 12 under half-to-even
    // rounding.
    return Basic::CLng(Basic::CDbl(t));
}

QVariant NumberOrNull(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    return Basic::CDbl(t);
}

bool YesNo(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    if (t.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    // Any other text must read as a number: "2" is true and "0" is false.
    return Basic::CDbl(t) != 0.0;
}

QString YesNoText(const QVariant &stored)
{
    return stored.toLongLong() != 0 ? QStringLiteral("True") : QStringLiteral("False");
}

void RequireChangedRow(qint64 changedRows, const QString &source)
{
    if (changedRows == 0)
        throw AppError(ErrorNumber::Database + 21, source, QStringLiteral("No current record."));
}

}
