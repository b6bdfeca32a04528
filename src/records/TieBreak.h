#pragma once

// How the score recalculation breaks ties, as chosen in the print dialog's
// "Tie break method" group. Without the dialog there is no tie-break.
enum class TieBreakMethod {
    None,             // every tie-break stays 0
    Sum,              // sum of the opponents' final scores
    Progressive,      // the player's running score after each of its rows, summed
    SonnebornBerger,  // points in each game times that opponent's final score
};

// The method of the dialog's option buttons ("None" is not read: it is what
// remains when no other is selected). Only one of the group can be selected;
// should a caller pass more, "Sum" wins, as the recalculation has always
// read it first, then "Progressive", then "Sonneborn-Berger".
constexpr TieBreakMethod TieBreakMethodOf(bool sum, bool progressive, bool sonnebornBerger)
{
    if (sum)
        return TieBreakMethod::Sum;
    if (progressive)
        return TieBreakMethod::Progressive;
    if (sonnebornBerger)
        return TieBreakMethod::SonnebornBerger;
    return TieBreakMethod::None;
}
