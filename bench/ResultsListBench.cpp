// The list reports of the largest congress (1,200 entrants, 11 rounds)
// written as web pages, their score recalculation with a tie-break and the
// saving of every entrant included: the results list (target: at most
// 200 ms) and the cross table by score with positions and player codes.
#include "Congress.h"

#include "platform/print/PrintControl.h"
#include "reports/CrossTable.h"
#include "reports/PrintOptions.h"
#include "reports/ResultsList.h"
#include "reports/mPrintCntrl.h"

#include <QGuiApplication>

#include <benchmark/benchmark.h>

namespace {

QTemporaryDir *g_home = nullptr;
std::unique_ptr<Congress> g_congress;

Congress &OpenCongress()
{
    if (!g_congress)
        g_congress = std::make_unique<Congress>(g_home->path() + "/congress", 1200, 11);
    // The web page goes to the data folder.
    QDir().mkpath(gDatabase->DataDir());
    return *g_congress;
}

void BM_ResultsListToWebPage(benchmark::State &state)
{
    Congress &congress = OpenCongress();
    auto t = congress.Open();
    PrintOptions options;
    options.tieBreak = TieBreakMethod::SonnebornBerger;
    for (auto _ : state)
        ListResults(*t->Players(), mPrintCntrl::ToHtml, options);
    state.counters["entrants"] = congress.Entrants();
    state.counters["pages"] = mPrintCntrl::spDoc().pageCount();
}
BENCHMARK(BM_ResultsListToWebPage)->Unit(benchmark::kMillisecond);

void BM_CrossTableToWebPage(benchmark::State &state)
{
    Congress &congress = OpenCongress();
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
BENCHMARK(BM_CrossTableToWebPage)->Unit(benchmark::kMillisecond);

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
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_congress.reset();
    return 0;
}
