// The first run's take-over of the earlier product's data: 5,000 master-list
// players, 200 tournaments of 50 entrants and 100,000 pairing rows, from
// dBase files into a new database, with the progress window showing.
#include "../tests/support/EarlierProductFixture.h"
#include "ui/WindowServices.h"
#include "data/cDatabase.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include "BenchHome.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr int Masters = 5000;
constexpr int Tournaments = 200;
constexpr int EntrantsEach = 50;
constexpr int Rounds = 20;   // 25 boards a round: 500 pairing rows a tournament
constexpr int Clubs = 1500;

// Returns its argument unchanged; it only gives a literal the type QString, so both arms of
// conditionals such as the gender's have one type.
QString s(const QString &text) { return text; }

// Writes the earlier product's five dBase files into folder: the master list, the tournaments,
// their entrants, their pairing rows and the clubs.
void writeSource(const QString &folder)
{
    const QStringList surnames = {"SMITH", "JONES", "O'BRIEN", "TAYLOR", "BROWN", "WILLIAMS", "SMITH-JONES", "EVANS"};
    const QStringList forenames = {"John", "Mary", "Peter", "Anne", "David", "Susan"};

    const auto m = masterFields();
    QList<QVariantList> master;
    // Player 7, say, is EVANS, Mary, gender M, born 49 days after the base date, with grade 0
    // (every seventh player has none) and code 100007A.
    for (int i = 1; i <= Masters; ++i)
        master << rowOf(m, {{"MASTER_ID", s(QString::number(i))}, {"SURNAME", surnames[i % surnames.size()]},
                            {"FORENAME", forenames[i % forenames.size()]}, {"ADDRESS1", s("12 High Street")},
                            {"ADDRESS2", s("Northfield")}, {"ADDRESS4", s("LONDON")}, {"POSTCODE", s("N1 2AB")},
                            {"PHONE", s("020 7946 0000")}, {"GENDER", i % 3 ? s("M") : s("F")},
                            {"DOB", QDate(1940, 1, 1).addDays(i * 7)}, {"AGE", 20 + i % 60}, {"CLUB", s("Abbeyfield")},
                            {"GRADE", i % 7 ? 100 + i % 150 : 0}, {"GLETT", s("A")}, {"RGRADE", 90 + i % 120},
                            {"RLETT", s("B")}, {"ELO", 1800 + i % 400}, {"CODE", s(QString("%1A").arg(100000 + i))},
                            {"SPECIAL1", s("Y")}, {"SPECIAL2", s("N")}, {"CLUBCODE", s("ABBY")},
                            {"CLUBNAME", s("Abbeyfield")}});
    writeDbf(folder + "/MASTER.DBF", m, master);

    const auto g = garvickFields();
    QList<QVariantList> garvick;
    // Every tournament is locked and already at its last round; tournament t starts t × 30 days
    // after the base date.
    for (int t = 1; t <= Tournaments; ++t)
        garvick << rowOf(g, {{"T_ID", t}, {"TITLE", s(QString("Congress %1").arg(t))}, {"TOURN", s("Open")},
                             {"T_DATE", QDate(1985, 3, 1).addDays(t * 30)}, {"T_END", QDate(1985, 3, 3).addDays(t * 30)},
                             {"T_TYPE", s("B")}, {"ROUNDS", Rounds}, {"CURR_ROUND", Rounds}, {"DEF_GRADE", 100},
                             {"T_TEXT1", s("Held at the town hall")}, {"LOCKED", true}});
    writeDbf(folder + "/GARVICK.DBF", g, garvick);

    const auto p = playerFields();
    QList<QVariantList> players;
    for (int t = 1; t <= Tournaments; ++t)
        for (int e = 1; e <= EntrantsEach; ++e) {
            // Entrant 1 of tournament 1 links to master (37 + 101) % 5000 + 1 = 139; every tenth
            // entrant (e = 10, 20, ...) has a Null MASTER_ID instead.
            const int master = (t * 37 + e * 101) % Masters + 1;
            players << rowOf(p, {{"MASTER_ID", e % 10 ? s(QString::number(master)) : QVariant()}, {"T_ID", t},
                                 {"P_ID", e}, {"PIN", e}, {"FORENAME", forenames[e % forenames.size()]},
                                 {"SURNAME", surnames[e % surnames.size()]}, {"DOB", QDate(1950, 6, 1).addDays(e * 90)},
                                 {"CLUB", s("Abbeyfield")}, {"GRADE", 100 + e}, {"GLETT", s("A")}, {"RGRADE", 0},
                                 {"SCORE", 10.5}, {"G_POINTS", 2400}, {"NUM_GAMES", Rounds}, {"PLACE", e},
                                 {"WITHDRAWN", false}, {"ACOUNT", 12}, {"ACTIVE", true}, {"CLUBCODE", s("ABBY")}});
        }
    writeDbf(folder + "/PLAYERS.DBF", p, players);

    const auto r = resultFields();
    const QStringList codes = {"W", "D", "B"};
    QList<QVariantList> results;
    // Each round pairs entrant 2b−1 against 2b on board b: 200 tournaments × 20 rounds × 25 boards
    // give the 100,000 rows.
    for (int t = 1; t <= Tournaments; ++t)
        for (int round = 1; round <= Rounds; ++round)
            for (int board = 1; board <= EntrantsEach / 2; ++board)
                results << rowOf(r, {{"T_ID", t}, {"ROUND", round}, {"BOARD", board}, {"WHITE", board * 2 - 1},
                                     {"BLACK", board * 2}, {"RESULT", codes[(t + round + board) % 3]}});
    writeDbf(folder + "/RESULT.DBF", r, results);

    QList<QVariantList> clubs;
    // Four fields a club, given in the order of clubListFields: a code, a name and two further
    // text values.
    for (int c = 0; c < Clubs; ++c)
        clubs << QVariantList{s(QString("C%1").arg(c)), s(QString("Chess Club %1").arg(c)), s("NORF"), s("EAST")};
    writeDbf(folder + "/CLUB.DBF", clubListFields(), clubs);
}

void BM_FirstRunImport(benchmark::State &state)
{
    // The source is written once per process, on the first call, and kept in a static folder for
    // every later call.
    static QTemporaryDir source;
    static const bool written = (writeSource(source.path()), true);
    (void)written;

    cDatabase database;
    double total = 0;
    for (auto _ : state) {
        // Removing the previous iteration's database file is kept out of the benchmark's time, so
        // CreateAndCopy always starts from no file; the printed mean comes from QElapsedTimer
        // around the copy alone.
        state.PauseTiming();
        QFile::remove(database.DataDb());
        state.ResumeTiming();
        QElapsedTimer timer;
        timer.start();
        database.CreateAndCopy(source.path());
        total += timer.nsecsElapsed() / 1e9;
    }
    // Counted from the constants, not from the database: 100,000.
    state.counters["pairing_rows"] = Tournaments * Rounds * (EntrantsEach / 2);
    std::printf("first-run import of %d players, %d tournaments, %d entrants, %d pairing rows: %.3f s (target: 3 s)\n",
                Masters, Tournaments, Tournaments * EntrantsEach, Tournaments * Rounds * (EntrantsEach / 2),
                total / double(state.iterations()));
}
// Five iterations, measured in wall-clock time.
BENCHMARK(BM_FirstRunImport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(5);

}

int main(int argc, char **argv)
{
    // The database goes to a scratch home, never the user's own.
    QTemporaryDir home;
    // The home is isolated and the platform chosen before QApplication exists, and the window
    // services live only between its construction and the end of the benchmarks.
    IsolateHome(home);
    UseOffscreenUnlessSet();
    QApplication app(argc, argv);
    InstallWindowServices();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    RemoveWindowServices();
    return 0;
}
