/*
 * Prints one index card per entrant of the open tournament. A copy of the entrants is sorted by
 * pin, and each card fills its own page of a landscape document, with text placed at fixed
 * positions.
 */
#include "reports/PairingCards.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/print/PrintControl.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "records/mPlayerArray.h"
#include "reports/PrintOptions.h"
#include "reports/mPrintCntrl.h"

using namespace mPrintCntrl;

namespace {

// Sort mode passed to SortPlayers for pin order.
constexpr int ByPin = 4;
constexpr int Bold = PrintFont::Bold;
constexpr int Normal = -1;

}

void ListPairingCards(cPlayers &players, int mode, const PrintOptions &options)
{
    BusyCursor busy;
    const cTournament &tournament = OpenTournament();

    mPlayerArray::PlayerArray cards;
    mPlayerArray::LoadPlayerArray(players, cards);
    mPlayerArray::SortPlayers(ByPin, cards);

    const bool upperSurname = gControl->SurnameCase() != 0;

    SetPrintMargin(0);
    BeginPrintDoc(mode, PrintControl::Landscape);
    SetPrintFont(QString(), Bold, 14);

    int page = 0;
    for (const auto &player : cards) {
        SetPrintFont(QString(), Bold, 16);
        // Each card starts a new page; pages are numbered from 1 in pin order.
        SetPrintPage(++page);
        PrintLine(player->Pin().rightJustified(3, ' '), 50, 100);
        PrintLine(player->DisplayName(upperSurname), 300, 100);
        PrintLine(player->DisplayGrade().rightJustified(4, ' '), 1150, 100);

        SetPrintFont(QString(), Normal, 8);
        // The register record is read only when user details are asked for and the entrant has a
        // master id, so entrants without one print no flag labels.
        if (options.userDetails && !player->MasterId().isEmpty()) {
            cMaster master;
            master.Load(player->MasterId());
            // Only a flag value of exactly "Y" prints the matching user-flag label; any other
            // value prints nothing.
            if (master.Special1() == QLatin1String("Y"))
                PrintLine(gControl->UserDefined1(), 50, 200);
            if (master.Special2() == QLatin1String("Y"))
                PrintLine(gControl->UserDefined2(), 50, 230);
        }

        PrintLine(tournament.Tourn(), 50, 855);
        // Club and school print only when set, so an empty field leaves its place blank.
        if (!player->Club().isEmpty())
            PrintLine(player->Club(), 550, 855);
        if (!player->School().isEmpty())
            PrintLine(player->School(), 1030, 855);
    }

    EndPrintDoc();
}
