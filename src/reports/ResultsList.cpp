/*
 * Prints the open tournament's standings. Scores are first recalculated over the tournament's
 * rounds with the chosen tie-break. Entrants are sorted by score, tie-break and name, and printed
 * one line each under the tournament heading, with a blank line between score groups. Column
 * headers repeat on every page. Credit footers close the list and page numbers come last.
 */
#include "reports/ResultsList.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/Basic.h"
#include "platform/print/PrintControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "records/mPlayerArray.h"
#include "reports/PrintOptions.h"
#include "reports/ReportText.h"
#include "reports/TournamentHeading.h"
#include "reports/mPrintCntrl.h"

using namespace mPrintCntrl;
using ReportText::RightAligned;
using ReportText::ScoreOf;

namespace {

// Sort mode of the standings: score, tie-break (both highest first), name.
constexpr int ByScoreAndTieBreak = 6;

// columnWord ends the column header line; title is printed above it as a page header of its own.
struct TieBreakTexts {
    QString columnWord;
    QString title;
};

TieBreakTexts TextsOf(TieBreakMethod method)
{
    switch (method) {
    case TieBreakMethod::Sum:
        return {QStringLiteral(" OS "), QStringLiteral("Tie break via Sum of Opponents Scores")};
    case TieBreakMethod::Progressive:
        return {QStringLiteral(" PS "), QStringLiteral("Tie break via Progressive scores")};
    case TieBreakMethod::SonnebornBerger:
        return {QStringLiteral(" SB "), QStringLiteral("Tie break via Sonneborn-Berger")};
    case TieBreakMethod::None:
        break;
    }
    // For None both texts are empty: no title, and the header ends with no tie-break column.
    return {};
}

QString ResultLine(int position, const cPlayer &player, bool upperSurname, bool withTieBreak)
{
    // Example: position 7 and score "4.5" give "  7 " at the start and "  4.5" at the end. A
    // position or score wider than its field is kept whole and pushes the line right.
    QString line = RightAligned(QString::number(position), 3) + ' '
                   + mCommon::PadTo(player.DisplayName(upperSurname), 25, QStringLiteral(".")) + QStringLiteral("  ")
                   + player.DisplayGrade() + ' ' + RightAligned(player.DisplayScore(), 5);
    if (withTieBreak)
        line += QStringLiteral("   ") + player.DisplayTieBreak();
    return line;
}

}

void ListResults(cPlayers &players, int mode, const PrintOptions &options)
{
    cTournament &tournament = OpenTournament();
    // Rounds() is text and is converted to a number. The recalculation must come before loading
    // and sorting, because the sort reads the recalculated scores.
    players.RecalcAll(Basic::CInt(Basic::Val(tournament.Rounds())), options.tieBreak);

    mPlayerArray::PlayerArray standings;
    mPlayerArray::LoadPlayerArray(players, standings);
    mPlayerArray::SortPlayers(ByScoreAndTieBreak, standings);

    const bool upperSurname = gControl->SurnameCase() != 0;
    const TieBreakTexts tieBreak = TextsOf(options.tieBreak);
    const bool withTieBreak = options.tieBreak != TieBreakMethod::None;

    // 100 tenths of a millimetre. It must be set before BeginPrintDoc, which reads it to place the
    // page box.
    SetPrintMargin(100);
    BeginPrintDoc(mode, PrintControl::Portrait);
    PrintTournamentHeading(tournament);
    PrintLine(QStringLiteral(" "));

    // Repeated at the top of every page of the list.
    if (withTieBreak) {
        // The blank headers set the tie-break title apart from the column line below it.
        AddPageHeader(QString());
        AddPageHeader(tieBreak.title);
        AddPageHeader(QString());
    }
    // The tournament heading has already printed through PrintLine with no headers set. Adding
    // these clears HeadersPrinted, so the next line prints them under the heading, and every page
    // break prints them again.
    AddPageHeader(QStringLiteral("Pos") + QStringLiteral(" Player                     Grade   Score  ")
                  + tieBreak.columnWord);

    // Positions are row numbers: equal standings still get their own.
    if (!standings.empty()) {
        // previous starts at the first score, so no blank line opens the list. Example: scores
        // 4.5, 4.5, 4 put one blank line before the 4.
        float previous = ScoreOf(*standings.front());
        int position = 0;
        for (const auto &player : standings) {
            const float score = ScoreOf(*player);
            if (score != previous) {
                previous = score;
                PrintLine(QString());
            }
            PrintLine(ResultLine(++position, *player, upperSurname, withTieBreak));
        }
    }

    // The headers are cleared before the footers, so a page break inside the footers does not
    // repeat the column line. Pages are numbered after EndPrintDoc, so the count includes any
    // footer page.
    ClearPageHeaders();
    AddCreditFooter();
    EndPrintDoc();
    NumberPrintPages();
}
