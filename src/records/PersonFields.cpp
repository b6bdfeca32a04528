#include "records/PersonFields.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Basic.h"

namespace PersonFields {

QString GenderCode(const QString &given)
{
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
    d.age = age.isNull() ? mCommon::AgeAt(SettingsAgeDate(), d.dob) : Basic::ValueText(age);
    return d;
}

QString SettingsAgeDate()
{
    return gControl ? gControl->AgeDate() : QString();
}

}
