// The grading-list view over half a million rows: opening it and one
// type-ahead key.
#include "ui/cntlDataList.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/UserSettings.h"

#include <QApplication>
#include <QSettings>
#include <QRandomGenerator>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>

#include "BenchHome.h"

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
BENCHMARK(OpenGradingList)->Unit(benchmark::kMillisecond)->Iterations(3);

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
