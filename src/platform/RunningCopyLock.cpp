#include "platform/RunningCopyLock.h"

#include "platform/AppError.h"
#include "platform/AppInfo.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <optional>

namespace {

// The line after QLockFile's own that names the holder.
QByteArray ProgramLine(RunningCopyLock::Program program)
{
    return program == RunningCopyLock::Program::Administration ? QByteArrayLiteral("LorvathAdmin")
                                                               : QByteArrayLiteral("Lorvath!");
}

// Why no file can be made in `folder` (or, when it isn't there, in the
// nearest folder above that is), in the system's own words; none when one
// can. A file of our own is made and written there the way the lock file
// would be.
std::optional<QString> WhyNoFileCanBeMade(QString folder)
{
    while (!QFileInfo(folder).isDir() && !QFileInfo(folder).isRoot())
        folder = QFileInfo(folder).absolutePath();
    QTemporaryFile probe(folder + '/' + AppInfo::Title + QStringLiteral(".XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    const QByteArray lockSized(256, '\n');
    if (probe.write(lockSized) != lockSized.size() || !probe.flush())
        return probe.errorString();
    return std::nullopt;
}

}

RunningCopyLock::RunningCopyLock(const QString &databaseFile, Program self)
    : m_path(PathFor(databaseFile))
    , m_self(self)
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
    const bool taken = m_file.tryLock(0) || (m_file.error() == QLockFile::LockFailedError && TakeOverEmptyLock());
    if (taken) {
        QFile file(m_path);
        if (file.open(QIODevice::Append))
            file.write(ProgramLine(m_self) + '\n');
        m_refresh.start();
        return true;
    }
    // Where no file can be made, a lock file already there is no proof of
    // another copy (one a crash left can't be taken over there either): the
    // reason is given, as for a folder without one.
    const std::optional<QString> why = WhyNoFileCanBeMade(QFileInfo(m_path).absolutePath());
    if (m_file.error() == QLockFile::LockFailedError && !why)
        return false;
    FailCantMake(why.value_or(QStringLiteral("the folder can't be written")));
}

RunningCopyLock::Program RunningCopyLock::Holder() const
{
    QFile file(m_path);
    if (!file.open(QIODevice::ReadOnly))
        return Program::Main;
    const QList<QByteArray> lines = file.readAll().split('\n');
    return lines.contains(ProgramLine(Program::Administration)) ? Program::Administration : Program::Main;
}

// A lock file that names no process (empty, or cut short by a crash while it
// was written) has no copy behind it, yet QLockFile lets it go only by its
// age. It is removed here as QLockFile removes a stale one: one remover at a
// time, and never while the copy that made it holds it. A copy makes its file
// first and only then locks and writes it, so a file that names no process
// yet is left alone for its first NamelessStaleAfterMs.
bool RunningCopyLock::TakeOverEmptyLock()
{
    if (m_file.getLockInfo(nullptr, nullptr, nullptr))
        return false;
    QLockFile remover(m_path + QStringLiteral(".rmlock"));
    if (!remover.tryLock(0))
        return false;
    const QDateTime made = QFileInfo(m_path).lastModified();
    if (!m_file.getLockInfo(nullptr, nullptr, nullptr) && made.isValid()
        && made.msecsTo(QDateTime::currentDateTime()) >= NamelessStaleAfterMs)
        m_file.removeStaleLockFile();
    return m_file.tryLock(0);
}

void RunningCopyLock::FailCantMake(const QString &why) const
{
    throw AppError(ErrorNumber::PathFileAccess, QStringLiteral("RunningCopyLock"),
                   QStringLiteral("The lock file '%1' could not be made: %2. The database can't be changed there.")
                       .arg(QDir::toNativeSeparators(m_path), why));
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
