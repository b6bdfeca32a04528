/*
 * Builds the pieces the About box and splash window share: a fixed-size title banner, a sunken
 * horizontal rule and the version line. Each widget is made on the parent passed in.
 */
#include "shell/mBanner.h"

#include "platform/AppInfo.h"

#include <QFrame>
#include <QLabel>

namespace mBanner {

QLabel *Banner(QWidget *parent)
{
    auto *banner = new QLabel(AppInfo::Title, parent);
    banner->setObjectName(QStringLiteral("Image1"));
    banner->setAlignment(Qt::AlignCenter);
    // Twips divided by 15 per pixel: 4155 / 15 = 277 by 615 / 15 = 41 pixels.
    banner->setFixedSize(4155 / 15, 615 / 15);
    QFont font = banner->font();
    font.setPointSizeF(20);
    font.setBold(true);
    font.setItalic(true);
    banner->setFont(font);
    banner->setAutoFillBackground(true);
    banner->setStyleSheet(QStringLiteral("QLabel { background: #23395d; color: #f2e6c9; }"));
    return banner;
}

QFrame *EngravedLine(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QString VersionText()
{
    return QStringLiteral("Version ") + AppInfo::versionText();
}

}
