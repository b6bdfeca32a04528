#pragma once

#include <QLockFile>
#include <QString>
#include <QTimer>

// The mark that a copy of the main program has a database open: a lock file
// beside the database file, named after the application title, held from
// start-up to the end of the run. It guards the database, not the machine:
// both programs and every user of that file see the same lock, whatever
// their temp folder, and separate databases don't block each other. The
// administration program takes the same lock while it replaces the file.
//
// A copy that crashed leaves its file behind. It stops counting at once when
// its process is known to be gone, once it is NamelessStaleAfterMs old when
// the file names no process at all (empty, or cut short by a crash while it
// was written: a copy starting this moment has not written it yet), and
// otherwise (another host name, a process id taken over by another program)
// once it has not been refreshed for StaleAfterMs. A running copy refreshes
// its file well within that time, so a long run is never taken for a crashed
// one.
//
// The file is QLockFile's own, so either program reads what the other wrote;
// one line after QLockFile's says which program holds it.
class RunningCopyLock
{
public:
    static constexpr int StaleAfterMs = 5 * 60 * 1000;
    static constexpr int RefreshEveryMs = 60 * 1000;
    static constexpr int NamelessStaleAfterMs = 10 * 1000;

    enum class Program { Main, Administration };

    explicit RunningCopyLock(const QString &databaseFile, Program self = Program::Main);
    ~RunningCopyLock();
    RunningCopyLock(const RunningCopyLock &) = delete;
    RunningCopyLock &operator=(const RunningCopyLock &) = delete;

    // The database file's folder + "/" + the application title + ".lock".
    static QString PathFor(const QString &databaseFile);

    QString Path() const { return m_path; }
    // True when this run now holds the lock (or already did); false while
    // another running copy holds it. A lock that can't be made at all (a
    // read-only folder or medium, a full disk, even with a lock file already
    // there) is an AppError that gives the system's reason.
    bool TryLock();
    bool IsLocked() const { return m_file.isLocked(); }
    void Unlock();

    // Which program holds the lock that TryLock could not take. A file
    // without the line (or gone meanwhile) counts as the main program's.
    Program Holder() const;

private:
    void Refresh();
    bool TakeOverEmptyLock();
    [[noreturn]] void FailCantMake(const QString &why) const;

    QString m_path;
    Program m_self;
    QLockFile m_file;
    QTimer m_refresh;
};
