#pragma once

#include <QString>
#include <QVariant>

// Rules the master-list player and the grading-list entry share for the
// person fields they both hold.
namespace PersonFields {

// The stored gender code: the first character given, trimmed.
QString GenderCode(const QString &given);
// "Male" for exactly "M", "Female" for exactly "F", else empty.
QString GenderName(const QString &code);

// The date of birth and age of a stored row: both empty without a date;
// with a date and no stored age, the age at the settings' AgeDate.
struct DobAndAge {
    QString dob;
    QString age;
};
DobAndAge FromRow(const QVariant &dob, const QVariant &age);

// The settings' AgeDate, empty when there is no settings object.
QString SettingsAgeDate();
// The settings' MaxDisplayAge, likewise.
QString SettingsMaxDisplayAge();

// "Forename Surname", trimmed.
QString FullName(const QString &forename, const QString &surname);
// "Surname, Forename" with the surname upper-cased when asked; whichever of
// the two is set alone.
QString DisplayName(const QString &surname, const QString &forename, bool upper);
// The same name, as typed, put at the end of a text.
void AppendDisplayName(QString &to, QStringView surname, QStringView forename);

// The age to show: the age as held, or above the settings' MaxDisplayAge
// that limit followed by "+".
QString DisplayAge(const QString &age);

}
