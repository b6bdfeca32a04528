#include "TestEnv.h"

#include "OwnTempFolder.h"
#include "platform/AppError.h"

#include "platform/RunningCopyLock.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>

#include <optional>

#include <unistd.h>

namespace {

// Sets the file's time `ageMs` into the past.
void age(const QString &path, qint64 ageMs)
{
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::Append));
    ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addMSecs(-ageMs), QFileDevice::FileModificationTime));
}

// A lock file as a copy of the program leaves it: process id, program name,
// host name.
void leaveLockFile(const QString &path, qint64 pid, const QString &host, qint64 ageMs)
{
    writeFile(path, QByteArray::number(pid) + "\nlorvath\n" + host.toUtf8() + '\n');
    age(path, ageMs);
}

}

class RunningCopyLockTest : public TestEnv {};

TEST_F(RunningCopyLockTest, OneHolderAtATimeUntilUnlocked)
{
    RunningCopyLock first(path("data/Garvick.mdb"));
    RunningCopyLock second(path("data/Garvick.mdb"));
    ASSERT_TRUE(first.TryLock());
    EXPECT_EQ(first.Path(), path("data/Lorvath!.lock"));
    EXPECT_FALSE(second.TryLock());
    first.Unlock();
    EXPECT_TRUE(second.TryLock());
}

// The lock guards the database: a copy started with another temp folder (or
// by another user) sees it, and a copy on another database is not held up.
TEST_F(RunningCopyLockTest, SeenByEveryCopyOfTheSameDatabaseOnly)
{
    std::optional<OwnTempFolder> tmp(std::in_place, path("tmp-a"));
    RunningCopyLock first(path("data/Garvick.mdb"));
    ASSERT_TRUE(first.TryLock());
    tmp.emplace(path("tmp-b"));
    RunningCopyLock sameDatabase(path("data/Garvick.mdb"));
    EXPECT_FALSE(sameDatabase.TryLock());
    RunningCopyLock otherDatabase(path("other/Garvick.mdb"));
    EXPECT_TRUE(otherDatabase.TryLock());

    // A folder nobody may write to is no proof of another copy.
    if (::geteuid() != 0) {
        QDir().mkpath(path("readonly"));
        QFile::setPermissions(path("readonly"), QFile::ReadOwner | QFile::ExeOwner);
        RunningCopyLock cantLock(path("readonly/Garvick.mdb"));
        EXPECT_THROW(cantLock.TryLock(), AppError);
    }
}

TEST_F(RunningCopyLockTest, LockLeftByACrashStopsCountingButALongRunKeepsIt)
{
    const qint64 stale = RunningCopyLock::StaleAfterMs + 60 * 1000;
    const qint64 noSuchProcess = 1 << 30;
    const QString here = QSysInfo::machineHostName();
    const struct {
        const char *what;
        qint64 pid;
        QString host;
        qint64 ageMs;
        bool taken;
    } cases[] = {
        {"process gone, file fresh", noSuchProcess, here, 0, true},
        {"other host, file fresh", 1, "elsewhere.example", 0, false},
        {"other host, file stale", 1, "elsewhere.example", stale, true},
    };
    for (const auto &c : cases) {
        RunningCopyLock lock(path("data/Garvick.mdb"));
        QFile::remove(lock.Path());
        leaveLockFile(lock.Path(), c.pid, c.host, c.ageMs);
        EXPECT_EQ(lock.TryLock(), c.taken) << c.what;
    }

    RunningCopyLock running(path("running/Garvick.mdb"));
    ASSERT_TRUE(running.TryLock());
    age(running.Path(), stale);
    RunningCopyLock second(path("running/Garvick.mdb"));
    EXPECT_FALSE(second.TryLock()) << "a copy running for long still counts";
}
