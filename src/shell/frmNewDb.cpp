/*
 * Builds the first-run dialog and records the user's choice. New clears any import folder and
 * accepts. Import checks that the typed path names a Master.dbf that opens as a table, stores its
 * folder through gDatabase->SetSourceDb and accepts. Exit rejects. Every refusal goes through
 * Refuse, which warns and resets the path box to DefaultPath. The splash window is hidden while
 * the dialog is up and shown again only after a successful Import; the caller reads mCancel once
 * exec returns.
 */
#include "shell/frmNewDb.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/DbfTable.h"
#include "platform/Prompt.h"
#include "shell/frmSplash.h"
#include "ui/SaveOrUndo.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

const QString MasterFile = QStringLiteral("Master.dbf");

// Makes a word-wrapped label under the given object name; bold copies the label's current font and
// changes only its weight, so size and family stay as they were.
QLabel *label(QWidget *parent, const char *name, const QString &text, bool bold = false)
{
    auto *l = new QLabel(text, parent);
    l->setObjectName(QLatin1String(name));
    l->setWordWrap(true);
    if (bold) {
        QFont font = l->font();
        font.setBold(true);
        l->setFont(font);
    }
    return l;
}

QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    // Enter in the path box must not press a button: none is the default.
    b->setAutoDefault(false);
    return b;
}

}

// The path box's starting text: a Master.dbf in a Chess folder under the home directory, for
// example <home>/Chess/Master.dbf.
QString frmNewDb::DefaultPath()
{
    return QDir::homePath() + QStringLiteral("/Chess/") + MasterFile;
}

frmNewDb::frmNewDb(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QStringLiteral("frmNewDb"));
    setWindowTitle(QStringLiteral("New Database"));

    // Hidden while the choice is made; only a successful Import shows it again, so after New it
    // stays hidden.
    if (frmSplash *splash = frmSplash::Instance())
        splash->hide();

    const QString title = AppInfo::Title;
    auto *cmdNew = button(this, "cmdNew", QStringLiteral("New"));
    auto *cmdCopy = button(this, "cmdCopy", QStringLiteral("Import"));
    auto *cmdBrowse = button(this, "cmdBrowse", QStringLiteral("..."));
    QFont bold = cmdBrowse->font();
    bold.setBold(true);
    cmdBrowse->setFont(bold);
    // Sizes are twips at 15 per pixel: 375 twips is 25 pixels, plus 8, giving 33; the three action
    // buttons below get at least 1095 / 15 = 73.
    cmdBrowse->setFixedWidth(375 / 15 + 8);
    auto *cmdExit = button(this, "cmdExit", QStringLiteral("Exit"));
    for (QPushButton *b : {cmdNew, cmdCopy, cmdExit})
        b->setMinimumWidth(1095 / 15);

    m_txtSelectDb = new QLineEdit(this);
    m_txtSelectDb->setObjectName(QStringLiteral("txtSelectDb"));
    // 4455 twips is at least 297 pixels, room for a full path.
    m_txtSelectDb->setMinimumWidth(4455 / 15);
    m_txtSelectDb->setText(DefaultPath());

    // Column 0 holds the texts and the path box and takes all stretch, column 1 the '...' button,
    // column 2 is a 16-pixel gap and column 3 the action buttons; rows 2 and 7 stay empty as
    // 12-pixel spacers between the three sections.
    auto *grid = new QGridLayout(this);
    grid->setColumnStretch(0, 1);
    grid->setColumnMinimumWidth(2, 16);
    grid->addWidget(label(this, "Label5", QStringLiteral("New empty database"), true), 0, 0, 1, 2);
    grid->addWidget(label(this, "Label3", QStringLiteral("To create a new empty database click on 'New'")), 1, 0, 1, 2);
    grid->addWidget(cmdNew, 0, 3, 2, 1, Qt::AlignVCenter);
    grid->setRowMinimumHeight(2, 12);
    grid->addWidget(label(this, "Label6", QStringLiteral("Import a database from an existing Ostrevane database:"), true),
                    3, 0, 1, 2);
    grid->addWidget(label(this, "Label1",
                          QStringLiteral("To import data from an exitsing DOS Ostrevane database into ") + title
                              + QStringLiteral(", click on '...', select the database and then click on 'Import'")),
                    4, 0, 1, 2);
    grid->addWidget(m_txtSelectDb, 5, 0);
    grid->addWidget(cmdBrowse, 5, 1);
    grid->addWidget(cmdCopy, 5, 3);
    grid->addWidget(label(this, "Label7",
                          QStringLiteral("Warning: If you import a database, any changes you make to the database will "
                                         "not be reflected in Ostrevane")),
                    6, 0, 1, 2);
    grid->setRowMinimumHeight(7, 12);
    grid->addWidget(label(this, "Label4", QStringLiteral("Exit:"), true), 8, 0, 1, 2);
    grid->addWidget(label(this, "Label2", QStringLiteral("To exit ") + title + QStringLiteral(" click on 'Exit'")), 9, 0,
                    1, 2);
    grid->addWidget(cmdExit, 8, 3, 2, 1, Qt::AlignVCenter);

    // The path box comes first in the tab order and holds the focus at start, so a path can be
    // typed without a click.
    setTabOrder(m_txtSelectDb, cmdNew);
    setTabOrder(cmdNew, cmdBrowse);
    setTabOrder(cmdBrowse, cmdCopy);
    setTabOrder(cmdCopy, cmdExit);
    m_txtSelectDb->setFocus();

    connect(cmdNew, &QPushButton::clicked, this, &frmNewDb::NewClicked);
    connect(cmdBrowse, &QPushButton::clicked, this, Guarded(this, &frmNewDb::BrowseClicked));
    connect(cmdCopy, &QPushButton::clicked, this, &frmNewDb::ImportClicked);
    connect(cmdExit, &QPushButton::clicked, this, &frmNewDb::ExitClicked);
}

void frmNewDb::NewClicked()
{
    mCommon::BusyOn();
    // Nothing an abandoned Import left may turn New into an import.
    if (gDatabase)
        gDatabase->SetSourceDb(QString());
    // A false mCancel is what lets the start-up go on; accept alone only ends exec.
    mCancel = false;
    accept();
    mCommon::BusyOff();
}

void frmNewDb::ExitClicked()
{
    // Left true, the start-up ends the program.
    mCancel = true;
    reject();
}

void frmNewDb::BrowseClicked()
{
    FileDialogRequest request;
    request.title = QStringLiteral("Select Master.dbf ");
    request.filter = QStringLiteral("*.dbf|*.dbf");
    request.defaultExt = QStringLiteral("dbf");
    request.initialDir = QDir::homePath();
    request.fileName = MasterFile;
    const std::optional<QString> chosen = prompt().openFile(request);
    // Cancelling the file dialog leaves the path box as it was.
    if (!chosen)
        return;
    m_txtSelectDb->setText(*chosen);
    // A file with another suffix still goes into the box, with only a beep; ImportClicked refuses
    // it later because its name is not Master.dbf.
    if (QFileInfo(*chosen).suffix().compare(request.defaultExt, Qt::CaseInsensitive) != 0)
        QApplication::beep();
}

void frmNewDb::ImportClicked()
{
    const QString path = m_txtSelectDb->text();
    // Checked before trimming: a path of blanks passes here, then fails the name check below
    // because its file name is empty.
    if (path.isEmpty()) {
        Refuse(QStringLiteral("A master.dbf must be selected"));
        return;
    }
    // The file's own name decides, in any case, and its folder is the
    // folder it is in: "Master.dbf" elsewhere in the path means nothing. A
    // bare file name has no folder to import from.
    const QFileInfo file(path.trimmed());
    // For example C:/Old/MASTER.DBF passes with folder C:/Old, while a bare Master.dbf is relative
    // and /x/Master.dbf/y.dbf has the wrong file name; both are refused.
    if (file.isRelative() || file.fileName().compare(MasterFile, Qt::CaseInsensitive) != 0) {
        Refuse(QStringLiteral("Master.dbf has not been selected"));
        return;
    }
    const QString folder = file.absolutePath();

    try {
        // Opening the folder's Master table is the test. The table object goes out of scope at
        // once, and an AppError from opening it is taken to mean the file is missing or not a
        // table.
        DbfTable master(folder, QStringLiteral("Master"));
    } catch (const AppError &) {
        Refuse(QStringLiteral("The file ") + path + QStringLiteral(" does not exist or is not a database."));
        return;
    }
    if (!QDir(folder).isReadable()) {
        Refuse(QStringLiteral("The database ") + path + QStringLiteral(" is not a Ostrevane master database."));
        return;
    }

    // The folder, not the file, is recorded as the source for the start-up to import from.
    if (gDatabase)
        gDatabase->SetSourceDb(folder);
    mCancel = false;
    accept();
    // Shown again only on this path, after the dialog has been accepted.
    if (frmSplash *splash = frmSplash::Instance())
        splash->ShowNow();
}

void frmNewDb::Refuse(const QString &message)
{
    QApplication::beep();
    prompt().message({PromptIcon::Warning, PromptButtons::Ok, AppInfo::Title, message});
    m_txtSelectDb->setText(DefaultPath());
    m_txtSelectDb->setFocus();
}
