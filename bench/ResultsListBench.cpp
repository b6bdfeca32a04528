// The list reports of the largest congress (1,200 entrants, 11 rounds)
// written as web pages, their score recalculation with a tie-break and the
// saving of every entrant included: the results list (target: at most
// 200 ms) and the cross table by score with positions and player codes.
// Both also run at ten times the entrants, where they may take at most 12
// times as long; the growth is printed at the end.
#include "Congress.h"
#include "GrowthReporter.h"

#include "platform/print/PrintControl.h"
#include "reports/CrossTable.h"
#include "reports/PrintOptions.h"
#include "reports/ResultsList.h"
#include "reports/mPrintCntrl.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

#include <map>

namespace {

QTemporaryDir *g_home = nullptr;
std::map<int, std::unique_ptr<Congress>> g_congresses;

// One congress per size, made on first use.
Congress &OpenCongress(int entrants)
{
    auto &congress = g_congresses[entrants];
    if (!congress)
        congress = std::make_unique<Congress>(g_home->path() + QString("/congress%1").arg(entrants), entrants, 11);
    congress->Install();
    // The web page goes to the data folder.
    QDir().mkpath(gDatabase->DataDir());
    return *congress;
}

void BM_ResultsListToWebPage(benchmark::State &state)
{
    Congress &congress = OpenCongress(static_cast<int>(state.range(0)));
    auto t = congress.Open();
    PrintOptions options;
    options.tieBreak = TieBreakMethod::SonnebornBerger;
    for (auto _ : state)
        ListResults(*t->Players(), mPrintCntrl::ToHtml, options);
    state.counters["entrants"] = congress.Entrants();
    state.counters["pages"] = mPrintCntrl::spDoc().pageCount();
}
BENCHMARK(BM_ResultsListToWebPage)->Arg(1200)->Arg(12000)->Unit(benchmark::kMillisecond);

void BM_CrossTableToWebPage(benchmark::State &state)
{
    Congress &congress = OpenCongress(static_cast<int>(state.range(0)));
    auto t = congress.Open();
    PrintOptions options;
    options.tieBreak = TieBreakMethod::SonnebornBerger;
    options.crossOrder = PrintOptions::CrossOrder::ByScore;
    options.crossByPosition = true;
    options.playerCodes = true;
    for (auto _ : state)
        ListCrossTable(*t->Players(), mPrintCntrl::ToHtml, options);
    state.counters["entrants"] = congress.Entrants();
    state.counters["pages"] = mPrintCntrl::spDoc().pageCount();
}
BENCHMARK(BM_CrossTableToWebPage)->Arg(1200)->Arg(12000)->Unit(benchmark::kMillisecond);

}

int main(int argc, char **argv)
{
    // Text is measured with the report font; no screen is needed.
    UseOffscreenUnlessSet();
    QGuiApplication app(argc, argv);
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
