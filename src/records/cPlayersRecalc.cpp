/*
 * Rebuilds each entrant's stored score, tie-break, games and grading points from the open
 * tournament's pairing rows, resets and rebuilds each entrant's colour balance, and saves every
 * entrant in one transaction. RecalcAll loads the player array and id index, then walks the rows
 * in round order once for scores, games, grading points and colours. When a tie-break is asked
 * for, it walks them a second time to add opponent-based tie-breaks from the finished scores. It
 * then writes the figures back as text and saves through SavePlayers, calling Keep on its Kept
 * guard only after that save. ScoresTo works out the same scores up to a given round into a map
 * keyed by player id, changing no entrant.
 */
#include "records/cPlayers.h"

#include "common/Progress.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/Basic.h"
#include "records/cPlayer.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"

#include <algorithm>

namespace {

// The stored figures of one entrant while they are rebuilt. Scores are
// halves and grading points whole numbers, so doubles hold them exactly
// and their shortest text is what the figure would read as text.
struct Figures {
    // Sum of every game score the entrant gets up to the last round, byes included.
    double score = 0;
    // Running total for the progressive tie-break, or opponent-based total for Sum and
    // SonnebornBerger.
    double tieBreak = 0;
    // Counts only rows with an opponent and an entered result.
    double games = 0;
    double gPoints = 0;
};

}

void cPlayers::RecalcAll(int lastRound, std::optional<TieBreakMethod> tieBreak)
{
    using namespace mPlayerArray;
    // No entrants: returns before any progress job, load or save, so nothing stored changes.
    if (Count() == 0)
        return;

    // The rows round by round, each round's in list order: the running
    // score of the progressive tie-break must not follow where a board
    // command or a late pairing has put a round in the list.
    const cResults &results = *OpenTournament().Results();
    // The round is converted once per row, so the sort below compares numbers, not texts.
    struct CountedRow {
        double round;
        const cResult *row;
    };
    std::vector<CountedRow> rows;
    rows.reserve(static_cast<size_t>(results.Count()));
    for (const auto &row : results)
        rows.push_back({Basic::CDbl(row->Round()), row.get()});
    // Stable, so rows of one round keep their list order: rows listed as rounds 2, 1, 2 become 1,
    // 2, 2 with the two round-2 rows in their original order.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const CountedRow &a, const CountedRow &b) { return a.round < b.round; });
    const long rowCount = results.Count();
    Kept kept(*this);
    // Total steps: 2 for loading, one per entrant for the reset, one per row for the first pass,
    // one per row for the tie-break pass when asked, one per entrant for saving. With 10 entrants
    // and 30 rows plus a tie-break: 20 + 2 + 30 + 30 = 82.
    ProgressJob job(JobMessage(QStringLiteral("Recalculating scores for:")),
                    2L * Count() + 2 + rowCount + (tieBreak ? rowCount : 0));
    job.Update(1);
    LoadPlayerArray(*this, m_playerArray);
    job.Update(2);
    BuildIdIndex(*this, m_playerArray, m_idIndex);
    long step = 2;

    // Indexed by slot - 1, in the same order as m_playerArray.
    std::vector<Figures> figures(m_playerArray.size());
    for (const auto &p : m_playerArray) {
        job.Update(++step);
        // Colour figures are zeroed here because countSide only adds to them.
        p->SetColourPreference(0);
        p->SetColourSeeker(0);
    }
    // The count the reset loop reached, so the row passes carry on from there.
    step = static_cast<long>(m_playerArray.size()) + 2;

    // An empty side gives slot 0, which the callers below treat as "no entrant".
    const auto slotOf = [this](const std::shared_ptr<cPlayer> &p) { return p ? SlotOf(m_idIndex, p->PlayerId()) : 0; };
    const bool progressive = tieBreak == TieBreakMethod::Progressive;

    // One side of a row: the entrant in the slot, its game score, whether
    // it met an opponent, and (asked only for a game with a result) its
    // grading points. sign is +1 for White, -1 for Black.
    const auto countSide = [&](int slot, float gameScore, bool opponent, bool resultEntered,
                               const auto &gradePoints, double round, int sign) {
        // Every row adds its score, but only a game with an entered result adds to games and
        // grading points. gradePoints is a callable so it is only called for such a game, since
        // the grading point methods dereference both players.
        Figures &f = figures[slot - 1];
        cPlayer &p = *m_playerArray[slot - 1];
        f.score += gameScore;
        if (resultEntered && opponent) {
            f.games += 1;
            f.gPoints += gradePoints();
        }
        // Adds the running score after each row, which is why rows must come in round order:
        // scores 1, 0, 1 over three rounds give 1 + 1 + 2 = 4.
        if (progressive)
            f.tieBreak += f.score;
        // Colour counts only for a game: White adds +1 to the preference and Black -1. The seeker
        // is weighted by round, and the last round counts one extra. White in round 3 with
        // lastRound 3 adds 3 + 1 = 4 to the seeker.
        if (opponent) {
            p.SetColourPreference(static_cast<qint16>(p.ColourPreference() + sign));
            p.SetColourSeeker(Basic::CSng(p.ColourSeeker() + sign * round));
            if (round == lastRound)
                p.SetColourSeeker(Basic::CSng(p.ColourSeeker() + sign));
        }
    };

    for (const CountedRow &counted : rows) {
        job.Update(++step);
        const double round = counted.round;
        const cResult *row = counted.row;
        // Rows after lastRound are skipped but still count as a progress step.
        if (!(round <= lastRound))
            continue;
        const bool hasWhite = row->White() != nullptr, hasBlack = row->Black() != nullptr;
        // Any non-empty code counts as entered.
        const bool resultEntered = !row->Result().isEmpty();
        // A side with slot 0 is skipped, so a bye adds figures only to the player who is present.
        if (const int w = slotOf(row->White()))
            countSide(w, row->WhiteScore(), hasBlack, resultEntered, [row] { return row->WhiteGradePoints(); },
                      round, +1);
        if (const int b = slotOf(row->Black()))
            countSide(b, row->BlackScore(), hasWhite, resultEntered, [row] { return row->BlackGradePoints(); },
                      round, -1);
    }

    // Runs after the first pass because it reads each opponent's finished score through lastRound.
    // For Progressive, addOpponent adds nothing.
    if (tieBreak) {
        // Each side's points in the game, as its text reads back.
        const auto points = [](float gameScore) { return Basic::Val(Basic::NumberText(gameScore)); };
        // Sum adds the opponent's final score. SonnebornBerger adds game points times that score:
        // against a 3-point opponent, a win adds 3, a draw 1.5 and a loss 0.
        const auto addOpponent = [&](int own, int opponent, float gameScore) {
            if (own == 0 || opponent == 0)
                return;
            const double opponentScore = figures[opponent - 1].score;
            if (*tieBreak == TieBreakMethod::Sum)
                figures[own - 1].tieBreak += opponentScore;
            else if (*tieBreak == TieBreakMethod::SonnebornBerger)
                figures[own - 1].tieBreak += points(gameScore) * opponentScore;
        };
        for (const CountedRow &counted : rows) {
            job.Update(++step);
            const cResult *row = counted.row;
            // Only full games within lastRound count, so a bye adds no opponent score.
            if (!(counted.round <= lastRound) || !row->White() || !row->Black())
                continue;
            const int w = slotOf(row->White()), b = slotOf(row->Black());
            addOpponent(w, b, row->WhiteScore());
            addOpponent(b, w, row->BlackScore());
        }
    }

    // Figures go back as their shortest text, one slot per entrant.
    for (size_t k = 0; k < m_playerArray.size(); ++k) {
        cPlayer &p = *m_playerArray[k];
        const Figures &f = figures[k];
        p.SetScore(Basic::NumberText(f.score));
        p.SetTieBreak(Basic::NumberText(f.tieBreak));
        p.SetGames(Basic::NumberText(f.games));
        p.SetGPoints(Basic::NumberText(f.gPoints));
    }
    // One progress step per entrant saved.
    SavePlayers(m_playerArray, [&](int) { job.Update(++step); });
    // Reached only if the save returned without throwing.
    kept.Keep();
}

// Map from each entrant's player id to its score text through lastRound. Every entrant is seeded
// with 0, so an entrant with no rows still reads "0".
QHash<QString, QString> cPlayers::ScoresTo(int lastRound) const
{
    QHash<QString, double> sums;
    for (const auto &p : *this)
        sums.insert(p->PlayerId(), 0);
    const auto count = [&sums](const std::shared_ptr<cPlayer> &p, float gameScore) {
        if (!p)
            return;
        // A side whose id names no entrant is left out of the sums.
        const auto held = sums.find(p->PlayerId());
        if (held != sums.end())
            *held += gameScore;
    };
    // Only sums are taken, so the list order of rows does not matter here.
    for (const auto &row : *OpenTournament().Results()) {
        if (!(Basic::CDbl(row->Round()) <= lastRound))
            continue;
        count(row->White(), row->WhiteScore());
        count(row->Black(), row->BlackScore());
    }
    QHash<QString, QString> scores;
    for (auto it = sums.cbegin(); it != sums.cend(); ++it)
        scores.insert(it.key(), Basic::NumberText(it.value()));
    return scores;
}

// One prepared update is reused for every player inside a single transaction. beforeEach, when
// set, gets the 1-based slot before that player's update.
void cPlayers::SavePlayers(const mPlayerArray::PlayerArray &players, const std::function<void(int slot)> &beforeEach)
{
    SqlConnection &db = gDatabase->Db();
    Transaction t(db);
    Statement update = cPlayer::PrepareUpdate();
    int slot = 0;
    for (const auto &p : players) {
        ++slot;
        if (beforeEach)
            beforeEach(slot);
        p->Update(update);
    }
    // Reached only after every player's update.
    t.commit();
}
