#pragma once

#include <QList>
#include <QString>

#include <utility>

// The per-user settings store: application "Lorvath!", one group per
// section ("Configuration" for the folders). Values are text.
namespace UserSettings {

QString Get(const QString &section, const QString &key, const QString &defaultValue);
void Save(const QString &section, const QString &key, const QString &value);
// Several keys of one section, written together: one write of the store
// rather than one (and its sync to the disk) per key.
using Values = QList<std::pair<QString, QString>>;
void SaveAll(const QString &section, const Values &values);
bool Has(const QString &section, const QString &key);

inline const QString Configuration = QStringLiteral("Configuration");

}
