/*
 * Holds the person-field rules that both records use. Gender codes and names convert in each
 * direction, and dates of birth and ages are read from a row. Ages are capped against the
 * settings' limit for display, and names are joined in both word orders. Settings are read through
 * the global control, and when there is none both settings read as empty.
 */
#include "records/PersonFields.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Basic.h"

namespace PersonFields {

QString GenderCode(const QString &given)
{
    // A leading space gives an empty code, because only the first character is kept before
    // trimming.
    return given.left(1).trimmed();
}

QString GenderName(const QString &code)
{
    if (code == QLatin1String("M"))
        return QStringLiteral("Male");
    if (code == QLatin1String("F"))
        return QStringLiteral("Female");
    return {};
}

DobAndAge FromRow(const QVariant &dob, const QVariant &age)
{
    if (dob.isNull())
        return {};
    DobAndAge d;
    d.dob = Basic::DateTextOf(dob);
    // An age stored in the row wins over one worked out from the date.
    d.age = age.isNull() ? mCommon::AgeAt(SettingsAgeDate(), d.dob) : Basic::ValueText(age);
    return d;
}

QString SettingsAgeDate()
{
    return gControl ? gControl->AgeDate() : QString();
}

QString SettingsMaxDisplayAge()
{
    return gControl ? gControl->MaxDisplayAge() : QString();
}

QString DisplayAge(const QString &age)
{
    const QString limit = SettingsMaxDisplayAge();
    // With a limit of 18, an age of 20 shows as "18+" and an age of 18 shows as "18".
    if (Basic::Val(limit) >= Basic::Val(age))
        return age;
    return limit + '+';
}

QString FullName(const QString &forename, const QString &surname)
{
    // Trimming drops the joining space when either part is empty.
    return (forename + ' ' + surname).trimmed();
}

QString DisplayName(const QString &surname, const QString &forename, bool upper)
{
    const QString s = upper ? surname.toUpper() : surname;
    if (forename.isEmpty())
        return s;
    QString name;
    name.reserve(s.size() + 2 + forename.size());
    AppendDisplayName(name, s, forename);
    return name;
}

void AppendDisplayName(QString &to, QStringView surname, QStringView forename)
{
    to += surname;
    // The ", " goes in only when both parts are set, so a lone surname or forename is appended
    // bare.
    if (!surname.isEmpty() && !forename.isEmpty())
        to += u", ";
    to += forename;
}

}
