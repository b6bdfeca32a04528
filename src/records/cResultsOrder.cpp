/*
 * Orders one round's pairings into boards. ReOrderBoards gathers the round's rows with a player
 * into m_boardArray and reads eight sort keys per row once through KeysOf, using scores up to the
 * round before from ScoresTo. It sorts them with ExchangeSortOrder and ComesFirst, then moves byes
 * after games and numbers the boards from FirstBoard. Finally it puts the round back at the end of
 * m_rows, followed by fresh blank rows. Nothing is saved and no entrant's stored figures change.
 */
#include "records/cResults.h"

#include "common/Progress.h"
#include "common/mCommon.h"
#include "platform/Basic.h"
#include "records/ExchangeSort.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cTournament.h"
#include "records/mPlayerArray.h"

#include <QHash>

#include <algorithm>

namespace {

// A text as a 16-bit whole number (rounded half to even). A grade the
// tournament type lacks, or a pin not typed, has none and counts as 0.
int WholeOrZero(const QString &text)
{
    if (!Basic::IsNumeric(text))
        return 0;
    // "1500.5" gives 1500 and "1501.5" gives 1502. A value outside the 16-bit range gives 0.
    const double v = Basic::RoundHalfEven(Basic::CDbl(text));
    return v >= -32768 && v <= 32767 ? static_cast<int>(v) : 0;
}

struct Grade {
    int grade = 0;
    QString letter;
};

KeyOrder Compare(const Grade &later, const Grade &earlier)
{
    // The higher grade comes first; equal grades fall back to the letter, in ascending order.
    const KeyOrder o = Descending(later.grade, earlier.grade);
    return o != KeyOrder::Tie ? o : Ascending(later.letter, earlier.letter);
}

// The eight keys of a row, read once: the players' figures do not change
// while the round is sorted.
struct BoardKeys {
    // Keys in the order ComesFirst compares them: scores, then grades, names and pins, each pair
    // as higher and lower.
    float higherScore = 0;
    float lowerScore = 0;
    Grade higherGrade;
    Grade lowerGrade;
    QString lowerName;
    QString higherName;
    int lowerPin = 0;
    int higherPin = 0;
    bool bye = false;
};

Grade GradeOf(const cPlayer &p)
{
    return {WholeOrZero(p.Grade()), p.GradeLett()};
}

QString TextOf(const QVariant &v)
{
    return v.toString();
}

// The row's player stands for the entrant of the open tournament with the
// same id, whose score before the round is in `before`; a player who is no
// entrant keeps the score it holds.
BoardKeys KeysOf(const cResult &row, const cPlayers &entrants, const QHash<QString, QString> &before)
{
    const auto entrant = [&entrants](const std::shared_ptr<cPlayer> &p) -> std::shared_ptr<cPlayer> {
        if (!p)
            return nullptr;
        const auto held = entrants.Find(p->PlayerId());
        // A player whose id names no entrant stays as the row holds it.
        return held ? held : p;
    };
    // An id missing from before falls back to the player's own score text.
    const auto scoreOf = [&before](const cPlayer &p) { return before.value(p.PlayerId(), p.Score()); };
    const auto white = entrant(row.White()), black = entrant(row.Black());
    BoardKeys k;
    if (white && black) {
        using mCommon::MaxOf;
        using mCommon::MinOf;
        const QVariant ws = scoreOf(*white), bs = scoreOf(*black);
        k.higherScore = Basic::CSng(Basic::Val(TextOf(MaxOf(ws, bs))));
        k.lowerScore = Basic::CSng(Basic::Val(TextOf(MinOf(ws, bs))));
        // Which side gives the higher grade is chosen by the grade texts read as numbers, while
        // the key itself goes through WholeOrZero.
        const double wg = Basic::Val(white->Grade()), bg = Basic::Val(black->Grade());
        k.higherGrade = GradeOf(wg > bg ? *white : *black);
        k.lowerGrade = GradeOf(bg > wg ? *white : *black);
        const QVariant wn = white->DisplayName(false), bn = black->DisplayName(false);
        k.lowerName = TextOf(MinOf(wn, bn));
        k.higherName = TextOf(MaxOf(wn, bn));
        const QVariant wp = white->Pin(), bp = black->Pin();
        k.lowerPin = WholeOrZero(TextOf(MinOf(wp, bp)));
        k.higherPin = WholeOrZero(TextOf(MaxOf(wp, bp)));
    } else {
        // A bye: the one side present gives every key, and the lower-grade and higher-pin keys
        // stay at their lowest.
        const cPlayer &p = white ? *white : *black;
        k.bye = true;
        k.higherScore = k.lowerScore = Basic::CSng(Basic::Val(scoreOf(p)));
        k.higherGrade = GradeOf(p);
        k.lowerGrade = {0, QStringLiteral(" ")};
        k.lowerName = k.higherName = p.DisplayName(false);
        k.lowerPin = WholeOrZero(p.Pin());
        k.higherPin = 0;
    }
    return k;
}

// The eight keys are taken in priority order and the first that differs decides. If all tie, the
// result is false, so equal rows never count as needing to move. A pair on 2 and 2 points comes
// before a pair on 2 and 1.5, because their lower score is higher.
bool ComesFirst(const BoardKeys &later, const BoardKeys &earlier)
{
    for (KeyOrder o : {Descending(later.higherScore, earlier.higherScore),
                       Descending(later.lowerScore, earlier.lowerScore),
                       Compare(later.higherGrade, earlier.higherGrade),
                       Compare(later.lowerGrade, earlier.lowerGrade),
                       Ascending(later.lowerName, earlier.lowerName),
                       Ascending(later.higherName, earlier.higherName),
                       Ascending(later.lowerPin, earlier.lowerPin),
                       Ascending(later.higherPin, earlier.higherPin)})
        if (o != KeyOrder::Tie)
            return o == KeyOrder::LaterFirst;
    return false;
}

}

void cResults::ReOrderBoards(int round)
{
    cTournament &open = OpenTournament();
    const auto entrants = open.Players();
    // Sized for every row of the round, blank rows included; only the first m slots get filled.
    m_boardArray.assign(static_cast<size_t>(CountForRound(round)), nullptr);
    // Worked out for the order alone: the entrants' figures keep following
    // every stored result.
    const QHash<QString, QString> before = entrants->ScoresTo(round - 1);

    int m = 0;
    for (const auto &row : m_rows)
        if (InRound(*row, round) && (row->White() || row->Black()))
            m_boardArray[static_cast<size_t>(m++)] = row;

    if (m > 0) {
        std::vector<BoardKeys> keys;
        keys.reserve(static_cast<size_t>(m));
        for (int k = 0; k < m; ++k)
            keys.push_back(KeysOf(*m_boardArray[static_cast<size_t>(k)], *entrants, before));

        // m - 1 steps, matched by updating for every placed row but the last.
        ProgressJob job(mPlayerArray::JobMessage(QStringLiteral("Sorting boards for:")), m - 1);
        const std::vector<int> order = ExchangeSortOrder(std::move(keys), ComesFirst);
        Rows sorted;
        sorted.reserve(m_boardArray.size());
        for (int from : order) {
            sorted.push_back(m_boardArray[static_cast<size_t>(from)]);
            if (sorted.size() < order.size())
                job.Update(static_cast<long>(sorted.size()));
        }
        // Only the first m slots are overwritten.
        std::copy(sorted.begin(), sorted.end(), m_boardArray.begin());
    }

    // Byes after every game, each group keeping its order.
    std::stable_partition(m_boardArray.begin(), m_boardArray.begin() + m,
                          [](const std::shared_ptr<cResult> &row) { return row->White() && row->Black(); });

    // Read before the round's rows leave the list, so numbering starts from the round's current
    // lowest board.
    const int firstBoard = Basic::CInt(FirstBoard(round));
    for (int k = 0; k < m; ++k)
        m_boardArray[static_cast<size_t>(k)]->SetBoard(QString::number(firstBoard + k));

    // Every row of the round goes, blank rows too, so the round ends up at the end of the list
    // with a fresh padding of blank rows.
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [round](const std::shared_ptr<cResult> &row) { return InRound(*row, round); }),
                 m_rows.end());
    m_rows.insert(m_rows.end(), m_boardArray.begin(), m_boardArray.begin() + m);
    AddBlankRows(round, BlankRowsFor(m));
}
