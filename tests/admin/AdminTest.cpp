/*
 * Drives the administration program's entry point and its window against a real database file in a
 * test data folder. Each test builds the file with databaseOnDisk, then either runs mAdmin::Main
 * with a scripted prompt and a hook on the next modal window, or triggers the window's menu
 * actions directly. The scripted prompt answers the file dialogs and questions in the order they
 * are set up, and records every message so tests can check text, title, icon and count. Locks
 * taken through RunningCopyLock stand for a running main program or a second administration copy.
 */
#include "DamagedDatabase.h"
#include "ReadOnlyPlaces.h"
#include "TestEnv.h"
#include "WindowTest.h"

#include "admin/frmAdmin.h"
#include "admin/mAdmin.h"
#include "common/mCommon.h"
#include "data/Globals.h"
#include "platform/AppInfo.h"
#include "platform/RunningCopyLock.h"
#include "platform/SqlConnection.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QSysInfo>

#include <functional>
#include <memory>
#include <optional>

namespace {

// The clubs stored in a database file, read through a connection of its own.
QString clubsIn(const QString &file)
{
    // A separate connection reads what is on disk, whatever state gDatabase is in; codes come back
    // sorted and comma-joined, such as "ABBY,LATE".
    SqlConnection db;
    db.openExisting(file);
    return db.scalar("SELECT group_concat(Code) FROM (SELECT Code FROM Club ORDER BY Code)").toString();
}

void addClub(const QString &file, const QString &code)
{
    SqlConnection db;
    db.openExisting(file);
    // Union is quoted because it is an SQL keyword.
    db.exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES (?, ?, '', '')", {code, "Club " + code});
}

void trigger(QWidget *window, const QString &item)
{
    WindowTest::find<QAction>(window, item)->trigger();
}

}

class AdminTest : public TestEnv
{
protected:
    QString databaseFile() const { return dataDir() + "Garvick.mdb"; }
    // Hidden files count too, so a lock or backup file left in the folder changes the list.
    QStringList dataFiles() const { return QDir(dataDir()).entryList(QDir::Files | QDir::Hidden, QDir::Name); }

    // A database on the disk with one club, closed, as the main program
    // leaves it; gDatabase as the administration program has it.
    void databaseOnDisk()
    {
        createDatabase();
        // Closing first means the program under test opens the file itself, and the club added
        // next is written straight to disk.
        database().Db().close();
        addClub(databaseFile(), "ABBY");
    }
};

TEST_F(AdminTest, WithoutADatabaseOnlyTheCriticalMessageShowsAndNothingIsCreated)
{
    // A file that is no database of ours counts as none as well.
    for (const bool foreignFile : {false, true}) {
        SCOPED_TRACE(foreignFile ? "foreign file" : "no file");
        if (foreignFile)
            writeFile(databaseFile(), "not a database");
        m_prompt->clear();
        bool windowShown = false;
        // Records whether a modal window was already up when the message came, which shows whether
        // the message came before the window.
        m_prompt->onMessage([&](const MessageRequest &) {
            windowShown = QApplication::activeModalWidget() != nullptr;
        });

        EXPECT_EQ(mAdmin::Main(), 0);

        ASSERT_EQ(m_prompt->asked().size(), 1);
        const MessageRequest &box = m_prompt->asked()[0].message;
        EXPECT_EQ(box.text, "A Lorvath! database does not exist. \nRun Lorvath! to create a database.");
        EXPECT_EQ(box.title, "Lorvath!");
        EXPECT_EQ(box.icon, PromptIcon::Critical);
        EXPECT_EQ(box.buttons, PromptButtons::Ok);
        EXPECT_FALSE(windowShown);
        // A foreign file is left in place and nothing else is created; without one the folder
        // stays empty.
        EXPECT_EQ(dataFiles(), foreignFile ? QStringList{"Garvick.mdb"} : QStringList{});
        EXPECT_EQ(gDatabase, nullptr);
        EXPECT_EQ(mCommon::BusyDepth(), 0);
    }
}

TEST_F(AdminTest, WithADatabaseTheWindowShowsUntilExitOrTheCloseBox)
{
    databaseOnDisk();
    const std::pair<const char *, std::function<void(QWidget &)>> ways[] = {
        {"Exit", [](QWidget &w) { trigger(&w, "mnuFExit"); }},
        {"close box", [](QWidget &w) { w.close(); }},
    };
    // Both ways of closing must end Main with the same state.
    for (const auto &[way, close] : ways) {
        SCOPED_TRACE(way);
        QString caption;
        bool usedTheDatabase = false;
        QStringList file, help;
        WindowTest::onNextModal([&](QWidget &w) {
            caption = w.windowTitle();
            // While the window shows, gDatabase names the file but keeps no connection open.
            usedTheDatabase = gDatabase && gDatabase->DataDb() == databaseFile() && !gDatabase->Db().isOpen();
            for (QAction *a : WindowTest::find<QMenu>(&w, "mnuFile")->actions())
                file << a->objectName() + "=" + a->text();
            for (QAction *a : WindowTest::find<QMenu>(&w, "mnuHelp")->actions())
                help << a->objectName() + "=" + a->text();
            // Esc leaves the window open.
            WindowTest::press(&w, Qt::Key_Escape);
            EXPECT_TRUE(w.isVisible());
            close(w);
        });

        EXPECT_EQ(mAdmin::Main(), 0);

        EXPECT_EQ(caption, "Lorvath! Administration");
        EXPECT_TRUE(usedTheDatabase);
        // Separators appear as items with empty text, in menu order.
        EXPECT_EQ(file, (QStringList{"mnuFBackup=Backup...", "mnuFRestore=Restore..", "mnuFSep1=", "mnuFTidy=Tidy...",
                                     "mnuSep2=", "mnuFExit=Exit"}));
        EXPECT_EQ(help, QStringList{"mnuHAbout=About..."});
        EXPECT_TRUE(m_prompt->asked().isEmpty());
        // Main clears gDatabase once the window closes.
        EXPECT_EQ(gDatabase, nullptr);
        EXPECT_EQ(clubsIn(databaseFile()), "ABBY");
    }
}

TEST_F(AdminTest, MenuBacksUpRestoresAndTidies)
{
    databaseOnDisk();
    frmAdmin window;
    window.show();

    const QString backup = path("save/T.bak");
    QDir().mkpath(path("save"));
    m_prompt->chooseFile(backup);
    trigger(&window, "mnuFBackup");
    // Backup first asks where to save.
    EXPECT_EQ(m_prompt->asked()[0].kind, ScriptedPrompt::Asked::SaveFile);
    EXPECT_EQ(m_prompt->lastMessage(), "The backup has successfully completed");
    ASSERT_EQ(clubsIn(backup), "ABBY");

    // A club added after the backup makes the restore visible: the list goes back to ABBY alone.
    addClub(databaseFile(), "LATE");
    m_prompt->clear();
    m_prompt->chooseFile(backup);
    m_prompt->answer(PromptAnswer::Yes);
    trigger(&window, "mnuFRestore");
    EXPECT_EQ(m_prompt->lastMessage(), "The restore has successfully completed");
    EXPECT_EQ(clubsIn(databaseFile()), "ABBY");

    m_prompt->clear();
    // Tidy asks a question too, answered Yes here.
    m_prompt->answer(PromptAnswer::Yes);
    trigger(&window, "mnuFTidy");
    EXPECT_TRUE(m_prompt->lastMessage().startsWith("Database Compact completed.")) << m_prompt->lastMessage().toStdString();
    EXPECT_EQ(clubsIn(databaseFile()), "ABBY");
    // Tidy leaves a copy of the database beside it under the database's name with ".bak".
    EXPECT_EQ(clubsIn(dataDir() + "Garvick.bak"), "ABBY");

    // Taking the lock here fails if restore or tidy kept it.
    EXPECT_TRUE(RunningCopyLock(databaseFile()).TryLock()) << "restore and tidy give the lock back";
    EXPECT_EQ(mCommon::BusyDepth(), 0);
}

TEST_F(AdminTest, AnErrorTheOperationLetsThroughIsShownAndTheWindowStays)
{
    databaseOnDisk();
    frmAdmin window;
    window.show();
    m_prompt->chooseFile(path("no such folder/T.bak"));

    trigger(&window, "mnuFBackup");

    ASSERT_EQ(m_prompt->messages().size(), 1);
    // The message starts with the error number and a colon.
    EXPECT_TRUE(m_prompt->lastMessage().startsWith("76: ")) << m_prompt->lastMessage().toStdString();
    EXPECT_EQ(m_prompt->asked().last().message.icon, PromptIcon::Critical);
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(mCommon::BusyDepth(), 0);
}

// Restore and tidy put another file in the database's place; a running main
// program would go on writing to the file taken away.
TEST_F(AdminTest, RestoreAndTidyAreRefusedWhileTheMainProgramRuns)
{
    databaseOnDisk();
    const QString backup = path("T.bak");
    m_prompt->chooseFile(backup);
    frmAdmin window;
    window.show();
    // This backup holds ABBY only; LATE is added after it.
    trigger(&window, "mnuFBackup");
    addClub(databaseFile(), "LATE");

    RunningCopyLock mainProgram(databaseFile());
    ASSERT_TRUE(mainProgram.TryLock());
    const struct {
        const char *item;
        const char *text;
    } refused[] = {
        {"mnuFRestore", "Lorvath! is running and may be using the database.\n\nClose Lorvath! first, then restore the database."},
        {"mnuFTidy", "Lorvath! is running and may be using the database.\n\nClose Lorvath! first, then tidy the database."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.item);
        m_prompt->clear();

        trigger(&window, c.item);

        // A refusal comes before any file dialog or question, so it is the only prompt.
        ASSERT_EQ(m_prompt->asked().size(), 1) << "no file dialog, no question";
        const MessageRequest &box = m_prompt->asked()[0].message;
        EXPECT_EQ(box.text, c.text);
        EXPECT_EQ(box.title, "Lorvath!");
        EXPECT_EQ(box.icon, PromptIcon::Warning);
        EXPECT_EQ(clubsIn(databaseFile()), "ABBY,LATE");
        // No tidy copy is made while refused.
        EXPECT_FALSE(QFileInfo::exists(dataDir() + "Garvick.bak"));
        EXPECT_TRUE(mainProgram.IsLocked());
    }

    // Backup reads one consistent state, so it goes on.
    m_prompt->chooseFile(path("while-running.bak"));
    // Backup is still allowed with the lock held and sees LATE.
    trigger(&window, "mnuFBackup");
    EXPECT_EQ(m_prompt->lastMessage(), "The backup has successfully completed");
    EXPECT_EQ(clubsIn(path("while-running.bak")), "ABBY,LATE");

    // Once the main program has ended, restore goes ahead.
    mainProgram.Unlock();
    m_prompt->chooseFile(backup);
    m_prompt->answer(PromptAnswer::Yes);
    trigger(&window, "mnuFRestore");
    EXPECT_EQ(m_prompt->lastMessage(), "The restore has successfully completed");
    EXPECT_EQ(clubsIn(databaseFile()), "ABBY");
}

// Two administration programs at once: the second names the first, not the
// main program, as what holds the database.
TEST_F(AdminTest, RestoreAndTidyAreRefusedWhileAnotherAdministrationProgramWorks)
{
    databaseOnDisk();
    frmAdmin window;
    window.show();
    // The lock is taken as an administration copy, which changes the wording of the refusal.
    RunningCopyLock firstAdministration(databaseFile(), RunningCopyLock::Program::Administration);
    ASSERT_TRUE(firstAdministration.TryLock());
    const struct {
        const char *item;
        const char *text;
    } refused[] = {
        {"mnuFRestore", "Another copy of the Lorvath! administration program is working on the database.\n\n"
                        "Wait until it has finished, then restore the database."},
        {"mnuFTidy", "Another copy of the Lorvath! administration program is working on the database.\n\n"
                     "Wait until it has finished, then tidy the database."},
    };
    for (const auto &c : refused) {
        SCOPED_TRACE(c.item);
        m_prompt->clear();

        trigger(&window, c.item);

        ASSERT_EQ(m_prompt->asked().size(), 1) << "no file dialog, no question";
        EXPECT_EQ(m_prompt->asked()[0].message.text, c.text);
        EXPECT_EQ(m_prompt->asked()[0].message.icon, PromptIcon::Warning);
        EXPECT_EQ(clubsIn(databaseFile()), "ABBY");
        EXPECT_TRUE(firstAdministration.IsLocked());
    }
}

// A lock that can't be made is no other copy: the message says why, and the
// window stays for a backup. So is a lock file a crashed copy left where it
// can't be taken over.
TEST_F(AdminTest, TidyInAFolderThatCantBeWrittenSaysWhy)
{
    databaseOnDisk();
    frmAdmin window;
    window.show();
    for (const bool lockLeft : {false, true}) {
        SCOPED_TRACE(lockLeft ? "a crashed copy's lock file there" : "no lock file");
        if (lockLeft)
            writeFile(dataDir() + "Lorvath!.lock", "1073741824\nlorvath\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        const QStringList files = dataFiles();
        m_prompt->clear();
        {
            ReadOnlyFolder readOnly(dataDir());
            // The folder is read-only only inside this block.
            trigger(&window, "mnuFTidy");
        }

        ASSERT_EQ(m_prompt->asked().size(), 1) << "no question before the lock";
        EXPECT_EQ(m_prompt->lastMessage(), "75: The lock file '" + dataDir()
                                               + "Lorvath!.lock' could not be made: Permission denied. "
                                                 "The database can't be changed there.");
        EXPECT_EQ(m_prompt->asked().last().message.icon, PromptIcon::Critical);
        EXPECT_TRUE(window.isVisible());
        // The file list is unchanged, so no lock file was made or removed.
        EXPECT_EQ(dataFiles(), files);
    }
}

// A database file that is there but can't be read is not a missing one: the
// message says the read failed, and why.
TEST_F(AdminTest, AFailedReadOfTheDatabaseIsNotTakenForNone)
{
    databaseOnDisk();
    const QByteArray before = readFile(databaseFile());
    const struct {
        const char *what;
        // make returns whatever keeps the bad state in place until Main has run; the damaged case
        // edits the file at once and returns an empty pointer.
        std::function<std::shared_ptr<void>()> make;
        QString says;
    } cases[] = {
        {"can't be read", [this] { return std::make_shared<UnreadableFile>(databaseFile()); },
         "3014: unable to open database file"},
        {"damaged list of tables",
         [this] {
             QFile file(databaseFile());
             // Eight bytes at offset 100 are overwritten with 0xff.
             EXPECT_TRUE(file.open(QIODevice::ReadWrite) && file.seek(100) && file.write(QByteArray(8, '\xff')) == 8);
             return std::shared_ptr<void>();
         },
         "3011: database disk image is malformed"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        m_prompt->clear();
        bool windowShown = false;
        m_prompt->onMessage([&](const MessageRequest &) { windowShown = QApplication::activeModalWidget() != nullptr; });
        int code = -1;
        {
            // place is released at the end of the block, before the checks.
            const std::shared_ptr<void> place = c.make();
            code = mAdmin::Main();
        }

        // A failed read makes Main return 1, unlike a missing database, which returns 0.
        EXPECT_EQ(code, 1);
        ASSERT_EQ(m_prompt->asked().size(), 1);
        const MessageRequest &box = m_prompt->asked()[0].message;
        EXPECT_TRUE(box.text.startsWith("The Lorvath! database '" + databaseFile() + "' could not be read.\n\n" + c.says))
            << box.text.toStdString();
        EXPECT_EQ(box.icon, PromptIcon::Critical);
        EXPECT_FALSE(windowShown);
        EXPECT_EQ(gDatabase, nullptr);
        EXPECT_EQ(mCommon::BusyDepth(), 0);
        // The original bytes go back so the next case starts from a sound file.
        writeFile(databaseFile(), before);
    }
}

TEST_F(AdminTest, AboutShowsTheAdministrationProgramsVersionOverItsWindow)
{
    const AppInfo::Version mainVersion = AppInfo::version();
    AppInfo::setVersionText(QStringLiteral(LORVATH_ADMIN_VERSION));   // as the program's main() does
    databaseOnDisk();
    frmAdmin window;
    window.show();
    QString version;
    QWidget *owner = nullptr;
    WindowTest::onNextModal([&](QWidget &box) {
        version = WindowTest::find<QLabel>(&box, "lblVersion")->text();
        owner = box.parentWidget();
        WindowTest::press(&box, Qt::Key_Escape);
    });

    trigger(&window, "mnuHAbout");

    // The main version is put back before the checks, so it is restored even when one fails.
    AppInfo::setVersion(mainVersion);
    EXPECT_EQ(version, "Version 1.2.0");
    EXPECT_EQ(owner, &window);
}

TEST_F(AdminTest, RestoreRefusesADamagedOrNewerBackupAndKeepsTheDatabase)
{
    databaseOnDisk();
    QString damaged, newer;
    {
        SqlConnection db;
        db.openExisting(databaseFile());
        // A damaged copy made with damagedCopyOf around ClubIndex; the newer one is a full copy
        // whose version row says 9.99.
        damaged = damagedCopyOf(db, path("damaged.bak"), "ClubIndex");
        db.exec("VACUUM INTO ?", {path("newer.bak")});
        SqlConnection copy;
        copy.openExisting(path("newer.bak"));
        copy.exec("UPDATE Cntrl SET Vrsn = '9.99'");
    }
    newer = path("newer.bak");
    const QByteArray before = readFile(databaseFile());
    const QStringList files = dataFiles();
    frmAdmin window;
    window.show();

    const struct { QString file; QString says; } cases[] = {
        {damaged, "the file is damaged ("},
        {newer, "is a database of version 9.99; Lorvath! " + AppInfo::versionText() + " knows database versions up to 1.03"},
    };
    for (const auto &c : cases) {
        m_prompt->clear();
        m_prompt->chooseFile(c.file);
        m_prompt->answer(PromptAnswer::Yes);
        trigger(&window, "mnuFRestore");
        EXPECT_TRUE(m_prompt->lastMessage().contains(c.says)) << m_prompt->lastMessage().toStdString();
        // Neither the database's bytes nor the folder's file list may change after a refused
        // restore.
        EXPECT_EQ(readFile(databaseFile()), before);
        EXPECT_EQ(dataFiles(), files);
    }
}
