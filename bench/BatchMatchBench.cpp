// The batch grading-list match of a register of 2,000 players who all have
// federation codes, run from Tools > Match Players to BCF Master List over a
// grading list made by the federation-list generator (LORVATH_LIST_TOOL, by
// default /work/shared/tools/make-federation-lists; LORVATH_LIST_ROWS rows,
// 500,000 by default).
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "platform/SqlConnection.h"
#include "records/cMaster.h"
#include "shell/frmMain.h"

#include <QAction>
#include <QDir>
#include <QTemporaryDir>

#include "BenchHome.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

// Points at the scratch home that RunInScratchHome makes, and only while the benchmarks run; the
// lists and data folders are made inside it.
QTemporaryDir *g_dir = nullptr;
// The most players registered, used as the query's LIMIT: a grading list with fewer qualifying
// entries gives a smaller register, and the printed count comes from the Master table.
constexpr int Players = 2000;

void BM_BatchMatchOfCodedPlayers(benchmark::State &state)
{
    const QString lists = g_dir->filePath("lists");
    const FederationLists made = MakeFederationLists(lists);
    if (!made.made) {
        state.SkipWithError(("could not run " + made.tool).toStdString().c_str());
        return;
    }
    const QString &rows = made.rows;

    // The data folder is set before Create; the globals point at these locals until the end of the
    // function, where they are cleared after the window is gone.
    cDatabase database;
    database.SetDataDir(g_dir->filePath("data") + '/');
    database.Create();
    database.ReplaceBCFMastList(lists, "Players.dbf");
    database.ReplaceClubTable(lists, "Club.dbf");
    SqlConnection &db = database.Db();
    cControl control;
    gDatabase = &database;
    gControl = &control;
    control.Load("Version");
    database.CheckVersion();
    control.Load("All");

    // Register players made from entries of the list, each with its code and
    // an old grade the batch is to refresh.
    {
        // Results come column by column: entries[0] holds the Refs and entries[1] the Names, row
        // by row in rowid order.
        const QVector<QVector<QString>> entries = db.queryText(
            "SELECT Ref, Name FROM BCFMast WHERE instr(Name, ',') > 0 AND length(Ref) <= 7 ORDER BY rowid LIMIT ?",
            {Players});
        Transaction t(db);
        for (qsizetype i = 0; i < entries[0].size(); ++i) {
            // The Name splits at its first comma: "SMITH, John" gives the surname "SMITH" and the
            // forename " John" with its space, each cut to 20 and 15 characters.
            const QString name = entries[1][i];
            const qsizetype comma = name.indexOf(',');
            cMaster m;
            m.SetSurname(name.left(comma).left(20));
            m.SetForename(name.mid(comma + 1).left(15));
            m.SetBCFCode(entries[0][i]);
            // Grade 1 with letter E is the same old grade the loop resets to before each timed
            // run.
            m.SetLongPlay("1");
            m.SetLongPlayLett("E");
            m.Create();
        }
        t.commit();
    }
    const long players = db.scalar("SELECT count(*) FROM Master").toLongLong();

    auto main = std::make_unique<frmMain>();
    QAction *batch = main->findChild<QAction *>("mnuTBCFMaster");

    double total = 0;
    long refreshed = 0;
    for (auto _ : state) {
        // Each iteration starts from every player holding the old grade, so both runs have the
        // same grades to refresh; afterwards refreshed counts the players whose grade or letter
        // changed.
        db.exec("UPDATE Master SET Grade = 1, GLett = 'E'");
        const auto start = std::chrono::steady_clock::now();
        batch->trigger();
        const double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        // Only the menu action's run is timed, as manual time, so resetting and counting stay out
        // of the figure.
        state.SetIterationTime(s);
        total += s;
        refreshed = db.scalar("SELECT count(*) FROM Master WHERE GLett <> 'E' OR Grade <> 1").toLongLong();
    }
    main.reset();
    gControl = nullptr;
    gDatabase = nullptr;

    const double seconds = total / double(state.iterations());
    state.counters["players"] = double(players);
    state.counters["refreshed"] = double(refreshed);
    state.counters["batch_s"] = seconds;
    std::printf("batch match of %ld coded players over a grading list of %s rows: %.3f s (target 2 s); "
                "%ld players' grades refreshed\n",
                players, qPrintable(rows), seconds, refreshed);
}

BENCHMARK(BM_BatchMatchOfCodedPlayers)->UseManualTime()->Unit(benchmark::kSecond)->Iterations(2);

}

int main(int argc, char **argv)
{
    return RunInScratchHome(argc, argv, g_dir);
}
