/*
 * Builds the system options dialog: two folder boxes and a highlighting checkbox inside a panel,
 * plus a Close button. The widgets are locals parented to the panel, so nothing outside the
 * constructor reaches them and no value is loaded or saved; Close only closes the dialog.
 */
#include "shell/frmSystem.h"

#include "common/mCommon.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

frmSystem::frmSystem(QWidget *parent)
    : QDialog(parent)
{
    // The busy indicator covers construction and is ended on the last line.
    mCommon::BusyOn();
    setObjectName(QStringLiteral("frmSystem"));
    setWindowTitle(QStringLiteral("System options"));

    auto *frame = new QFrame(this);
    frame->setObjectName(QStringLiteral("Frame1"));
    frame->setFrameShape(QFrame::StyledPanel);

    auto *txtBckupDir = new QLineEdit(frame);
    txtBckupDir->setObjectName(QStringLiteral("txtBckupDir"));
    txtBckupDir->setToolTip(QStringLiteral("The default backup directory, this can be changed for each backup if required"));
    auto *txtClbDir = new QLineEdit(frame);
    txtClbDir->setObjectName(QStringLiteral("txtClbDir"));
    auto *chkHghInpt = new QCheckBox(QStringLiteral("Highlight current input field:"), frame);
    chkHghInpt->setObjectName(QStringLiteral("chkHghInpt"));
    // Right-to-left puts the tick box after its caption, so it lines up with the labelled rows
    // above.
    chkHghInpt->setLayoutDirection(Qt::RightToLeft);
    chkHghInpt->setToolTip(QStringLiteral("Highlight the current input field in yellow"));

    auto *form = new QFormLayout(frame);
    form->addRow(QStringLiteral("Default Backup destination folder:"), txtBckupDir);
    // With an empty caption, the second folder box sits under the first, in the field column.
    form->addRow(QString(), txtClbDir);
    form->addRow(chkHghInpt);

    auto *cmdClose = new QPushButton(QStringLiteral("Close"), this);
    cmdClose->setObjectName(QStringLiteral("cmdClose"));
    connect(cmdClose, &QPushButton::clicked, this, &QDialog::close);

    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(cmdClose);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(frame);
    layout->addLayout(buttons);
    mCommon::BusyOff();
}
