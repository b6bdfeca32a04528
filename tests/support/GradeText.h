#pragma once

#include "records/cPlayer.h"

#include <QString>

// Gives an entrant a long-play grade written as the lists show it: "150A"
// is grade 150 with letter "A"; "" is none.
inline void SetLongPlayText(cPlayer &player, const QString &grade)
{
    QString digits = grade;
    while (!digits.isEmpty() && !digits.back().isDigit())
        digits.chop(1);
    player.SetLongPlay(digits);
    player.SetLongPlayLett(grade.mid(digits.size()));
}
