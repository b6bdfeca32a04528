/*
 * Exercises the first-run dialog frmNewDb with a fresh cDatabase set as the global database, while
 * m_prompt stands in for message boxes and file pickers and records what each one was asked. The
 * first test checks the captions, the default path, the Tab order and the Return key. The second
 * runs Import once for each typed path in a table and checks four things: the warning shown,
 * whether the dialog stayed open, the dialog's cancel flag and the source recorded in the
 * database. The third checks that Browse fills the box from the picker and that New records no
 * source. Dialogs run through WindowTest::runModal, whose callback acts while the dialog is up.
 */
#include "TestEnv.h"
#include "DbfFixture.h"
#include "WindowTest.h"

#include "data/Globals.h"
#include "shell/frmNewDb.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

class NewDbTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        m_database = std::make_unique<cDatabase>();
        // The dialog's commands and database() must reach the object that m_database owns, so the
        // global has to be set before any dialog is built.
        gDatabase = m_database.get();
    }
};

TEST_F(NewDbTest, TextsAndTabOrder)
{
    frmNewDb dialog;
    EXPECT_EQ(dialog.windowTitle(), "New Database");
    // mCancel starts true, so a dialog left without New or Import counts as cancelled.
    EXPECT_TRUE(dialog.mCancel);
    const std::pair<const char *, const char *> texts[] = {
        {"Label5", "New empty database"},
        {"Label3", "To create a new empty database click on 'New'"},
        {"Label6", "Import a database from an existing Ostrevane database:"},
        {"Label1", "To import data from an exitsing DOS Ostrevane database into Lorvath!, click on '...', select the "
                   "database and then click on 'Import'"},
        {"Label7", "Warning: If you import a database, any changes you make to the database will not be reflected in "
                   "Ostrevane"},
        {"Label4", "Exit:"},
        {"Label2", "To exit Lorvath! click on 'Exit'"},
    };
    for (const auto &[name, text] : texts)
        EXPECT_EQ(WindowTest::find<QLabel>(&dialog, name)->text(), text) << name;
    const std::pair<const char *, const char *> buttons[] = {
        {"cmdNew", "New"}, {"cmdBrowse", "..."}, {"cmdCopy", "Import"}, {"cmdExit", "Exit"}};
    for (const auto &[name, caption] : buttons)
        EXPECT_EQ(WindowTest::find<QPushButton>(&dialog, name)->text(), caption) << name;
    auto *box = WindowTest::find<QLineEdit>(&dialog, "txtSelectDb");
    EXPECT_EQ(box->text(), QDir::homePath() + "/Chess/Master.dbf");

    // Walks the focus chain from the path box and skips widgets with Qt::NoFocus, such as the
    // labels, until the walk returns to the box. Each focusable widget is collected once, so the
    // list is the Tab order starting at the box.
    QStringList order;
    QWidget *w = box;
    do {
        order << w->objectName();
        w = w->nextInFocusChain();
        while (w->focusPolicy() == Qt::NoFocus)
            w = w->nextInFocusChain();
    } while (w != box);
    EXPECT_EQ(order, QStringList({"txtSelectDb", "cmdNew", "cmdBrowse", "cmdCopy", "cmdExit"}));

    // Enter in the path box must not create or import anything.
    WindowTest::runModal(dialog, [&](QDialog &d) {
        // Return in the box must not fire a default button. The dialog stays visible, reject()
        // closes it, and mCancel stays true afterwards.
        WindowTest::press(box, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.reject();
    });
    EXPECT_TRUE(dialog.mCancel);
}

TEST_F(NewDbTest, ImportChecksTheChosenFile)
{
    const QString folder = path("Ostrevane data");
    writeDbf(folder + "/MASTER.DBF", {{"MASTER_ID", FTString, 6}}, {{QString("1")}});
    // A folder whose own name holds the file name.
    const QString oddFolder = path("old master.dbf files");
    writeDbf(oddFolder + "/master.dbf", {{"MASTER_ID", FTString, 6}}, {{QString("1")}});
    writeFile(path("broken/Master.dbf"), "not a dBase file");

    // Shared ending of the warning for a path that is named correctly but cannot be opened,
    // whether the file is missing or is not a dBase table.
    const QString notAFile = " does not exist or is not a database.";
    // Covers blanks, wrong names, a name with no folder, a missing file and a broken file.
    // Matching the name ignores case, so master.DBF is accepted, and oddFolder shows that only the
    // file's own name is matched, not the path.
    const struct {
        QString typed;
        QString message;   // empty: accepted
        QString source;
    } cases[] = {
        {"", "A master.dbf must be selected", {}},
        {"   ", "Master.dbf has not been selected", {}},
        {folder + "/Other.dbf", "Master.dbf has not been selected", {}},
        {folder + "/Master.dbf.bak", "Master.dbf has not been selected", {}},
        {"Master.dbf", "Master.dbf has not been selected", {}},
        {path("missing/Master.dbf"), "The file " + path("missing/Master.dbf") + notAFile, {}},
        {path("broken/Master.dbf"), "The file " + path("broken/Master.dbf") + notAFile, {}},
        {folder + "/master.DBF", {}, folder},
        {oddFolder + "/Master.dbf", {}, oddFolder},
    };
    for (const auto &c : cases) {
        // Clearing the prompt log and the source before each case keeps one case's result from
        // passing as the next one's.
        m_prompt->clear();
        database().SetSourceDb({});
        frmNewDb dialog;
        auto *box = WindowTest::find<QLineEdit>(&dialog, "txtSelectDb");
        bool openAfter = false;
        WindowTest::runModal(dialog, [&](QDialog &d) {
            WindowTest::replaceText(box, c.typed);
            WindowTest::click(&d, "cmdCopy");
            // A dialog still visible after Import means the path was refused. A refusal must put
            // DefaultPath back in the box and return focus to it.
            openAfter = d.isVisible();
            if (openAfter) {
                EXPECT_EQ(box->text(), frmNewDb::DefaultPath()) << c.typed.toStdString();
                EXPECT_EQ(d.focusWidget(), box) << c.typed.toStdString();
                d.reject();
            }
        });
        if (c.message.isEmpty()) {
            EXPECT_FALSE(openAfter) << c.typed.toStdString();
            EXPECT_FALSE(dialog.mCancel) << c.typed.toStdString();
            EXPECT_TRUE(m_prompt->asked().isEmpty()) << c.typed.toStdString() << ": " << m_prompt->lastMessage().toStdString();
        } else {
            EXPECT_TRUE(openAfter) << c.typed.toStdString();
            EXPECT_TRUE(dialog.mCancel) << c.typed.toStdString();
            ASSERT_EQ(m_prompt->asked().size(), 1) << c.typed.toStdString();
            EXPECT_EQ(m_prompt->lastMessage(), c.message);
            EXPECT_EQ(m_prompt->asked()[0].message.icon, PromptIcon::Warning);
        }
        // The source is set only when a path is accepted, and then to the file's folder. For
        // example, folder + "/master.DBF" records folder.
        EXPECT_EQ(database().SourceDb(), c.source) << c.typed.toStdString();
    }
}

TEST_F(NewDbTest, BrowsePutsTheChosenFileInTheBox)
{
    frmNewDb dialog;
    auto *box = WindowTest::find<QLineEdit>(&dialog, "txtSelectDb");
    const QString chosen = path("data/MASTER.DBF");
    // chooseFile queues the answer that the next file picker returns.
    m_prompt->chooseFile(chosen);
    WindowTest::click(&dialog, "cmdBrowse");
    EXPECT_EQ(box->text(), chosen);
    ASSERT_EQ(m_prompt->asked().size(), 1);
    const FileDialogRequest &request = m_prompt->asked()[0].file;
    EXPECT_EQ(request.title, "Select Master.dbf ");
    EXPECT_EQ(request.defaultExt, "dbf");
    EXPECT_EQ(request.fileName, "Master.dbf");
    EXPECT_EQ(request.initialDir, QDir::homePath());

    // cancelFile makes the next picker report a cancel, which must leave the box as it was and
    // show no message.
    m_prompt->cancelFile();
    WindowTest::click(&dialog, "cmdBrowse");
    EXPECT_EQ(box->text(), chosen) << "a cancel changes nothing";
    EXPECT_TRUE(m_prompt->messages().isEmpty());

    // New closes the dialog with mCancel false and ignores the path in the box.
    WindowTest::click(&dialog, "cmdNew");
    EXPECT_FALSE(dialog.mCancel);
    EXPECT_TRUE(database().SourceDb().isEmpty()) << "New takes nothing from the box";
}
