/*
 * Builds the start-up splash window: a raised box holding the banner between two engraved lines,
 * with platform and version in 12-point bold. The window is at least 307 by 251 pixels and centred
 * on the primary screen. A file-level pointer set at the end of construction lets Instance reach
 * the window from other dialogs until it is destroyed.
 */
#include "shell/frmSplash.h"

#include "common/mCommon.h"
#include "shell/mBanner.h"

#include <QCoreApplication>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QVBoxLayout>

namespace {
frmSplash *g_instance = nullptr;
}

frmSplash::frmSplash(QWidget *parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint)
{
    mCommon::BusyOn();
    setObjectName(QStringLiteral("frmSplash"));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::Box);
    frame->setFrameShadow(QFrame::Raised);

    auto *lblPlatform = new QLabel(QStringLiteral("Windows '95,  '98 and 2000"), frame);
    lblPlatform->setObjectName(QStringLiteral("lblPlatform"));
    auto *lblVersion = new QLabel(mBanner::VersionText(), frame);
    lblVersion->setObjectName(QStringLiteral("lblVersion"));
    for (QLabel *label : {lblPlatform, lblVersion}) {
        QFont font = label->font();
        font.setPointSizeF(12);
        font.setBold(true);
        label->setFont(font);
    }

    auto *inner = new QVBoxLayout(frame);
    inner->addWidget(mBanner::Banner(frame), 0, Qt::AlignHCenter);
    inner->addWidget(mBanner::EngravedLine(frame));
    inner->addStretch();
    inner->addWidget(lblPlatform);
    inner->addWidget(lblVersion);
    inner->addStretch();
    inner->addWidget(mBanner::EngravedLine(frame));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(frame);

    // 4605 by 3765 twips at 15 per pixel is the minimum; a larger size hint wins.
    setFixedSize(sizeHint().expandedTo(QSize(4605 / 15, 3765 / 15)));
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect r = rect();
        // Available geometry leaves out task bars, so the window is centred on the usable area.
        r.moveCenter(screen->availableGeometry().center());
        move(r.topLeft());
    }
    g_instance = this;
    mCommon::BusyOff();
}

frmSplash::~frmSplash()
{
    // Cleared only when this window is the one recorded, so destroying any other instance leaves
    // the pointer alone.
    if (g_instance == this)
        g_instance = nullptr;
}

frmSplash *frmSplash::Instance()
{
    return g_instance;
}

void frmSplash::ShowNow()
{
    show();
    raise();
    // A window shown but not yet exposed can't paint; only what the
    // windowing system sends for it is handled, no user input.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    // repaint paints before returning, unlike update, which would wait for the event loop.
    repaint();
}
