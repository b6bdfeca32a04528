// The grading-list view over half a million rows: opening it and one
// type-ahead key. Opening is measured beside the sqlite3 shell running the
// same query over the same file, its rows written to nowhere (target: at
// most 0.5 s, and at most 1.3 times the shell); the ratio is printed.
#include "ui/cntlDataList.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/UserSettings.h"

#include <QApplication>
#include <QProcess>
#include <QSettings>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "BenchHome.h"
#include "GrowthReporter.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int Rows = 500000;

struct Fixture {
    QTemporaryDir dir;
    cDatabase *db = nullptr;

    Fixture()
    {
        UserSettings::Save(UserSettings::Configuration, "DataDir", dir.path());
        db = new cDatabase;
        db->Create();
        gDatabase = db;
        QRandomGenerator rng(7);
        Transaction t(db->Db());
        Statement insert = db->Db().prepare("INSERT INTO BCFMast (Ref, Name, Age) VALUES (?, ?, '30')");
        for (int i = 0; i < Rows; ++i) {
            QString name;
            for (int k = 0; k < 8; ++k)
                name += QChar('A' + rng.bounded(26));
            insert.exec({QString::number(100000 + i) + 'A', name + ", J"});
        }
        t.commit();
    }
};

Fixture &fixture()
{
    static Fixture f;
    return f;
}

void OpenGradingList(benchmark::State &state)
{
    fixture();
    for (auto _ : state) {
        cntlDataList list(4);
        list.show();
        list.DisplayList();
        benchmark::DoNotOptimize(list.SelKey());
    }
}
BENCHMARK(OpenGradingList)->Unit(benchmark::kMillisecond)->Iterations(5);

// What the view asks of the engine, as the shell runs it.
void SqliteShellSameQuery(benchmark::State &state)
{
    fixture();
    const QString file = gDatabase->DataDb();
    for (auto _ : state) {
        QProcess shell;
        shell.setStandardOutputFile(QProcess::nullDevice());
        shell.start(QStringLiteral("sqlite3"),
                    {file, QStringLiteral("Select Ref, Name From BCFMast Order By CAST(Name AS TEXT) COLLATE BINARY ASC")});
        if (!shell.waitForFinished(60000) || shell.exitCode() != 0) {
            state.SkipWithError("the sqlite3 shell did not run");
            break;
        }
    }
}
BENCHMARK(SqliteShellSameQuery)->Unit(benchmark::kMillisecond)->Iterations(5);

void TypeAheadKey(benchmark::State &state)
{
    fixture();
    cntlDataList list(4);
    list.show();
    list.DisplayList();
    auto *grid = list.findChild<QTableView *>("lstData");
    const char keys[] = "MQZKBT";
    int i = 0;
    for (auto _ : state) {
        QTest::keyClick(grid, Qt::Key_Escape);
        QTest::keyClick(grid, keys[i++ % 6]);
        benchmark::DoNotOptimize(list.SelKey());
    }
}
BENCHMARK(TypeAheadKey)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    QTemporaryDir home;
    IsolateHome(home);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    GrowthReporter reporter;
    reporter.Compare("OpenGradingList", "SqliteShellSameQuery");
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
