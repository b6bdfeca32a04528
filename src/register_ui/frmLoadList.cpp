/*
 * One dialog serves both the grading-list chooser and the club-list chooser; they differ only in
 * the texts they hand to the base constructor. The "..." button runs the file dialog from
 * prompt(). It refuses a name without a dbf suffix and keeps a path in the box only if DbfTable
 * opens it. OK takes any non-empty box text into mAction and clears mCancel; Cancel, Esc and the
 * close box set mCancel.
 */
#include "register_ui/frmLoadList.h"

#include "common/BusyCursor.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/DbfTable.h"
#include "platform/Prompt.h"
#include "ui/SaveOrUndo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

constexpr int TwipsPerPixel = 15;
const QString DefaultExt = QStringLiteral("dbf");

}

// Here the box and the file dialog start on the same name; the club list starts them on different
// ones.
frmLoadBCFList::frmLoadBCFList(QWidget *parent)
    : frmLoadList({"frmLoadBCFList", QStringLiteral("Select New BCF Master List"),
                   QStringLiteral("Select the new BCF Grading List to be loaded to ") + AppInfo::Title,
                   QStringLiteral("Players.dbf"), QStringLiteral("Players.dbf")},
                  parent)
{
}

frmLoadClubList::frmLoadClubList(QWidget *parent)
    : frmLoadList({"frmLoadClubList", QStringLiteral("Select New BCF Club List"),
                   QStringLiteral("Select the new BCF Club List to be loaded to ") + AppInfo::Title,
                   QStringLiteral("clubs.dbf"), QStringLiteral("Club.dbf")},
                  parent)
{
}

frmLoadList::frmLoadList(const Texts &texts, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint),
      m_browseName(texts.browseDefault)
{
    setObjectName(QLatin1String(texts.objectName));
    setWindowTitle(texts.caption);

    auto *label = new QLabel(texts.instruction, this);
    label->setObjectName(QStringLiteral("Label1"));
    label->setWordWrap(true);
    txtSelectDb = new QLineEdit(texts.boxDefault, this);
    txtSelectDb->setObjectName(QStringLiteral("txtSelectDb"));
    txtSelectDb->setMinimumWidth(4335 / TwipsPerPixel);
    cmdBrowse = new QPushButton(QStringLiteral("..."), this);
    cmdBrowse->setObjectName(QStringLiteral("cmdBrowse"));
    QFont bold = cmdBrowse->font();
    bold.setBold(true);
    cmdBrowse->setFont(bold);
    // 375 twips is 25 pixels, plus 8, so the button is 33 pixels wide; with no grid spacing it
    // sits against the box.
    cmdBrowse->setFixedWidth(375 / TwipsPerPixel + 8);
    cmdBrowse->setAutoDefault(false);
    cmdOK = new QPushButton(QStringLiteral("OK"), this);
    cmdOK->setObjectName(QStringLiteral("cmdOK"));
    cmdOK->setDefault(true);
    cmdCancel = new QPushButton(QStringLiteral("Cancel"), this);
    cmdCancel->setObjectName(QStringLiteral("cmdCancel"));
    cmdCancel->setAutoDefault(false);
    for (QPushButton *b : {cmdOK, cmdCancel})
        b->setMinimumWidth(1095 / TwipsPerPixel);

    auto *grid = new QGridLayout(this);
    grid->addWidget(label, 0, 0, 1, 2);
    grid->addWidget(txtSelectDb, 1, 0);
    grid->addWidget(cmdBrowse, 1, 1);
    grid->setHorizontalSpacing(0);
    auto *buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    buttons->addWidget(cmdOK);
    buttons->addWidget(cmdCancel);
    // Row 2 stays empty as an 8-pixel gap above the buttons.
    grid->setRowMinimumHeight(2, 8);
    grid->addLayout(buttons, 3, 0, 1, 2);

    setTabOrder(txtSelectDb, cmdBrowse);
    setTabOrder(cmdBrowse, cmdOK);
    setTabOrder(cmdOK, cmdCancel);
    txtSelectDb->setFocus();

    connect(cmdBrowse, &QPushButton::clicked, this, Guarded(this, &frmLoadList::cmdBrowse_Click));
    connect(cmdOK, &QPushButton::clicked, this, &frmLoadList::cmdOK_Click);
    connect(cmdCancel, &QPushButton::clicked, this, &frmLoadList::reject);
}

void frmLoadList::cmdBrowse_Click()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Open");
    request.defaultExt = DefaultExt;
    // Lists copied from other systems often carry upper-case names.
    request.filter = QStringLiteral("*.dbf|*.dbf;*.DBF");
    request.initialDir = QDir::homePath();
    request.fileName = m_browseName;
    std::optional<QString> chosen;
    try {
        chosen = prompt().openFile(request);
    } catch (const AppError &error) {
        MsgBox(error.numberAndText());
        return;
    }
    if (!chosen)
        return;
    // Kept even when the checks below refuse the file.
    m_browseName = *chosen;

    const QFileInfo file(*chosen);
    // Compared without case: "Players.DBF" passes, while "players.txt" beeps and empties the box.
    if (file.suffix().compare(DefaultExt, Qt::CaseInsensitive) != 0) {
        QApplication::beep();
        txtSelectDb->clear();
        return;
    }
    txtSelectDb->setText(*chosen);

    // Only a file the dBase reader opens stays in the box.
    BusyCursor busy;
    try {
        // The table is opened and at once closed; only whether the constructor throws matters, and
        // a throw empties the box with no message.
        DbfTable table(file.absolutePath(), file.fileName());
    } catch (const AppError &) {
        txtSelectDb->clear();
    }
}

void frmLoadList::cmdOK_Click()
{
    // An empty box beeps and keeps the dialog open, with focus back in the box. Any other text,
    // typed or browsed, is taken as it is.
    if (txtSelectDb->text().isEmpty()) {
        QApplication::beep();
        txtSelectDb->setFocus();
        return;
    }
    mAction = txtSelectDb->text();
    mCancel = false;
    accept();
}

void frmLoadList::reject()
{
    mCancel = true;
    QDialog::reject();
}
