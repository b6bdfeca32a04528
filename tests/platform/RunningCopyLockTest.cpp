#include "TestEnv.h"

#include "FailingDisk.h"
#include "OwnTempFolder.h"
#include "ReadOnlyPlaces.h"
#include "platform/AppError.h"

#include "platform/RunningCopyLock.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSysInfo>

#include <functional>
#include <iostream>
#include <memory>
#include <optional>

#include <sys/file.h>
#include <unistd.h>

namespace {

// A lock file as a copy of the program leaves it: process id, program name,
// host name.
void leaveLockFile(const QString &path, qint64 pid, const QString &host, qint64 ageMs)
{
    writeFile(path, QByteArray::number(pid) + "\nlorvath\n" + host.toUtf8() + '\n');
    ageFile(path, ageMs);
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
    ageFile(running.Path(), stale);
    RunningCopyLock second(path("running/Garvick.mdb"));
    EXPECT_FALSE(second.TryLock()) << "a copy running for long still counts";
}

// A file that names no process was left by a copy that crashed while making
// it: a few seconds old, it holds nobody up. A copy making its file creates
// it before it locks and writes it, so a file just made, or one a copy has
// locked, is left alone.
TEST_F(RunningCopyLockTest, LockFileNamingNoProcessIsTakenOnceAFewSecondsOld)
{
    const qint64 old = RunningCopyLock::NamelessStaleAfterMs + 1000;
    const struct {
        const char *what;
        QByteArray content;
        qint64 ageMs;
        bool copyStillMakingIt;
        bool taken;
    } cases[] = {
        {"empty", "", old, false, true},
        {"garbage", "not a lock\n\x01\x02\x03\n", old, false, true},
        {"zeros", QByteArray(64, '\0'), old, false, true},
        {"empty, just made", "", 0, false, false},
        {"garbage, just made", "not a lock\n", 0, false, false},
        {"empty, its copy still making it", "", old, true, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        RunningCopyLock lock(path("data/Garvick.mdb"));
        QFile::remove(lock.Path());
        writeFile(lock.Path(), c.content);
        ageFile(lock.Path(), c.ageMs);
        QFile making(lock.Path());
        if (c.copyStillMakingIt) {
            ASSERT_TRUE(making.open(QIODevice::ReadWrite));
            ASSERT_EQ(::flock(making.handle(), LOCK_EX | LOCK_NB), 0);
        }

        EXPECT_EQ(lock.TryLock(), c.taken);

        if (c.taken) {
            RunningCopyLock second(path("data/Garvick.mdb"));
            EXPECT_FALSE(second.TryLock()) << "the file taken over counts as held";
        } else {
            EXPECT_EQ(readFile(lock.Path()), c.content);
        }
    }
}

// The other program reads who holds the lock, and the file stays one that
// QLockFile reads as held by this process.
TEST_F(RunningCopyLockTest, TheFileSaysWhichProgramHoldsIt)
{
    using Program = RunningCopyLock::Program;
    for (const Program holder : {Program::Main, Program::Administration}) {
        RunningCopyLock held(path("data/Garvick.mdb"), holder);
        ASSERT_TRUE(held.TryLock());
        for (const Program other : {Program::Main, Program::Administration}) {
            RunningCopyLock refused(path("data/Garvick.mdb"), other);
            EXPECT_FALSE(refused.TryLock());
            EXPECT_EQ(refused.Holder(), holder);
        }
        QLockFile reader(held.Path());
        qint64 pid = 0;
        EXPECT_TRUE(reader.getLockInfo(&pid, nullptr, nullptr));
        EXPECT_EQ(pid, QCoreApplication::applicationPid());
    }
}

// No lock in a place where nothing can be written is no proof of another
// copy: the error gives the system's reason and what it means.
TEST_F(RunningCopyLockTest, LockThatCantBeMadeSaysWhy)
{
    const struct {
        const char *what;
        const char *folder;
        std::function<std::shared_ptr<void>(const QString &)> make;   // null when the case can't be made here
        QString reason;
    } cases[] = {
        {"read-only folder", "readonly",
         [](const QString &folder) { return std::make_shared<ReadOnlyFolder>(folder); }, "Permission denied"},
        {"read-only medium", "cdrom",
         [](const QString &folder) {
             auto disk = std::make_shared<ReadOnlyDisk>(folder);
             return disk->available() ? disk : nullptr;
         },
         "Read-only file system"},
        {"full disk", "full",
         [](const QString &folder) {
             auto disk = std::make_shared<FullDisk>(folder, 64);
             disk->fill();
             return disk->available() ? disk : nullptr;
         },
         "No space left on device"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        const QString folder = path(c.folder);
        RunningCopyLock lock(folder + "/Garvick.mdb");
        std::optional<QString> error;
        {
            const std::shared_ptr<void> place = c.make(folder);
            if (!place) {
                std::cout << "[  SKIPPED ] " << c.what << ": can't be made here\n";
                continue;
            }
            try {
                lock.TryLock();
            } catch (const AppError &e) {
                error = e.numberAndText();
            }
        }
        ASSERT_TRUE(error) << "no error";
        EXPECT_EQ(*error, "75: The lock file '" + folder + "/Lorvath!.lock' could not be made: " + c.reason
                              + ". The database can't be changed there.");
        EXPECT_FALSE(lock.IsLocked());
    }
}
