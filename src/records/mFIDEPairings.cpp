#include "records/mFIDEPairings.h"

#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"

namespace mFIDEPairings {

void AutoPair(int round)
{
    using namespace mPlayerArray;
    const auto players = OpenTournament().Players();
    if (players->Count() == 0)
        return;
    PlayerArray ranking;
    LoadPlayerArray(*players, ranking);
    // The figures are brought to the round before so that mode 5 ranks by the scores that stood
    // before this round.
    players->RecalcAll(round - 1);
    SortPlayers(5, ranking);
    if (round == 1)
        SetAlternateColours(ranking);
}

void SetAlternateColours(mPlayerArray::PlayerArray &array)
{
    // Four slots get -1, +1, -1, +1.
    qint16 preference = -1;
    for (const auto &p : array) {
        p->SetColourPreference(preference);
        preference = static_cast<qint16>(-preference);
    }
}

}
