#pragma once

#include "platform/AppError.h"
#include "platform/Prompt.h"

// Saves one change a window's button made in memory. When the engine
// refuses it, the change is taken back, so the window never shows what the
// file doesn't hold, and the error is shown as number and text. True when
// saved.
template <typename Save, typename Undo>
bool SaveOrUndo(Save save, Undo undo)
{
    try {
        save();
        return true;
    } catch (const AppError &error) {
        undo();
        MsgBox(error.numberAndText(), PromptIcon::Critical);
        return false;
    }
}

// Reads what a window shows. When a read fails, the error is shown as
// number and text and false returned: the window keeps what it showed.
template <typename Read>
bool ReadOrShow(Read read)
{
    return SaveOrUndo(read, [] {});
}
