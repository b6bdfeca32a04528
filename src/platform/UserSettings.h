#pragma once

#include <QString>

// The per-user settings store: application "Lorvath!", one group per
// section ("Configuration" for the folders). Values are text.
namespace UserSettings {

QString Get(const QString &section, const QString &key, const QString &defaultValue);
void Save(const QString &section, const QString &key, const QString &value);
bool Has(const QString &section, const QString &key);

inline const QString Configuration = QStringLiteral("Configuration");

}
