#include "platform/AppInfo.h"

#include <QCoreApplication>

namespace AppInfo {

namespace {
Version g_version{LORVATH_VERSION_MAJOR, LORVATH_VERSION_MINOR, LORVATH_VERSION_PATCH};
}

QString programDir()
{
    QString dir = QCoreApplication::instance() ? QCoreApplication::applicationDirPath()
                                               : QStringLiteral(".");
    if (!dir.endsWith('/'))
        dir += '/';
    return dir;
}

Version version() { return g_version; }
void setVersion(Version v) { g_version = v; }

QString versionText()
{
    return QStringLiteral("%1.%2.%3").arg(g_version.major).arg(g_version.minor).arg(g_version.revision);
}

}
