/*
 * These helpers open a stored tournament as the current one in m_control, and store entrants that
 * are read back through the tournament's player collection. They also write and read Result rows
 * with plain SQL, so tests can set up and check the table without going through cResults.
 */
#include "RecordsFixture.h"

std::shared_ptr<cTournament> RecordsTest::openTournament(const QString &type, const QString &rounds,
                                                         const QString &defGrade)
{
    auto t = std::make_shared<cTournament>();
    t->SetTitle("Spring Congress");
    t->SetTourn("Open");
    t->SetTType(type);
    t->SetRounds(rounds);
    t->SetDefGrade(defGrade);
    t->Create();
    m_control.SetTournament(t);
    return t;
}

std::shared_ptr<cPlayer> RecordsTest::addEntrant(const QString &surname, const QString &longPlay, const QString &pin)
{
    cTournament &t = *m_control.Tournament();
    cPlayer p;
    p.SetTournId(t.TournId());
    p.SetSurname(surname);
    p.SetForename("A");
    p.SetLongPlay(longPlay);
    p.SetPin(pin);
    p.Create();
    // The entrant is returned as loaded into the collection, so tests hold the same object that
    // the rows and the recalculation use.
    return t.Players()->Load(t.TournId(), p.PlayerId());
}

void RecordsTest::storeRow(int round, const QString &board, int white, int black, const QString &result)
{
    // An empty board is bound as Null, while white and black are bound as given, so 0 is stored as
    // 0.
    db().exec("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (?, ?, ?, ?, ?, ?)",
              {m_control.Tournament()->TournId().toInt(), round, board.isEmpty() ? QVariant() : QVariant(board.toInt()),
               white, black, result});
}

QStringList RecordsTest::storedRows(int round)
{
    QStringList rows;
    // The round is bound twice so that 0 makes the first test true and selects every round; rowid
    // order is insertion order, not round or board order.
    RecordSet rs = db().query("SELECT \"Round\", Board, White, Black, Result FROM Result WHERE TId = ? "
                              "AND (? = 0 OR \"Round\" = ?) ORDER BY rowid",
                              {m_control.Tournament()->TournId().toInt(), round, round});
    for (; !rs.eof(); rs.moveNext()) {
        QStringList f;
        for (int i = 0; i < 5; ++i)
            f << (rs.value(i).isNull() ? QStringLiteral("-") : rs.value(i).toString());
        rows << f.join('/');
    }
    return rows;
}
