/*
 * Reads and writes text values in a per-user INI store named by the application title. Each call
 * opens its own QSettings and enters the section's group before touching a key. Save goes through
 * SaveAll, so one key or many end in a single sync.
 */
#include "platform/UserSettings.h"

#include "platform/AppInfo.h"

#include <QSettings>

namespace UserSettings {

QString Get(const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, AppInfo::Title, AppInfo::Title);
    s.beginGroup(section);
    return s.value(key, defaultValue).toString();
}

void Save(const QString &section, const QString &key, const QString &value)
{
    SaveAll(section, {{key, value}});
}

void SaveAll(const QString &section, const Values &values)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, AppInfo::Title, AppInfo::Title);
    s.beginGroup(section);
    for (const auto &[key, value] : values)
        s.setValue(key, value);
    // Flushes the writes to the file before this QSettings is destroyed.
    s.sync();
}

bool Has(const QString &section, const QString &key)
{
    QSettings s(QSettings::IniFormat, QSettings::UserScope, AppInfo::Title, AppInfo::Title);
    s.beginGroup(section);
    return s.contains(key);
}

}
