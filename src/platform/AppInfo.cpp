/*
 * Keeps the running program's folder and version in file-level state that the setters change and
 * the getters read; the version starts from build-time macros.
 */
#include "platform/AppInfo.h"

#include <QCoreApplication>
#include <QVersionNumber>

namespace AppInfo {

namespace {
Version g_version{LORVATH_VERSION_MAJOR, LORVATH_VERSION_MINOR, LORVATH_VERSION_PATCH};
QString g_programDir;
}

QString programDir()
{
    // An empty override falls back to the application's folder, or to "." before any
    // QCoreApplication exists.
    QString dir = !g_programDir.isEmpty()              ? g_programDir
                  : QCoreApplication::instance()       ? QCoreApplication::applicationDirPath()
                                                       : QStringLiteral(".");
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

void setProgramDir(const QString &folder) { g_programDir = folder; }

Version version() { return g_version; }
void setVersion(Version v) { g_version = v; }

void setVersionText(const QString &text)
{
    const QVersionNumber number = QVersionNumber::fromString(text);
    // Missing parts read as 0, so "2.1" gives 2.1.0.
    g_version = {number.majorVersion(), number.minorVersion(), number.microVersion()};
}

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(g_version.major).arg(g_version.minor).arg(g_version.revision);
}

}
