// Scoring, sorting and board ordering on the largest congress: 1,200
// entrants, 11 rounds, 6,600 pairing rows, all held in the database.
// Targets: RecalcAll over all rounds with Sonneborn-Berger, saving every
// entrant, at most 50 ms, and linear in the pairing rows; SortPlayers by
// grade (mode 1) and by score (mode 5) at most 50 ms each; ReOrderBoards of
// one round of 600 boards at most 100 ms. Sorting and board ordering also
// run at ten times the entrants, where they may take at most 12 times as
// long (n log n); the growth is printed at the end.
#include "Congress.h"
#include "GrowthReporter.h"

#include "records/cPlayer.h"
#include "records/mPlayerArray.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <map>

namespace {

constexpr int Rounds = 11;

QTemporaryDir *g_home = nullptr;
std::map<int, std::unique_ptr<Congress>> g_congresses;

// One congress per size, made on first use and kept open.
std::pair<Congress *, std::shared_ptr<cTournament>> congress(int entrants)
{
    auto &c = g_congresses[entrants];
    if (!c)
        c = std::make_unique<Congress>(g_home->path() + QString("/c%1").arg(entrants), entrants, Rounds);
    static std::map<int, std::shared_ptr<cTournament>> opened;
    auto &t = opened[entrants];
    if (!t)
        t = c->Open();
    c->Install();
    return {c.get(), t};
}

void BM_RecalcAllSonnebornBerger(benchmark::State &state)
{
    auto [c, t] = congress(static_cast<int>(state.range(0)));
    // The last round in the tournament's own terms, as the reports pass it.
    const int lastRound = c->Rounds();
    for (auto _ : state)
        t->Players()->RecalcAll(lastRound, TieBreakMethod::SonnebornBerger);
    state.SetComplexityN(c->PairingRows());
    state.counters["entrants"] = c->Entrants();
    state.counters["rows"] = static_cast<double>(c->PairingRows());
}
BENCHMARK(BM_RecalcAllSonnebornBerger)->Arg(600)->Arg(1200)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

void BM_SortPlayers(benchmark::State &state)
{
    const int mode = static_cast<int>(state.range(0));
    auto [c, t] = congress(static_cast<int>(state.range(1)));
    t->Players()->RecalcAll(c->Rounds());   // scores for mode 5
    mPlayerArray::PlayerArray array;
    for (auto _ : state) {
        state.PauseTiming();
        mPlayerArray::LoadPlayerArray(*t->Players(), array);
        state.ResumeTiming();
        mPlayerArray::SortPlayers(mode, array);
    }
    state.SetLabel(mode == 1 ? "by grade" : "by score");
}
BENCHMARK(BM_SortPlayers)
    ->ArgsProduct({{1, 5}, {1200, 12000}})
    ->Unit(benchmark::kMillisecond);

// By pin where only ten pins are given, so nearly every entrant ties with
// a tenth of the others: the order of ties is worked out in full.
void BM_SortPlayersManyTies(benchmark::State &state)
{
    auto [c, t] = congress(static_cast<int>(state.range(0)));
    mPlayerArray::PlayerArray array;
    mPlayerArray::LoadPlayerArray(*t->Players(), array);
    QStringList pins;
    for (const auto &p : array) {
        pins << p->Pin();
        p->SetPin(QString::number(p->PlayerId().toInt() % 10));
    }
    for (auto _ : state) {
        state.PauseTiming();
        mPlayerArray::LoadPlayerArray(*t->Players(), array);
        state.ResumeTiming();
        mPlayerArray::SortPlayers(4, array);
    }
    mPlayerArray::LoadPlayerArray(*t->Players(), array);
    for (qsizetype k = 0; k < pins.size(); ++k)
        array[static_cast<size_t>(k)]->SetPin(pins[k]);
}
BENCHMARK(BM_SortPlayersManyTies)->Arg(1200)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_ReOrderBoards(benchmark::State &state)
{
    auto [c, t] = congress(static_cast<int>(state.range(0)));
    for (auto _ : state)
        t->Results()->ReOrderBoards(c->Rounds());
    state.counters["boards"] = c->Entrants() / 2;
}
BENCHMARK(BM_ReOrderBoards)->Arg(1200)->Arg(12000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    QTemporaryDir home;
    IsolateHome(home);
    g_home = &home;
    GrowthReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    g_congresses.clear();
    return 0;
}
