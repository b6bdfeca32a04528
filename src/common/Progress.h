#pragma once

#include <QString>

// Where long jobs report how far they are. The progress window is the one
// the programs install; without it reports go nowhere.
class ProgressSink
{
public:
    virtual ~ProgressSink() = default;
    virtual void Start(const QString &message, long total) = 0;
    virtual void Update(long value) = 0;
    virtual void Terminate() = 0;
};

ProgressSink &progress();
void installProgress(ProgressSink *sink);
