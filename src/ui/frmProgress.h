#pragma once

#include "common/Progress.h"

#include <QElapsedTimer>
#include <QWidget>

class QLabel;
class QProgressBar;

// The progress window: a message and a bar, shown while a long job runs in
// the caller's handler. It holds one busy level from Start to Terminate.
// Jobs call Update once per row, so the bar follows the value at a bounded
// rate instead of repainting on every call.
class frmProgress : public QWidget, public ProgressSink
{
    Q_OBJECT

public:
    explicit frmProgress(QWidget *parent = nullptr);
    ~frmProgress() override;

    void Start(const QString &message, long total) override;
    // Values outside 0 to the total are taken as the nearer end.
    void Update(long value) override;
    void Terminate() override;

    // The value of the last Update; the bar shows it at its next repaint.
    int Value() const { return m_value; }

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void showValue();

    QLabel *m_lblMsg;
    QProgressBar *m_pnlProgress;
    QElapsedTimer m_sinceShown;
    int m_value = 0;
    // Busy levels taken by Start and not yet given back by Terminate.
    int m_levels = 0;
};
