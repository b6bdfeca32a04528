// What one Update of the progress window costs a job that reports every
// row, against the job's own work.
#include "ui/frmProgress.h"

#include <QApplication>

#include "BenchHome.h"

#include <benchmark/benchmark.h>

static void BM_ProgressUpdatePerRow(benchmark::State &state)
{
    frmProgress window;
    const long total = 1000000;
    window.Start(QStringLiteral("Importing"), total);
    long row = 0;
    for (auto _ : state) {
        window.Update(row);
        row = row + 1 < total ? row + 1 : 0;
    }
    window.Terminate();
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ProgressUpdatePerRow);

int main(int argc, char **argv)
{
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
