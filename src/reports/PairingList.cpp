/*
 * Prints the pairing list for one round. ListPairings reads the round from the dialog and takes
 * every entrant's score up to the previous round from the players collection. It then prints one
 * line per board from the results collection: the board, the White and Black sides with their
 * scores, the result and both pins at the end.
 */
#include "reports/PairingList.h"

#include "common/mCommon.h"
#include "platform/Basic.h"
#include "platform/print/PrintControl.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "reports/PrintOptions.h"
#include "reports/ReportText.h"
#include "reports/mPrintCntrl.h"

using namespace mPrintCntrl;
using ReportText::RightAligned;

namespace {

constexpr int SideWidth = 38;
// Boards between the blank lines that make the list easy to follow.
constexpr int BoardsPerGroup = 10;

// Each entrant's score before the round, by player id.
using ScoresBefore = QHash<QString, QString>;

// Name, grade and, after the first round, the score before the round.
QString Side(const std::shared_ptr<cPlayer> &player, int round, const ScoresBefore &scores)
{
    if (!player)
        return mCommon::PadTo(QStringLiteral("Bye"), SideWidth, QStringLiteral(" "));
    // From round 2, the score before the round shows in brackets, right-aligned in six characters.
    // In round 1, six spaces keep the following columns in line.
    const QString score =
        round > 1 ? RightAligned('(' + cPlayer::DisplayScoreOf(scores.value(player->PlayerId())).trimmed() + ')', 6)
                  : QString(6, ' ');
    return mCommon::PadTo(player->DisplayName(false), 25, QStringLiteral(" ")) + ' ' + player->DisplayGrade() + ' '
           + score + ' ';
}

QString PairingLine(const cResult &row, int round, const ScoresBefore &scores)
{
    QString line = RightAligned(row.Board(), 3) + ' ' + Side(row.White(), round, scores) + ' '
                   + mCommon::PadTo(row.DisplayResult(), 5, QStringLiteral(" ")) + QStringLiteral("   ")
                   + Side(row.Black(), round, scores) + QStringLiteral("  ");
    // A row with Black alone keeps the pins under their own columns.
    line += row.White() ? RightAligned(row.White()->Pin(), 3) : QString(3, ' ');
    if (row.Black())
        line += QStringLiteral("  ") + RightAligned(row.Black()->Pin(), 3);
    return line;
}

}

void ListPairings(cResults &results, int mode, const PrintOptions &options)
{
    cTournament &tournament = OpenTournament();
    const QString roundText = options.round.trimmed();
    const int round = Basic::CInt(Basic::Val(roundText));
    // For round 1 this asks for scores to round 0, which Side never reads.
    const ScoresBefore scores = tournament.Players()->ScoresTo(round - 1);

    SetPrintMargin(100);
    BeginPrintDoc(mode, PrintControl::Portrait);
    PrintLine(QStringLiteral(" "));
    PrintHeading(tournament.Title());
    PrintHeading(tournament.Tourn());
    PrintHeading(QString());
    PrintHeading(QStringLiteral("Round: ") + roundText);
    PrintHeading(QString());
    AddPageHeader(QStringLiteral(
        " Bd White                                  Result  Black                                    --Pin--"));

    int k = 1;
    for (const auto &row : results) {
        // Rows of another round are skipped, as are rows whose round text is empty, whatever
        // number an empty text reads as, and rows with neither player.
        if (Basic::Val(row->Round()) != round || row->Round().isEmpty() || (!row->White() && !row->Black()))
            continue;
        // k counts the boards in the current group. When k reaches 11, a separating line is
        // printed and the count restarts, so lines fall before boards 11, 21 and so on.
        if ((k - 1) % BoardsPerGroup == 0 && k != 1) {
            k = 1;
            PrintLine(QStringLiteral(" "));
        }
        PrintLine(PairingLine(*row, round, scores));
        ++k;
    }

    AddCreditFooter();
    EndPrintDoc();
    NumberPrintPages();
}
