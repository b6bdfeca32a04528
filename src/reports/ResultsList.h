#pragma once

class cPlayers;
struct PrintOptions;

// The standings of the open tournament after all its rounds: its scores are
// recalculated first (and every entrant saved) with the dialog's tie-break,
// then the entrants are listed by score, tie-break and name, one group of
// lines per score. players is the open tournament's collection; mode is an
// output mode of mPrintCntrl.
void ListResults(cPlayers &players, int mode, const PrintOptions &options);
