// Opening the largest congress: 1,200 entrants and 11 rounds of pairings.
// Target: a load in at most 100 ms.
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResults.h"
#include "records/cTournament.h"

#include <QCoreApplication>
#include <QSettings>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

namespace {

constexpr int Entrants = 1200;
constexpr int Rounds = 11;

struct Congress {
    QTemporaryDir home;
    std::unique_ptr<cDatabase> database;
    cControl control;

    Congress()
    {
        // Keep the user's own settings and data out of it.
        qputenv("HOME", home.path().toUtf8());
        qputenv("XDG_DATA_HOME", (home.path() + "/.local/share").toUtf8());
        qputenv("XDG_CONFIG_HOME", (home.path() + "/.config").toUtf8());
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, home.path() + "/.config");
        database = std::make_unique<cDatabase>();
        database->CreateAt(home.path() + "/Garvick.mdb");
        gDatabase = database.get();
        gControl = &control;

        cTournament t;
        t.SetTitle("Congress");
        t.SetTourn("Open");
        t.SetTType("B");
        t.SetRounds(QString::number(Rounds));
        t.SetDefGrade("80");
        t.Create();

        SqlConnection &db = database->Db();
        Transaction tx(db);
        Statement player = db.prepare(
            "INSERT INTO Player (TId, PId, MasterId, Pin, Surname, Forename, DOB, Age, Club, Code, Grade, GLett, "
            "RGrade, RLett, Score, ACount, NumGames, GPoints, Withdrawn) "
            "VALUES (1, ?, ?, ?, ?, ?, '1980-05-17', 44, 'Hastings', '123456A', ?, 'A', ?, 'B', 5.5, 30, 11, 1650, 0)");
        for (int id = 1; id <= Entrants; ++id)
            player.exec({id, id + 5000, id, QString("Surname%1").arg(id % 400), QString("Forename%1").arg(id),
                         80 + id % 150, id % 3 ? QVariant(70 + id % 140) : QVariant()});
        Statement result = db.prepare(
            "INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (1, ?, ?, ?, ?, ?)");
        const char *codes[] = {"W", "D", "B"};
        for (int round = 1; round <= Rounds; ++round)
            for (int board = 1; board <= Entrants / 2; ++board) {
                const int white = (board * 2 - 1 + round * 7) % Entrants + 1;
                const int black = (board * 2 + round * 13) % Entrants + 1;
                result.exec({round, board, white, black, codes[(board + round) % 3]});
            }
        tx.commit();
    }

    ~Congress()
    {
        control.SetTournament(nullptr);
        gControl = nullptr;
        gDatabase = nullptr;
    }

    std::shared_ptr<cTournament> open()
    {
        auto t = std::make_shared<cTournament>();
        control.SetTournament(t);
        t->Load("1");
        t->Players()->LoadAllPlayers();
        t->Results()->LoadAllResults();
        return t;
    }
};

Congress *g_congress = nullptr;

Congress &congress()
{
    return *g_congress;
}

void BM_OpenCongress(benchmark::State &state)
{
    Congress &c = congress();
    for (auto _ : state) {
        auto t = c.open();
        benchmark::DoNotOptimize(t->Results()->Count());
    }
    state.counters["entrants"] = Entrants;
    state.counters["rows"] = static_cast<double>(c.control.Tournament()->Results()->Count());
}
BENCHMARK(BM_OpenCongress)->Unit(benchmark::kMillisecond);

// Sorting and scoring read every entrant's grade many times.
void BM_GradesOfEveryEntrant(benchmark::State &state)
{
    Congress &c = congress();
    auto t = c.open();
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
    Congress c;
    g_congress = &c;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
