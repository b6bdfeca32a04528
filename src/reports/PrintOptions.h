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
