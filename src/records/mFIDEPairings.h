#pragma once

#include "records/mPlayerArray.h"

// The groundwork of an automatic pairing for a round. It pairs no one: it
// brings the entrants' figures to the round before (saving them), ranks
// the entrants by score, grade and title, and in round 1 gives them
// alternating colour preferences down that ranking. No pairing row is
// made, changed or removed.
namespace mFIDEPairings {

void AutoPair(int round);
// -1 for the first slot, +1 for the second, and so on; nothing is saved.
void SetAlternateColours(mPlayerArray::PlayerArray &array);

}
