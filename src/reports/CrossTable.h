#pragma once

class cPlayers;
struct PrintOptions;

// The cross table of the open tournament: its scores are recalculated first
// over all rounds (and every entrant saved) with the dialog's tie-break,
// then one line per entrant in the dialog's order with a six-character cell
// under each round (blank for a round without the entrant's row) and the
// score, graded games, grading points and performance. players is the open tournament's
// collection; mode is an output mode of mPrintCntrl.
void ListCrossTable(cPlayers &players, int mode, const PrintOptions &options);
