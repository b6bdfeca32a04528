#pragma once

// What every benchmark program sets up before it runs: a scratch home for
// settings and data, and the offscreen platform for its windows and fonts.
#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <functional>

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

// The main of a benchmark whose windows and data live in a scratch home of
// the run's own: `home` points at it while the benchmarks run. `release`
// lets go of what the benchmarks kept for the whole run (a database, a
// congress) while the application and the home still stand: a database
// left to the end of the process is closed after Qt's register of SQL
// connections is gone, and crashes there.
inline int RunInScratchHome(int argc, char **argv, QTemporaryDir *&home,
                            const std::function<void()> &release = {})
{
    QTemporaryDir dir;
    home = &dir;
    IsolateHome(dir);
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);

    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    if (release)
        release();
    home = nullptr;
    return 0;
}

// The federation's list files (players and 2,000 clubs) written into a
// folder by the generator: LORVATH_LIST_TOOL, default
// /work/shared/tools/make-federation-lists, making LORVATH_LIST_ROWS rows,
// default 500,000.
struct FederationLists
{
    QString tool;
    QString rows;
    bool made = false;
    // Why the generator failed, when it did: the process's error and what
    // the generator wrote to its error output.
    QString processError;
    QString errorOutput;
};

inline FederationLists MakeFederationLists(const QString &folder)
{
    FederationLists lists;
    lists.tool = qEnvironmentVariable("LORVATH_LIST_TOOL", "/work/shared/tools/make-federation-lists");
    lists.rows = qEnvironmentVariable("LORVATH_LIST_ROWS", "500000");
    QProcess run;
    run.start(lists.tool, {folder, "--players", lists.rows, "--clubs", "2000"});
    lists.made = run.waitForFinished(600000) && run.exitCode() == 0;
    if (!lists.made) {
        lists.processError = run.errorString();
        lists.errorOutput = QString::fromLocal8Bit(run.readAllStandardError());
    }
    return lists;
}
