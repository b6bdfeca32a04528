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

// One job's stay in the progress window: started when made, closed when
// the job ends, also by an error, so that no window or busy pointer is
// left behind.
class ProgressJob
{
public:
    ProgressJob(const QString &message, long total) { progress().Start(message, total); }
    ~ProgressJob() { progress().Terminate(); }
    ProgressJob(const ProgressJob &) = delete;
    ProgressJob &operator=(const ProgressJob &) = delete;
    void Update(long value) { progress().Update(value); }
};
