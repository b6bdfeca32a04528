#include "platform/RunningCopyLock.h"

#include "platform/AppError.h"
#include "platform/AppInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

RunningCopyLock::RunningCopyLock(const QString &databaseFile)
    : m_path(PathFor(databaseFile))
    , m_file(m_path)
{
    m_file.setStaleLockTime(StaleAfterMs);
    m_refresh.setInterval(RefreshEveryMs);
    QObject::connect(&m_refresh, &QTimer::timeout, &m_refresh, [this] { Refresh(); });
}

RunningCopyLock::~RunningCopyLock()
{
    Unlock();
}

QString RunningCopyLock::PathFor(const QString &databaseFile)
{
    return QFileInfo(databaseFile).absolutePath() + '/' + AppInfo::Title + QStringLiteral(".lock");
}

bool RunningCopyLock::TryLock()
{
    if (m_file.isLocked())
        return true;
    // The first run makes the data folder; its lock comes first.
    QDir().mkpath(QFileInfo(m_path).absolutePath());
    if (m_file.tryLock(0)) {
        m_refresh.start();
        return true;
    }
    if (m_file.error() == QLockFile::LockFailedError)
        return false;
    throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("RunningCopyLock"),
                   QStringLiteral("The lock file '%1' could not be made: %2.")
                       .arg(QDir::toNativeSeparators(m_path),
                            m_file.error() == QLockFile::PermissionError ? QStringLiteral("permission denied")
                                                                         : QStringLiteral("the folder can't be written")));
}

void RunningCopyLock::Unlock()
{
    m_refresh.stop();
    if (m_file.isLocked())
        m_file.unlock();
}

// The file's time is what tells a held lock from one left by a crash.
void RunningCopyLock::Refresh()
{
    QFile file(m_path);
    if (file.open(QIODevice::Append))
        file.setFileTime(QDateTime::currentDateTime(), QFileDevice::FileModificationTime);
}
