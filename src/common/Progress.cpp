/*
 * Holds the installed progress sink; installing null goes back to one that ignores start, update
 * and end.
 */
#include "common/Progress.h"

namespace {

class NoProgress : public ProgressSink
{
public:
    void Start(const QString &, long) override {}
    void Update(long) override {}
    void Terminate() override {}
};

NoProgress g_none;
ProgressSink *g_sink = &g_none;

}

ProgressSink &progress() { return *g_sink; }
void installProgress(ProgressSink *sink) { g_sink = sink ? sink : &g_none; }
