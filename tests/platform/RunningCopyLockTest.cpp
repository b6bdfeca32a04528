#include "TestEnv.h"

#include "platform/RunningCopyLock.h"

#include <QDateTime>
#include <QFile>
#include <QSysInfo>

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
    RunningCopyLock first(path("copy.lock"));
    RunningCopyLock second(path("copy.lock"));
    ASSERT_TRUE(first.TryLock());
    EXPECT_FALSE(second.TryLock());
    first.Unlock();
    EXPECT_TRUE(second.TryLock());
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
        const QString file = path("left.lock");
        QFile::remove(file);
        leaveLockFile(file, c.pid, c.host, c.ageMs);
        RunningCopyLock lock(file);
        EXPECT_EQ(lock.TryLock(), c.taken) << c.what;
    }

    RunningCopyLock running(path("running.lock"));
    ASSERT_TRUE(running.TryLock());
    age(running.Path(), stale);
    RunningCopyLock second(running.Path());
    EXPECT_FALSE(second.TryLock()) << "a copy running for long still counts";
}
