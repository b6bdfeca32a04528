/*
 * Prints the open tournament's cross table: one line per entrant with a six-character cell per
 * round, followed by an index of the four trailing columns. ListCrossTable recalculates scores,
 * opens the print document and sets two page headers, then builds a CrossTable. The CrossTable
 * loads and sorts the entrants in the chosen order and indexes them by id. CollectCells walks the
 * pairing rows once, filling each entrant's cells by player id, and Line then formats each sorted
 * entrant together with its cells. Opponents appear by printed row or by pin, following
 * options.crossByPosition.
 */
#include "reports/CrossTable.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Basic.h"
#include "platform/print/PrintControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "records/mPlayerArray.h"
#include "reports/PrintOptions.h"
#include "reports/ReportText.h"
#include "reports/TournamentHeading.h"
#include "reports/mPrintCntrl.h"

#include <QHash>

#include <algorithm>

using namespace mPrintCntrl;
using ReportText::RightAligned;
using ReportText::ScoreOf;

namespace {

constexpr int CellWidth = 6;
// More rounds than this do not fit across a portrait page.
constexpr int PortraitRounds = 8;
// Rows between the blank lines of the orders other than by score.
constexpr int RowsPerGroup = 10;

// ByPin, and any value the switch does not name, fall through to sort mode 4.
int SortModeOf(PrintOptions::CrossOrder order)
{
    switch (order) {
    case PrintOptions::CrossOrder::ByGrade:
        return 1;
    case PrintOptions::CrossOrder::ByName:
        return 2;
    case PrintOptions::CrossOrder::ByScore:
        return 5;
    case PrintOptions::CrossOrder::ByPin:
        break;
    }
    return 4;
}

QString FirstHeader(bool playerCodes)
{
    // With player codes, eight spaces keep the rounds caption above the rounds, matching the eight
    // characters the Code column adds to each line.
    return QStringLiteral("                               BCF  ") + (playerCodes ? QString(8, ' ') : QString())
           + QStringLiteral("           R O U N D S");
}

QString SecondHeader(bool byPosition, bool playerCodes, int rounds)
{
    QString header = (byPosition ? QStringLiteral("Pos") : QStringLiteral("PIN"))
                     + QStringLiteral(" Player                    Grade  ");
    if (playerCodes)
        header += QStringLiteral("  Code  ");
    header += QStringLiteral("  ");
    // Each round number is padded to one cell: for 3 rounds this appends " 1", " 2" and " 3", each
    // taken to six characters.
    for (int r = 1; r <= rounds; ++r)
        header += mCommon::PadTo(' ' + QString::number(r), CellWidth, QStringLiteral(" "));
    // The letters sit above the four trailing columns that Line writes; the index under the table
    // explains them.
    return header + QStringLiteral(" A   B   C   D");
}

class CrossTable
{
public:
    CrossTable(cPlayers &players, const PrintOptions &options, int rounds)
        : m_options(options), m_rounds(rounds), m_upperSurname(gControl->SurnameCase() != 0)
    {
        mPlayerArray::LoadPlayerArray(players, m_table);
        mPlayerArray::SortPlayers(SortModeOf(options.crossOrder), m_table);
        // The index is built from the sorted table, so an opponent numbered by position gets the
        // slot of its printed order.
        mPlayerArray::BuildIdIndex(players, m_table, m_index);
    }

    const mPlayerArray::PlayerArray &Table() const { return m_table; }

    // Every entrant's cell under the round of its pairing row, whatever the
    // order of the rows: a round without a row stays blank. Should an
    // entrant have two rows in one round (the pairing check reports it), the
    // first keeps the cell.
    void CollectCells(const cResults &results)
    {
        for (const auto &row : results) {
            const double round = Basic::Val(row->Round());
            // Only whole rounds from 1 to m_rounds get a cell. With 7 rounds, rows for round 0, 8
            // or 2.5 are skipped.
            if (round < 1 || round > m_rounds || round != static_cast<int>(round))
                continue;
            const auto &white = row->White();
            const auto &black = row->Black();
            if (white) {
                // White's cell names the black opponent after 'w'. Without a Black, a result of
                // "B" prints "def" and any other result prints "bye"; the displayed result then
                // follows.
                const QString opponent = black ? 'w' + NumberOf(*black)
                                               : (row->Result() == QLatin1String("B") ? QStringLiteral("def")
                                                                                     : QStringLiteral("bye"));
                Place(white->PlayerId(), static_cast<int>(round), opponent + row->DisplayWhiteResult());
            }
            if (black) {
                // This mirrors White's case: 'b' plus the white opponent, and a lone Black reads
                // "def" when the result is "W".
                const QString opponent = white ? 'b' + NumberOf(*white)
                                               : (row->Result() == QLatin1String("W") ? QStringLiteral("def")
                                                                                     : QStringLiteral("bye"));
                Place(black->PlayerId(), static_cast<int>(round), opponent + row->DisplayBlackResult());
            }
        }
    }

    QString Line(int row, const cPlayer &player) const
    {
        // A number wider than its column stays whole: cut, 1200 would read
        // as entrant 120.
        const QString number = m_options.crossByPosition ? QString::number(row) : player.Pin();
        QString line = RightAligned(number, 3) + ' '
                       + mCommon::PadTo(player.DisplayName(m_upperSurname), 25, QStringLiteral(".")) + QStringLiteral("  ")
                       + player.DisplayGrade() + QStringLiteral("  ");
        if (m_options.playerCodes)
            line += mCommon::PadTo(player.BCFCode(), 7, QStringLiteral(" ")) + ' ';
        // The cells take six characters per round, so with 8 rounds there are 48 characters before
        // the score, games, grading points and performance columns.
        line += QStringLiteral("  ")
                + CellsOf(player.PlayerId())
                + RightAligned(player.DisplayScore(), 3) + RightAligned(player.Games(), 3) + ' '
                + RightAligned(player.GPoints(), 4) + ' ' + RightAligned(player.PerformanceGrade(), 3);
        return line;
    }

private:
    // The opponent as this table numbers it: its row, or its pin.
    QString NumberOf(const cPlayer &opponent) const
    {
        if (m_options.crossByPosition)
            return QString::number(mPlayerArray::SlotOf(m_index, opponent.PlayerId()));
        return opponent.Pin();
    }

    static QString Cell(const QString &text) { return mCommon::PadTo(text, CellWidth, QStringLiteral(" ")); }

    void Place(const QString &playerId, int round, const QString &text)
    {
        // The list is sized to all rounds on first use, so any round from 1 to m_rounds indexes
        // it; entries not yet placed stay null.
        QStringList &cells = m_cells[playerId];
        if (cells.isEmpty())
            cells.resize(m_rounds);
        if (cells[round - 1].isNull())
            cells[round - 1] = Cell(text);
    }

    QString CellsOf(const QString &playerId) const
    {
        // An entrant with no pairing rows has no entry here. value then returns an empty list and
        // every round prints blank.
        const QStringList cells = m_cells.value(playerId);
        QString line;
        for (int r = 0; r < m_rounds; ++r)
            line += r < cells.size() && !cells[r].isNull() ? cells[r] : Cell(QString());
        return line;
    }

    // The options are held by reference, so they must outlive the table; ListCrossTable keeps both
    // on its stack.
    const PrintOptions &m_options;
    const int m_rounds;
    const bool m_upperSurname;
    mPlayerArray::PlayerArray m_table;
    mPlayerArray::IdIndex m_index;
    // Each entrant's cells by round, from round 1.
    QHash<QString, QStringList> m_cells;
};

}

void ListCrossTable(cPlayers &players, int mode, const PrintOptions &options)
{
    cTournament &tournament = OpenTournament();
    // A negative round count becomes 0, which prints no round cells.
    const int rounds = std::max(0, Basic::CInt(Basic::Val(tournament.Rounds())));
    // Scores are recalculated before the table is built, so score order and the trailing columns
    // use current figures.
    players.RecalcAll(rounds, options.tieBreak);

    SetPrintMargin(100);
    // Up to 8 rounds print in portrait; 9 or more switch to landscape.
    BeginPrintDoc(mode, rounds <= PortraitRounds ? PrintControl::Portrait : PrintControl::Landscape);
    PrintTournamentHeading(tournament);
    PrintLine(QString());
    // The headers are set before any row, so both lines repeat at the top of every page of the
    // table.
    AddPageHeader(FirstHeader(options.playerCodes));
    AddPageHeader(SecondHeader(options.crossByPosition, options.playerCodes, rounds));

    CrossTable table(players, options, rounds);
    table.CollectCells(*tournament.Results());
    const auto &entrants = table.Table();
    const bool byScore = options.crossOrder == PrintOptions::CrossOrder::ByScore;
    if (!entrants.empty()) {
        // previous is seeded with the first entrant's score, so no blank line comes before the
        // first row. In score order, a blank line then opens each new score group.
        float previous = ScoreOf(*entrants.front());
        int row = 0;
        for (const auto &player : entrants) {
            ++row;
            if (byScore) {
                const float score = ScoreOf(*player);
                if (score != previous) {
                    previous = score;
                    PrintLine(QString());
                }
            } else if (row > 1 && (row - 1) % RowsPerGroup == 0) {
                PrintLine(QStringLiteral(" "));
            }
            PrintLine(table.Line(row, *player));
        }
    }

    ClearPageHeaders();
    BeginLineBlock();
    PrintLine(QString());
    PrintLine(QStringLiteral("Index: A = Player score             B = Number of graded games played"));
    PrintLine(QStringLiteral("       C = Total grading points     D = Grading performance"));
    EndLineBlock();
    AddCreditFooter();
    EndPrintDoc();
    // Numbering comes after EndPrintDoc, once every page exists.
    NumberPrintPages();
}
