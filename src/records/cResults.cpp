/*
 * Keeps the open tournament's pairing rows in one list and moves them between that list and the
 * Result table. Loading reads every stored row first, then appends them and pads each round with
 * blank rows. Saving a round deletes its stored rows and inserts the list's rows of that round
 * that have a player. UpdateResultsAndScores runs that save and the full score recalculation in
 * one transaction. Board helpers read board and round texts as numbers to propose, find and
 * renumber boards. item and Remove take positions from 1.
 */
#include "records/cResults.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/Basic.h"
#include "records/RecordFields.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cTournament.h"

#include <QHash>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

bool HasBoard(const cResult &row)
{
    // A board of blanks only counts as no board.
    return !row.Board().trimmed().isEmpty();
}

bool HasPlayer(const cResult &row)
{
    return row.White() || row.Black();
}

}

bool cResults::InRound(const cResult &row, int round)
{
    // A round text that does not read as the number is not in that round.
    return Basic::Val(row.Round()) == round;
}

int cResults::BlankRowsFor(int rowsOfRound)
{
    const int entrants = OpenTournament().Players()->Count();
    // Aims at half the entrants plus 5, minus the rows held, with at least 5. With 20 entrants and
    // 6 rows: max(5, 10 - 6 + 5) = 9. With 21 entrants, the integer halving gives 10.
    return std::max(5, entrants / 2 - rowsOfRound + 5);
}

void cResults::AddBlankRows(int round, int count)
{
    const QString r = QString::number(round);
    for (int i = 0; i < count; ++i)
        Add(r, QString(), nullptr, nullptr, QString());
}

int cResults::CountForRound(int round) const
{
    int n = 0;
    for (const auto &row : m_rows)
        if (InRound(*row, round))
            ++n;
    return n;
}

QString cResults::FirstBoard(int round) const
{
    // Infinity stands for "no board seen yet". Rows of later rounds are ignored.
    constexpr double none = std::numeric_limits<double>::infinity();
    double lowestOfRound = none, lowestEarlier = none;
    for (const auto &row : m_rows) {
        if (!HasBoard(*row))
            continue;
        const double board = Basic::Val(row->Board());
        const double r = Basic::Val(row->Round());
        if (r == round)
            lowestOfRound = std::min(lowestOfRound, board);
        else if (r <= round - 1)
            lowestEarlier = std::min(lowestEarlier, board);
    }
    // If round 3 has no boards but round 1 has boards 4 to 8, the answer is "4".
    if (lowestOfRound != none)
        return QString::number(Basic::CInt(lowestOfRound));
    if (lowestEarlier != none)
        return QString::number(Basic::CInt(lowestEarlier));
    return QStringLiteral("1");
}

int cResults::NextBoard(int round) const
{
    constexpr double none = std::numeric_limits<double>::infinity();
    double low = none;
    double high = 0;
    bool roundHasRows = false;
    for (const auto &row : m_rows) {
        // low is the lowest board in any round up to round + 1. high is the highest board of this
        // round, where a blank row's empty board reads as 0.
        const double r = Basic::Val(row->Round());
        // Rounds up to the next one: a round being paired ahead of time
        // already holds the boards the event uses.
        if (r - 1 <= round && HasBoard(*row))
            low = std::min(low, Basic::Val(row->Board()));
        if (r == round) {
            const double board = Basic::Val(row->Board());
            // The round's first row replaces the starting 0, so the round's own highest board is
            // taken even when its boards read below zero.
            high = roundHasRows ? std::max(high, board) : board;
            roundHasRows = true;
        }
    }
    if (low == none)
        low = 1;
    // A round with boards 1 to 6 plus blank rows gives max(1, 7) = 7. A round of blank rows only
    // gives low, or 1 when no board exists.
    return Basic::CInt(std::max(low, high + 1));
}

void cResults::RenumberBoards(int round, int firstBoard)
{
    // Numbered in list order, blank rows included.
    int n = firstBoard;
    for (const auto &row : m_rows)
        if (InRound(*row, round))
            row->SetBoard(QString::number(n++));
    UpdateResultsAndScores(round);
}

void cResults::RemoveEmptyBoards(int round)
{
    // Back to front, so removing by position never shifts a row not yet visited.
    for (int i = Count(); i >= 1; --i) {
        const cResult &row = *m_rows[i - 1];
        if (InRound(row, round) && !HasPlayer(row))
            Remove(i);
    }
    // Pads from the count left after the removal.
    AddBlankRows(round, BlankRowsFor(CountForRound(round)));
}

void cResults::LoadAllResults()
{
    cTournament &open = OpenTournament();
    const auto players = open.Players();
    // A stored id that names no entrant (imported data) counts as no player.
    auto player = [&players](const QVariant &id) -> std::shared_ptr<cPlayer> {
        // A null id and the text "0" both mean an empty side. "0" is what UpdateResults stores for
        // one.
        if (id.isNull())
            return nullptr;
        const QString key = Basic::ValueText(id);
        return key == QLatin1String("0") ? nullptr : players->Find(key);
    };

    // Read whole before any row joins the list: a read that fails part-way
    // leaves the list as it was.
    QHash<int, int> rowsOfRound;
    Rows stored;
    RecordSet rs = gDatabase->Db().query(
        QStringLiteral("SELECT \"Round\", Board, White, Black, Result FROM Result WHERE TId = ? "
                       "ORDER BY \"Round\", Board"),
        {open.TournId()});
    for (; !rs.eof(); rs.moveNext()) {
        const QString round = Basic::ValueText(rs.value(0));
        auto row = std::make_shared<cResult>();
        row->Load(round, Basic::ValueText(rs.value(1)), player(rs.value(2)), player(rs.value(3)),
                  Basic::ValueText(rs.value(4)));
        stored.push_back(std::move(row));
        ++rowsOfRound[static_cast<int>(Basic::Val(round))];
    }
    // Reached only after the whole read, so a throw during the read appends nothing.
    m_rows.insert(m_rows.end(), stored.begin(), stored.end());

    // Pads rounds 1 up to the whole number of rounds. Stored rows of a round beyond that get no
    // blank rows.
    const double rounds = std::floor(Basic::Val(open.Rounds()));
    for (int r = 1; r <= rounds; ++r)
        AddBlankRows(r, BlankRowsFor(rowsOfRound.value(r)));
}

void cResults::UpdateResults(int round)
{
    using RecordFields::WholeOrNull;
    const QString tournId = OpenTournament().TournId();
    SqlConnection &db = gDatabase->Db();
    Transaction t(db);
    // Delete and inserts share one transaction, so the stored round is replaced whole.
    db.exec(QStringLiteral("DELETE FROM Result WHERE TId = ? AND \"Round\" = ?"), {tournId, round});
    Statement insert = db.prepare(QStringLiteral(
        "INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (?, ?, ?, ?, ?, ?)"));
    const QVariant tid = WholeOrNull(tournId);
    for (const auto &row : m_rows) {
        // Blank rows are never stored.
        if (!InRound(*row, round) || !HasPlayer(*row))
            continue;
        const auto idOf = [](const std::shared_ptr<cPlayer> &p) -> QVariant {
            // An empty side is stored as 0, which LoadAllResults reads back as no player.
            return p ? WholeOrNull(p->PlayerId()) : QVariant(0);
        };
        insert.exec({tid, WholeOrNull(row->Round()), WholeOrNull(row->Board()), idOf(row->White()),
                     idOf(row->Black()), row->Result()});
    }
    t.commit();
}

void cResults::UpdateResultsAndScores(int round)
{
    cTournament &open = OpenTournament();
    const auto players = open.Players();
    // The guard is taken before anything is saved, and Keep is reached only after the commit.
    cPlayers::Kept kept(*players);
    {
        // Spans both the round rewrite and the recalculation, so stored results and stored figures
        // change together.
        Transaction t(gDatabase->Db());
        UpdateResults(round);
        // The last round is the tournament's number of rounds, so rows of every round count toward
        // the figures.
        players->RecalcAll(Basic::CInt(Basic::Val(open.Rounds())));
        t.commit();
    }
    kept.Keep();
}

std::shared_ptr<cResult> cResults::Add(const QString &round, const QString &board, std::shared_ptr<cPlayer> white,
                                       std::shared_ptr<cPlayer> black, const QString &result, const QString &)
{
    auto row = std::make_shared<cResult>();
    row->Load(round, board, std::move(white), std::move(black), result);
    m_rows.push_back(row);
    return row;
}

std::shared_ptr<cResult> cResults::item(int position) const
{
    // Positions outside 1 to Count throw before any access.
    if (position < 1 || position > Count())
        throw AppError(ErrorNumber::KeyNotHeld, QStringLiteral("Collection"),
                       QStringLiteral("Invalid procedure call or argument"));
    return m_rows[position - 1];
}

void cResults::Remove(int position)
{
    // Called for its range check alone, so a bad position throws before erase.
    item(position);
    m_rows.erase(m_rows.begin() + (position - 1));
}

int cResults::RemoveRowsOf(const cPlayer &entrant, const QString &playerId)
{
    const auto is = [&](const std::shared_ptr<cPlayer> &side) {
        // Matches by object or by player id, so a row holding another object for the same entrant
        // is caught too.
        return side && (side.get() == &entrant || side->PlayerId() == playerId);
    };
    const auto plays = [&is](const std::shared_ptr<cResult> &row) { return is(row->White()) || is(row->Black()); };
    // remove_if keeps the remaining rows in their order. The distance to the end is how many went.
    const auto gone = std::remove_if(m_rows.begin(), m_rows.end(), plays);
    const int count = static_cast<int>(m_rows.end() - gone);
    m_rows.erase(gone, m_rows.end());
    return count;
}
