/*
 * Builds a tournament database in a folder for benchmarks and opens it the way the program does.
 * The constructor creates the database file and points the globals gDatabase and gControl at its
 * own database and settings object. It then makes the tournament row and fills the Player and
 * Result tables in one transaction. Open installs the globals again, hands a new tournament to the
 * control object and loads its row, entrants and results. The destructor clears the globals only
 * when they are still this congress's.
 */
#pragma once

// A congress held in its own database file for the benchmarks: entrants
// with grades, and every round fully paired with results.
#include "data/Globals.h"
#include "data/cControl.h"
#include "data/cDatabase.h"
#include "records/cPlayers.h"
#include "records/cResults.h"
#include "records/cTournament.h"

#include "BenchHome.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <memory>

class Congress
{
public:
    Congress(const QString &folder, int entrants, int rounds)
        : m_entrants(entrants), m_rounds(rounds)
    {
        QDir().mkpath(folder);
        m_database = std::make_unique<cDatabase>();
        m_database->CreateAt(folder + "/Garvick.mdb");
        Install();

        cTournament t;
        t.SetTitle("Congress");
        t.SetTourn("Open");
        t.SetTType("B");
        t.SetRounds(QString::number(rounds));
        t.SetDefGrade("80");
        t.Create();

        SqlConnection &db = m_database->Db();
        Transaction tx(db);
        Statement player = db.prepare(
            "INSERT INTO Player (TId, PId, MasterId, Pin, Surname, Forename, DOB, Age, Club, Code, Grade, GLett, "
            "RGrade, RLett, GMTitle, Score, ACount, NumGames, GPoints, Withdrawn) "
            "VALUES (1, ?, ?, ?, ?, ?, '1980-05-17', 44, 'Hastings', '123456A', ?, ?, ?, 'B', ?, 5.5, 30, 11, 1650, 0)");
        const char *letters[] = {"A", "B", "C", "D"};
        const char *titles[] = {"", "", "", "GM", "IM", "FM", "", "WF"};
        // Entrant 3, say, gets PId 3, MasterId 5003, Surname3, grade 83 with letter D, a Null
        // rapid grade (3 is a multiple of 3) and the title GM.
        for (int id = 1; id <= entrants; ++id)
            player.exec({id, id + 5000, id, QString("Surname%1").arg(id % 400), QString("Forename%1").arg(id),
                         80 + id % 150, letters[id % 4], id % 3 ? QVariant(70 + id % 140) : QVariant(),
                         titles[id % 8]});
        Statement result = db.prepare(
            "INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (1, ?, ?, ?, ?, ?)");
        const char *codes[] = {"W", "D", "B"};
        for (int round = 1; round <= rounds; ++round)
            for (int board = 1; board <= entrants / 2; ++board) {
                // With 10 entrants, round 1, board 1 pairs entrant 9 as White against 6 as Black;
                // results cycle W, D, B by board plus round.
                const int white = (board * 2 - 1 + round * 7) % entrants + 1;
                const int black = (board * 2 + round * 13) % entrants + 1;
                result.exec({round, board, white, black, codes[(board + round) % 3]});
            }
        tx.commit();
    }

    ~Congress()
    {
        if (gControl == &m_control) {
            gControl = nullptr;
            gDatabase = nullptr;
        }
        m_control.SetTournament(nullptr);
    }

    // Makes this congress's database and settings object the run's.
    void Install()
    {
        gDatabase = m_database.get();
        gControl = &m_control;
    }

    // Opens the tournament as the program does: row, entrants, pairing rows.
    std::shared_ptr<cTournament> Open()
    {
        Install();
        auto t = std::make_shared<cTournament>();
        m_control.SetTournament(t);
        t->Load("1");
        t->Players()->LoadAllPlayers();
        t->Results()->LoadAllResults();
        return t;
    }

    int Entrants() const { return m_entrants; }
    int Rounds() const { return m_rounds; }
    // Boards per round times rounds, the count of Result rows the constructor writes: 101 entrants
    // over 9 rounds give 50 × 9 = 450.
    long PairingRows() const { return static_cast<long>(m_entrants / 2) * m_rounds; }

private:
    int m_entrants;
    int m_rounds;
    // Declared before m_control, so it is destroyed after it.
    std::unique_ptr<cDatabase> m_database;
    cControl m_control;
};
