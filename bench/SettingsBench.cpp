// The main window's placement saved on closing: four keys written one at a
// time (a write and sync of the store each) against written together.
#include "platform/UserSettings.h"

#include "BenchHome.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

const QString Section = QStringLiteral("Placement");

UserSettings::Values placement(int i)
{
    return {{"MainLeft", QString::number(1000 + i)}, {"MainTop", QString::number(800 + i)},
            {"MainWidth", "12200"}, {"MainHeight", "8100"}};
}

void BM_PlacementKeyByKey(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        for (const auto &[key, value] : placement(++i))
            UserSettings::Save(Section, key, value);
}

void BM_PlacementTogether(benchmark::State &state)
{
    int i = 0;
    for (auto _ : state)
        UserSettings::SaveAll(Section, placement(++i));
}

BENCHMARK(BM_PlacementKeyByKey)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlacementTogether)->Unit(benchmark::kMicrosecond);

}

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    IsolateHome(dir);
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
