#pragma once

// What every benchmark program sets up before it runs: a scratch home for
// settings and data, and the offscreen platform for its windows and fonts.
#include <QSettings>
#include <QTemporaryDir>

// Keeps the user's own settings and data out of the benchmarks; call once,
// before any database object is made.
inline void IsolateHome(const QTemporaryDir &home)
{
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + "/.config");
}

// No display is needed: windows and text measurement run offscreen unless
// the caller chose a platform.
inline void UseOffscreenUnlessSet()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
}
