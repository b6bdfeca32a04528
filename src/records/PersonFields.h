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

}
