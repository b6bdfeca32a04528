#pragma once

#include "common/Progress.h"

#include <QList>
#include <QString>
#include <QStringList>

// What long jobs showed in the progress window. A fixture installs it
// (installProgress) in SetUp and removes it in TearDown.
class RecordingProgress : public ProgressSink
{
public:
    void Start(const QString &message, long total) override
    {
        messages << message;
        totals << total;
        updates.clear();
        updatesOfJob.append(QList<long>());
        ++open;
    }
    void Update(long value) override
    {
        updates << value;
        if (!updatesOfJob.isEmpty())
            updatesOfJob.last() << value;
    }
    void Terminate() override { --open; }
    void clear() { *this = RecordingProgress(); }

    QStringList messages;
    QList<long> totals;
    QList<long> updates;               // of the last job
    QList<QList<long>> updatesOfJob;   // of every job, in order
    int open = 0;                      // jobs started and not terminated
};
