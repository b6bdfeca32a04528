/*
 * Holds the installed notes sink; installing null goes back to a sink that drops reports.
 */
#include "common/Notes.h"

namespace {

class NoNotes : public NotesSink
{
public:
    void ShowNotes(const QString &, const QString &) override {}
};

NoNotes g_none;
NotesSink *g_sink = &g_none;

}

NotesSink &notes() { return *g_sink; }
void installNotes(NotesSink *sink) { g_sink = sink ? sink : &g_none; }
