#pragma once

class cResults;
struct PrintOptions;

// The pairings of the dialog's round of the open tournament, one line per
// board with each player's score before the round, worked out for the list
// alone: the entrants' figures, held and stored, stay as they are. results
// is the open tournament's collection of pairing rows; mode is an output
// mode of mPrintCntrl.
void ListPairings(cResults &results, int mode, const PrintOptions &options);
