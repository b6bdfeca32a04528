#include "reports/TournamentHeading.h"

#include "records/cTournament.h"
#include "reports/mPrintCntrl.h"

using namespace mPrintCntrl;

void PrintTournamentHeading(const cTournament &tournament)
{
    PrintLine(QStringLiteral(" "));
    PrintHeading(tournament.Title());
    PrintHeading(tournament.Tourn());
    PrintLine(QString());
    // The sixth line belongs to the pairing cards only.
    for (int n = 1; n <= 5; ++n)
        if (!tournament.TText(n).isEmpty())
            PrintLine(QStringLiteral(" ") + tournament.TText(n));
    PrintLine(QStringLiteral(" "));
    QString dates = QStringLiteral("Date of Congress: ") + tournament.TDate();
    // The end date is added only when set; example: "Date of Congress: X to Y", or just "Date of
    // Congress: X".
    if (!tournament.TEnd().isEmpty())
        dates += QStringLiteral(" to ") + tournament.TEnd();
    PrintLine(dates);
}
