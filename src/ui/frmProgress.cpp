#include "ui/frmProgress.h"

#include "common/mCommon.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QVBoxLayout>

#include <climits>

namespace {

// The bar and window are brought up to date at most this often while a job
// reports; a repaint costs far more than the work of one row.
constexpr qint64 RepaintIntervalMs = 50;

int toInt(long v)
{
    return v > INT_MAX ? INT_MAX : (v < INT_MIN ? INT_MIN : static_cast<int>(v));
}

// Lets the window show and repaint while the job holds the GUI thread.
// Input stays queued: no other handler of the program runs until the job
// ends, as the job's callers expect.
void repaintPending()
{
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

}

frmProgress::frmProgress(QWidget *parent)
    : QWidget(parent, Qt::Tool | Qt::CustomizeWindowHint)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(QString());

    m_lblMsg = new QLabel(this);
    m_lblMsg->setObjectName(QStringLiteral("lblMsg"));
    m_lblMsg->setAlignment(Qt::AlignCenter);
    // A "&" in a tournament's title shows as itself.
    m_lblMsg->setTextFormat(Qt::PlainText);
    m_lblMsg->setMinimumHeight(40);

    m_pnlProgress = new QProgressBar(this);
    m_pnlProgress->setObjectName(QStringLiteral("pnlProgress"));
    m_pnlProgress->setMinimum(0);
    m_pnlProgress->setMaximum(1);
    m_pnlProgress->setValue(0);
    m_pnlProgress->setTextVisible(false);
    m_pnlProgress->setFixedHeight(17);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 8, 6, 6);
    layout->setSpacing(8);
    layout->addWidget(m_lblMsg);
    layout->addWidget(m_pnlProgress);
    setFixedWidth(304);
    setMinimumHeight(78);
}

frmProgress::~frmProgress()
{
    // A window destroyed during a job leaves no busy pointer behind.
    while (m_levels > 0) {
        --m_levels;
        mCommon::BusyOff();
    }
}

void frmProgress::Start(const QString &message, long total)
{
    mCommon::BusyOn();
    ++m_levels;

    m_lblMsg->setText(message);
    m_pnlProgress->setMaximum(mCommon::MaxOf(toInt(total), 1));
    m_value = 0;
    m_pnlProgress->setValue(0);

    adjustSize();
    if (QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    show();
    raise();
    repaint();
    repaintPending();
    m_sinceShown.start();
}

void frmProgress::Update(long value)
{
    m_value = qBound(0, toInt(value), m_pnlProgress->maximum());
    // The last step always shows, so a finished job shows a full bar.
    if (m_value == m_pnlProgress->maximum() || m_sinceShown.elapsed() >= RepaintIntervalMs)
        showValue();
}

void frmProgress::showValue()
{
    m_pnlProgress->setValue(m_value);
    repaintPending();
    m_sinceShown.start();
}

void frmProgress::Terminate()
{
    hide();
    // Only a level that Start took is given back: a stray Terminate must not
    // end another handler's busy section.
    if (m_levels > 0) {
        --m_levels;
        mCommon::BusyOff();
    }
    QCoreApplication::processEvents();
}

void frmProgress::closeEvent(QCloseEvent *event)
{
    // The window has no close box; only Terminate closes it.
    if (event->spontaneous())
        event->ignore();
    else
        QWidget::closeEvent(event);
}
