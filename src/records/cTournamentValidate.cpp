/*
 * Checks one round's pairing rows and the entrants in memory and collects the findings as
 * CRLF-ended lines. It reports board numbers and byes, self-pairings, entrants left unpaired,
 * paired twice or paired while withdrawn, and then games without a result. The report is shown in
 * the notes window.
 */
#include "records/cTournament.h"

#include "common/Notes.h"
#include "platform/Basic.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"

#include <QHash>

namespace {

QString Name(const std::shared_ptr<cPlayer> &p)
{
    return p->DisplayName(false);
}

}

// Players are matched by pin text: that is how the organiser names them in
// the results grid, so entrants sharing a pin (or both without one) count
// as one person here.
void cTournament::ValidatePairings(int round)
{
    const QString eol = QStringLiteral("\r\n");
    QString report;
    auto line = [&](const QString &text) { report += text + eol; };

    std::vector<std::shared_ptr<cResult>> rows;
    // The round text is read by Basic::Val, so a row is included when the leading number of its
    // Round text equals the round.
    for (const auto &row : *Results())
        if (Basic::Val(row->Round()) == round)
            rows.push_back(row);

    int unnumbered = 0, byes = 0;
    QHash<QString, int> placesOfPin;
    for (const auto &row : rows) {
        // A row with both players is a game and a row with one is a bye; a row with neither counts
        // as neither.
        const bool game = row->White() && row->Black();
        if (game && row->Board().trimmed().isEmpty())
            ++unnumbered;
        if (!game && (row->White() || row->Black()))
            ++byes;
        // Each appearance as White or Black adds one for that pin. An entrant in two rows
        // therefore counts 2.
        for (const auto &p : {row->White(), row->Black()})
            if (p)
                ++placesOfPin[p->Pin()];
    }

    if (unnumbered > 0)
        line(QString::number(unnumbered) + QStringLiteral(" pairings have not been allocated board numbers."));
    // The bye count is always reported, so no byes gives "There are 0 byes.".
    if (byes == 1)
        line(QStringLiteral("There is 1 bye."));
    else
        line(QStringLiteral("There are ") + QString::number(byes) + QStringLiteral(" byes."));

    bool faults = false;
    for (const auto &row : rows)
        if (row->White() && row->Black() && row->White()->Pin() == row->Black()->Pin()) {
            line(Name(row->White()) + QStringLiteral(" is paired against themselves."));
            faults = true;
        }

    for (const auto &entrant : *Players()) {
        const int pairings = placesOfPin.value(entrant->Pin());
        const QString name = Name(entrant);
        // A withdrawn entrant with no pairing is expected and is not reported.
        if (!entrant->Withdrawn() && pairings == 0) {
            line(name + QStringLiteral(" has not been paired."));
            faults = true;
        }
        if (pairings > 1) {
            line(name + QStringLiteral(" is in more than one pairing."));
            faults = true;
        }
        if (entrant->Withdrawn() && pairings > 0) {
            line(name + QStringLiteral(" has been withdrawn, but has been included in a pairing."));
            faults = true;
        }
    }
    if (!faults)
        line(QStringLiteral("Pairings are complete and correct."));
    // A line of 41 '=' separates the pairing checks from the result checks.
    line(QString(41, '='));

    bool missing = false;
    for (const auto &row : rows) {
        // Rows with no player, or with any result text, are skipped.
        if (!(row->White() || row->Black()) || !row->Result().isEmpty())
            continue;
        missing = true;
        if (!row->White())
            line(QStringLiteral("No result for the bye for ") + Name(row->Black()) + '.');
        else if (row->Black())
            line(QStringLiteral("No result for ") + Name(row->White()) + QStringLiteral(" vs ") + Name(row->Black()) +
                 '.');
        else
            line(QStringLiteral("No result for the bye for ") + Name(row->White()) + '.');
    }
    if (!missing)
        line(QStringLiteral("All results have been entered."));

    notes().ShowNotes(QStringLiteral("Validate results"), report);
}
