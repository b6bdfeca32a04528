/*
 * Shows a fixed-size About box: the banner, a platform label, the version text and two buttons.
 * The window has only a title and a close button. Close, Esc and the close box all end in
 * CloseBox, so exec() returns Accepted however the box is dismissed. System Info shows a message
 * instead of starting a tool.
 */
#include "shell/frmAbout.h"

#include "common/mCommon.h"
#include "platform/AppInfo.h"
#include "platform/Prompt.h"
#include "shell/mBanner.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Makes a named label in a bold font of the given point size; fractional sizes such as 13.5 are
// kept.
QLabel *boldLabel(const QString &name, const QString &text, double points, QWidget *parent)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(name);
    QFont font = label->font();
    font.setPointSizeF(points);
    font.setBold(true);
    label->setFont(font);
    return label;
}

}

frmAbout::frmAbout(QWidget *owner)
    : QDialog(owner, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                         | Qt::MSWindowsFixedSizeDialogHint)
{
    mCommon::BusyOn();
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(QStringLiteral("About ") + AppInfo::Title);

    m_lblPlatform = boldLabel(QStringLiteral("lblPlatform"), QStringLiteral("Windows '95, '98 and 2000"), 13.5, this);
    m_lblVersion = boldLabel(QStringLiteral("lblVersion"), mBanner::VersionText(), 12, this);

    m_cmdSysInfo = new QPushButton(QStringLiteral("System Info"), this);
    m_cmdSysInfo->setObjectName(QStringLiteral("cmdSysInfo"));
    m_cmdOK = new QPushButton(QStringLiteral("Close"), this);
    m_cmdOK->setObjectName(QStringLiteral("cmdOK"));
    m_cmdOK->setDefault(true);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_cmdSysInfo);
    buttons->addWidget(m_cmdOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mBanner::Banner(this));
    layout->addWidget(mBanner::EngravedLine(this));
    layout->addWidget(m_lblPlatform);
    layout->addWidget(m_lblVersion);
    layout->addWidget(mBanner::EngravedLine(this));
    layout->addStretch();
    layout->addLayout(buttons);

    // This runs after the layout is filled, because sizeHint depends on the widgets. The box is
    // then at least 289 by 294 pixels (4335/15 and 4410/15), and larger if the contents need more
    // room.
    setFixedSize(sizeHint().expandedTo(QSize(4335 / 15, 4410 / 15)));

    connect(m_cmdOK, &QPushButton::clicked, this, &frmAbout::CloseBox);
    // The button's work runs between BusyOn and BusyOff, as the constructor and CloseBox do.
    connect(m_cmdSysInfo, &QPushButton::clicked, this, [this] {
        mCommon::BusyOn();
        StartSysInfo();
        mCommon::BusyOff();
    });
    m_cmdOK->setFocus();
    mCommon::BusyOff();
}

void frmAbout::StartSysInfo()
{
    MsgBox(QStringLiteral("System Information Is Unavailable At This Time"));
}

void frmAbout::reject()
{
    CloseBox();
}

void frmAbout::CloseBox()
{
    mCommon::BusyOn();
    // Accepted even when Esc or the close box got here, since reject() calls this too.
    done(QDialog::Accepted);
    mCommon::BusyOff();
}
