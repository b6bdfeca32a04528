/*
 * Gives each report in the print dialog's list a name, a function that composes it, and a check
 * that decides whether it can run now. The dialog lists the names from Entries, turns a chosen
 * name into a Generator with GeneratorOf, and asks Refusal first. The tournament generators call
 * OpenTournament() without checking for one. Refusal is where the checks for an open tournament
 * and a chosen round are made.
 */
#include "reports/PrintReports.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cTournament.h"
#include "reports/PairingCards.h"
#include "reports/CrossTable.h"
#include "reports/PairingList.h"
#include "reports/PlayerList.h"
#include "reports/ResultsList.h"
#include "reports/WallChart.h"

namespace PrintReports {

// These texts are both the labels shown and the keys that GeneratorOf and Refusal match against,
// so a renamed label is matched under its new text.
const QString PlayerList = QStringLiteral("Player List");
const QString PairingList = QStringLiteral("Pairing List");
const QString ResultsList = QStringLiteral("Results List");
const QString CrossTable = QStringLiteral("Cross Table");
const QString PairingCards = QStringLiteral("Pairing Cards");
const QString WallChart = QStringLiteral("Wall Chart");
// Entries lists this twice. GeneratorOf gives null for it, and Refusal refuses it.
const QString Separator = QStringLiteral("-----------");

namespace {

bool TournamentOpen()
{
    // gControl is tested before it is dereferenced, so no control at all counts as no tournament.
    return gControl && gControl->Tournament();
}

void ResultsListOfOpenTournament(int mode, const PrintOptions &options)
{
    ListResults(*OpenTournament().Players(), mode, options);
}

void PairingCardsOfOpenTournament(int mode, const PrintOptions &options)
{
    ListPairingCards(*OpenTournament().Players(), mode, options);
}

void WallChartOfOpenTournament(int mode, const PrintOptions &options)
{
    ListWallChart(*OpenTournament().Players(), mode, options);
}

void CrossTableOfOpenTournament(int mode, const PrintOptions &options)
{
    ListCrossTable(*OpenTournament().Players(), mode, options);
}

void PairingListOfOpenTournament(int mode, const PrintOptions &options)
{
    // The pairing list takes the tournament's results collection; every other tournament report
    // takes its players.
    ListPairings(*OpenTournament().Results(), mode, options);
}

// The tournament's entrants with "Current Tournament" chosen, the
// register's list otherwise.
void PlayerListOfChoice(int mode, const PrintOptions &options)
{
    // Only the Tournament selection needs the open tournament; All and User1 to User4 list the
    // register held by gControl.
    if (options.selection == PrintOptions::Selection::Tournament)
        ListPlayers(*OpenTournament().Players(), mode, options);
    else
        ListPlayers(*gControl, mode, options);
}

}

QStringList Entries(bool tournamentOpen)
{
    // Example: with no tournament this gives one entry; with one open it gives eight, two of them
    // separators.
    if (!tournamentOpen)
        return {PlayerList};
    return {PlayerList, Separator, PairingList, ResultsList, CrossTable, Separator, PairingCards, WallChart};
}

Generator GeneratorOf(const QString &entry)
{
    if (entry == PlayerList)
        return PlayerListOfChoice;
    if (entry == ResultsList)
        return ResultsListOfOpenTournament;
    if (entry == PairingCards)
        return PairingCardsOfOpenTournament;
    if (entry == WallChart)
        return WallChartOfOpenTournament;
    if (entry == CrossTable)
        return CrossTableOfOpenTournament;
    if (entry == PairingList)
        return PairingListOfOpenTournament;
    // Any text that matches no report, a separator included, gives null, so the caller must test
    // the result.
    return nullptr;
}

QString Refusal(const QString &entry, const PrintOptions &options)
{
    // Entries(true) is the longest list, so an entry from either list passes, and so does any
    // unknown text. The separator is in that list, so it is excluded by name.
    if (!Entries(true).contains(entry) || entry == Separator)
        return QStringLiteral("Choose a report to print.");
    // Example: Player List with selection All and no tournament open needs nothing and is not
    // refused.
    const bool needsTournament = entry != PlayerList || options.selection == PrintOptions::Selection::Tournament;
    if (needsTournament && !TournamentOpen())
        return QStringLiteral("No tournament is open. Open a tournament to print the %1.").arg(entry);
    // The round is tested only after the tournament, so with neither the user hears about the
    // tournament first.
    if (entry == PairingList && options.round.isEmpty())
        return QStringLiteral("No round is chosen. Choose a round to print the Pairing List.");
    return {};
}

}
