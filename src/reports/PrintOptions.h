#pragma once

#include "records/TieBreak.h"

#include <QString>

// The print dialog's choices as the report generators read them. The
// dialog keeps them between showings; a generator gets a copy when it runs.
struct PrintOptions {
    // Player list: whom it lists and in what order.
    enum class Selection { All, User1, User2, User3, User4, Tournament };
    enum class Sequence { Name, Age, Club, GradeClub, School, County };
    // Cross table: the order of its rows.
    enum class CrossOrder { ByPin, ByName, ByGrade, ByScore };

    Selection selection = Selection::All;
    Sequence sequence = Sequence::Name;

    // The pairing list's round, as the round list shows it; empty when the
    // list has none chosen.
    QString round;

    // What the score recalculation breaks ties with, for every report that
    // recalculates.
    TieBreakMethod tieBreak = TieBreakMethod::None;

    CrossOrder crossOrder = CrossOrder::ByPin;
    // The cross table's detail column: the position rather than the pin.
    bool crossByPosition = false;
    bool playerCodes = false;

    // Pairing cards: print the user's details on each card.
    bool userDetails = true;
};

// The user flag (1 to 4) a selection of people lists; 0 for all players
// and for the tournament's entrants.
inline int UserFlagOf(PrintOptions::Selection selection)
{
    switch (selection) {
    case PrintOptions::Selection::User1: return 1;
    case PrintOptions::Selection::User2: return 2;
    case PrintOptions::Selection::User3: return 3;
    case PrintOptions::Selection::User4: return 4;
    default: return 0;
    }
}
