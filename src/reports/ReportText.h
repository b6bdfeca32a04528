#pragma once

#include "platform/Basic.h"
#include "records/cPlayer.h"

#include <QString>

// Pieces of the fixed-width report lines that several reports share.
namespace ReportText {

// Filled on the left to the width; a longer text stays whole.
inline QString RightAligned(const QString &text, int width)
{
    return text.rightJustified(width, ' ');
}

// The score as the reports compare it for their score groups.
inline float ScoreOf(const cPlayer &player)
{
    return Basic::CSng(Basic::Val(player.Score()));
}

}
