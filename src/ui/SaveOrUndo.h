#pragma once

#include "platform/AppError.h"
#include "platform/Prompt.h"

#include <exception>
#include <utility>

// Failures in windows. Qt's event handling can't carry an exception: one
// that left a slot or an event handler would end the program. Every slot
// and handler that reaches the records or the file runs its work through
// ShowingFailure (a connection through Guarded), so that a failure is shown
// as number and text, the work's own undo has put memory back as it was,
// and the window stays.

// Runs a window's work; an error it raises is shown and goes no further.
// True when the work ran through.
template <typename Work>
bool ShowingFailure(Work &&work)
{
    try {
        std::forward<Work>(work)();
        return true;
    } catch (const AppError &error) {
        MsgBox(error.numberAndText(), PromptIcon::Critical);
    } catch (const std::exception &error) {
        MsgBox(AppError(0, QStringLiteral("Window"), QString::fromLocal8Bit(error.what())).numberAndText(),
               PromptIcon::Critical);
    }
    return false;
}

// Runs work that changes memory before it saves: when it fails, undo takes
// the change back and the error goes on to the caller.
template <typename Work, typename Undo>
void UndoOnFailure(Work &&work, Undo &&undo)
{
    try {
        std::forward<Work>(work)();
    } catch (...) {
        std::forward<Undo>(undo)();
        throw;
    }
}

// The same for work on a copyable record: the record is put back as it was.
template <typename Record, typename Work>
void RestoreOnFailure(Record &record, Work &&work)
{
    const Record before = record;
    UndoOnFailure(std::forward<Work>(work), [&] { record = before; });
}

// Saves one change a window's button made in memory. When the engine
// refuses it, the change is taken back, so the window never shows what the
// file doesn't hold, and the error is shown as number and text. True when
// saved.
template <typename Save, typename Undo>
bool SaveOrUndo(Save save, Undo undo)
{
    return ShowingFailure([&] { UndoOnFailure(save, undo); });
}

// A slot for connect() that runs through ShowingFailure: a member function
// of the receiver, a free function, or a lambda, with the signal's
// arguments it takes.
template <typename Receiver, typename Class, typename Result, typename... Args>
auto Guarded(Receiver *receiver, Result (Class::*slot)(Args...))
{
    return [receiver, slot](Args... args) { ShowingFailure([&] { (receiver->*slot)(args...); }); };
}

template <typename Result, typename... Args>
auto Guarded(Result (*slot)(Args...))
{
    return [slot](Args... args) { ShowingFailure([&] { slot(args...); }); };
}

namespace GuardedDetail {

template <typename Lambda, typename Result, typename Class, typename... Args>
auto Wrap(Lambda lambda, Result (Class::*)(Args...) const)
{
    return [lambda = std::move(lambda)](Args... args) { ShowingFailure([&] { lambda(args...); }); };
}

}

template <typename Lambda>
auto Guarded(Lambda lambda)
{
    return GuardedDetail::Wrap(std::move(lambda), &Lambda::operator());
}
