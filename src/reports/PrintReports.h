#pragma once

#include "reports/PrintOptions.h"

#include <QString>
#include <QStringList>

// The reports of the print dialog's list and the generator behind each.
// A report joins the list by adding its generator to GeneratorOf.
namespace PrintReports {

extern const QString PlayerList;
extern const QString PairingList;
extern const QString ResultsList;
extern const QString CrossTable;
extern const QString PairingCards;
extern const QString WallChart;
// The line between groups of reports; it is no report.
extern const QString Separator;

// The report list in its order: the player list alone without an open
// tournament, the tournament's reports with their separators after it.
QStringList Entries(bool tournamentOpen);

// Composes the report on the print control (and the web page in HTML
// mode) for the output mode of mPrintCntrl.
using Generator = void (*)(int mode, const PrintOptions &options);
// The entry's generator; null for a separator.
Generator GeneratorOf(const QString &entry);

// Why the report can't be composed with these choices now, as the user is
// told it (no open tournament, no round chosen);
// empty when it can.
QString Refusal(const QString &entry, const PrintOptions &options);

}
