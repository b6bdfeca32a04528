#pragma once

#include <QString>

// Where check reports go to be read: the notes window the programs
// install, which shows the report modally under the title and returns when
// the user has closed it. Without it reports go nowhere.
class NotesSink
{
public:
    virtual ~NotesSink() = default;
    // The report's lines each end with "\r\n".
    virtual void ShowNotes(const QString &title, const QString &text) = 0;
};

NotesSink &notes();
void installNotes(NotesSink *sink);
