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

#include "records/PlayerSortKeys.h"
#include "records/cPlayer.h"
#include "records/mPlayerArray.h"

#include <QCoreApplication>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <random>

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

// Every sort below sorts the entrants in a fresh order each run: one order
// sorted again and again is learnt by the processor's branch prediction
// when it is small, which flatters the smaller size (a library sort of
// 1,200 numbers then seems to take a seventh of its time).
class FreshOrder
{
public:
    explicit FreshOrder(cPlayers &players) : m_players(players) {}
    // Call with the timing paused.
    const mPlayerArray::PlayerArray &Next()
    {
        mPlayerArray::LoadPlayerArray(m_players, m_array);
        std::shuffle(m_array.begin(), m_array.end(), m_random);
        return m_array;
    }

private:
    cPlayers &m_players;
    mPlayerArray::PlayerArray m_array;
    std::mt19937 m_random{24};
};

void BM_SortPlayers(benchmark::State &state)
{
    const int mode = static_cast<int>(state.range(0));
    auto [c, t] = congress(static_cast<int>(state.range(1)));
    t->Players()->RecalcAll(c->Rounds());   // scores for mode 5
    FreshOrder fresh(*t->Players());
    // Kept beyond each run, so that letting go of the last run's entrants
    // (a count each) is not timed with the sort.
    mPlayerArray::PlayerArray array;
    for (auto _ : state) {
        state.PauseTiming();
        array = fresh.Next();
        state.ResumeTiming();
        mPlayerArray::SortPlayers(mode, array);
    }
    state.SetLabel(mode == 1 ? "by grade" : "by score");
}
BENCHMARK(BM_SortPlayers)
    ->ArgsProduct({{1, 5}, {1200, 12000}})
    ->Unit(benchmark::kMillisecond);

// Only ten pins given, so that sorting by pin makes nearly every entrant
// tie with a tenth of the others: the order of ties is worked out in full.
// The pins are put back afterwards.
class TenPins
{
public:
    explicit TenPins(cPlayers &players)
    {
        mPlayerArray::LoadPlayerArray(players, m_array);
        for (const auto &p : m_array) {
            m_pins << p->Pin();
            p->SetPin(QString::number(p->PlayerId().toInt() % 10));
        }
    }
    ~TenPins()
    {
        for (qsizetype k = 0; k < m_pins.size(); ++k)
            m_array[static_cast<size_t>(k)]->SetPin(m_pins[k]);
    }

private:
    mPlayerArray::PlayerArray m_array;
    QStringList m_pins;
};

void BM_SortPlayersManyTies(benchmark::State &state)
{
    auto [c, t] = congress(static_cast<int>(state.range(0)));
    TenPins tenPins(*t->Players());
    FreshOrder fresh(*t->Players());
    // Kept beyond each run, so that letting go of the last run's entrants
    // (a count each) is not timed with the sort.
    mPlayerArray::PlayerArray array;
    for (auto _ : state) {
        state.PauseTiming();
        array = fresh.Next();
        state.ResumeTiming();
        mPlayerArray::SortPlayers(4, array);
    }
}
BENCHMARK(BM_SortPlayersManyTies)->Arg(1200)->Arg(12000)->Unit(benchmark::kMillisecond);

// The anchor for the growth of the sorts: a library sort alone, of as many
// numbers with their slots, many of them tied, in a fresh order each run.
void BM_SortAnchor(benchmark::State &state)
{
    const auto count = static_cast<size_t>(state.range(0));
    std::vector<std::pair<double, int>> items(count);
    std::mt19937 random(12);
    for (size_t k = 0; k < count; ++k)
        items[k] = {std::uniform_int_distribution<int>(0, static_cast<int>(count) / 4)(random), static_cast<int>(k)};
    for (auto _ : state) {
        state.PauseTiming();
        std::shuffle(items.begin(), items.end(), random);
        state.ResumeTiming();
        std::stable_sort(items.begin(), items.end(),
                         [](const auto &a, const auto &b) { return a.first < b.first; });
        benchmark::DoNotOptimize(items.data());
    }
}
BENCHMARK(BM_SortAnchor)->Arg(1200)->Arg(12000)->Unit(benchmark::kMillisecond);

// The sorts above in their steps, timed apart: reading every entrant's keys,
// the comparison sort over them, and ordering the runs of ties (only the
// ten-pin sort has any). Modes 1 and 5 as above; mode 4 over ten pins.
struct SortStep {
    explicit SortStep(benchmark::State &state)
        : mode(static_cast<int>(state.range(0)))
    {
        auto [c, t] = congress(static_cast<int>(state.range(1)));
        t->Players()->RecalcAll(c->Rounds());
        if (mode == 4)
            tenPins = std::make_unique<TenPins>(*t->Players());
        fresh = std::make_unique<FreshOrder>(*t->Players());
        state.SetLabel(mode == 1 ? "by grade" : mode == 5 ? "by score" : "ten pins");
    }
    int mode;
    std::unique_ptr<TenPins> tenPins;
    std::unique_ptr<FreshOrder> fresh;
};

void BM_SortStepReadKeys(benchmark::State &state)
{
    SortStep step(state);
    for (auto _ : state) {
        state.PauseTiming();
        const mPlayerArray::PlayerArray &array = step.fresh->Next();
        state.ResumeTiming();
        PlayerSortKeys keys(step.mode, array);
        benchmark::DoNotOptimize(keys);
    }
}

void BM_SortStepByKeys(benchmark::State &state)
{
    SortStep step(state);
    for (auto _ : state) {
        state.PauseTiming();
        const PlayerSortKeys keys(step.mode, step.fresh->Next());
        state.ResumeTiming();
        benchmark::DoNotOptimize(keys.Sorted());
    }
}

void BM_SortStepOrderTies(benchmark::State &state)
{
    SortStep step(state);
    for (auto _ : state) {
        state.PauseTiming();
        KeySorted byKey = PlayerSortKeys(step.mode, step.fresh->Next()).Sorted();
        state.ResumeTiming();
        OrderTies(byKey);
        benchmark::DoNotOptimize(byKey.order.data());
    }
}

BENCHMARK(BM_SortStepReadKeys)->ArgsProduct({{1, 5, 4}, {1200, 12000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortStepByKeys)->ArgsProduct({{1, 5, 4}, {1200, 12000}})->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortStepOrderTies)->ArgsProduct({{4}, {1200, 12000}})->Unit(benchmark::kMillisecond);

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
