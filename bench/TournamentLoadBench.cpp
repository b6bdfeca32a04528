// Opening the largest congress: 1,200 entrants and 11 rounds of pairings.
// Target: a load in at most 100 ms.
#include "Congress.h"

#include "records/cPlayer.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

namespace {

// The size the benchmark opens and the count it reports; it must match what main builds the
// congress with.
constexpr int Entrants = 1200;
constexpr int Rounds = 11;

// Set by main before any benchmark runs; congress() dereferences it without a check.
Congress *g_congress = nullptr;

Congress &congress()
{
    return *g_congress;
}

void BM_OpenCongress(benchmark::State &state)
{
    Congress &c = congress();
    // Declared outside the loop so the last opened tournament is still there for the rows counter;
    // each new open replaces the previous reference inside the timed loop.
    std::shared_ptr<cTournament> t;
    for (auto _ : state) {
        t = c.Open();
        benchmark::DoNotOptimize(t->Results()->Count());
    }
    state.counters["entrants"] = Entrants;
    state.counters["rows"] = static_cast<double>(t->Results()->Count());
}
BENCHMARK(BM_OpenCongress)->Unit(benchmark::kMillisecond);

// Sorting and scoring read every entrant's grade many times.
void BM_GradesOfEveryEntrant(benchmark::State &state)
{
    Congress &c = congress();
    // Opened once, outside the loop, so that only the grade reads are timed.
    auto t = c.Open();
    for (auto _ : state)
        for (const auto &p : *t->Players())
            benchmark::DoNotOptimize(p->DisplayGrade());
}
BENCHMARK(BM_GradesOfEveryEntrant)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    IsolateHome(home);
    // Built once in the scratch home and shared by both benchmarks through g_congress.
    Congress c(home.path(), Entrants, Rounds);
    g_congress = &c;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
