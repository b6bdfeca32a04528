#include "platform/RunningCopyLock.h"

#include "platform/AppInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

RunningCopyLock::RunningCopyLock(const QString &path)
    : m_path(path.isEmpty() ? DefaultPath() : path)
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

QString RunningCopyLock::DefaultPath()
{
    return QDir::tempPath() + '/' + AppInfo::Title + QStringLiteral(".lock");
}

bool RunningCopyLock::TryLock()
{
    if (m_file.isLocked())
        return true;
    if (!m_file.tryLock(0))
        return false;
    m_refresh.start();
    return true;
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
