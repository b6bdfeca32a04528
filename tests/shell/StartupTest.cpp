#include "OwnTempFolder.h"
#include "TestEnv.h"
#include "EarlierProductFixture.h"
#include "MenuStates.h"
#include "WindowTest.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/AppInfo.h"
#include "platform/RunningCopyLock.h"
#include "platform/SqlConnection.h"
#include "platform/UserSettings.h"
#include "shell/frmMain.h"
#include "shell/frmNewDb.h"
#include "shell/frmSplash.h"
#include "shell/mMain.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>
#include <QTimer>

#include <optional>

namespace {

// How the fatal report ends the program here: the test catches it.
struct Ended {
    int code;
};

// Fails the test and closes any modal window that shows while it lives; for
// starts that must not ask anything.
class NoModalWindow
{
public:
    NoModalWindow()
    {
        QObject::connect(&m_poll, &QTimer::timeout, [] {
            if (QWidget *modal = QApplication::activeModalWidget()) {
                ADD_FAILURE() << "unexpected modal window " << WindowTest::describe(modal).toStdString();
                modal->close();
            }
        });
        m_poll.start(5);
    }

private:
    QTimer m_poll;
};

}

class StartupTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        AppInfo::setProgramDir(path("program"));
        writeFile(path("program/club.txt"),
                  "\"ABBY\",\"Abbeyfield Chess Club\",\"NORF\",\"EAST\"\n"
                  "\"BRKW\",\"Brookwood & District\",\"SURR\",\"SOUTH\"\n");
        mCommon::SetTerminateHook([](int code) { throw Ended{code}; });
    }
    void TearDown() override
    {
        mMain::EndRun();
        mCommon::SetTerminateHook(nullptr);
        AppInfo::setProgramDir({});
        TestEnv::TearDown();
    }

    QString databaseFile() const { return dataDir() + "Garvick.mdb"; }
    // Files in the data folder (none when it does not exist).
    QStringList dataFiles() const { return QDir(dataDir()).entryList(QDir::Files | QDir::Hidden); }
    bool lockFree() const { return RunningCopyLock(databaseFile()).TryLock(); }

    // Runs the start-up and answers the first-run dialog with `action`.
    bool startAnswering(const std::function<void(frmNewDb &)> &action)
    {
        WindowTest::onNextModal([action](QWidget &w) {
            auto *dialog = qobject_cast<frmNewDb *>(&w);
            ASSERT_NE(dialog, nullptr) << WindowTest::describe(&w).toStdString();
            action(*dialog);
        });
        return mMain::Main();
    }

    // After an end before the main window: nothing of the start is left.
    void expectNothingLeft()
    {
        EXPECT_EQ(gDatabase, nullptr);
        EXPECT_EQ(gControl, nullptr);
        EXPECT_EQ(frmSplash::Instance(), nullptr);
        EXPECT_EQ(frmMain::Instance(), nullptr);
        EXPECT_EQ(mCommon::BusyDepth(), 0);
        EXPECT_TRUE(lockFree());
    }
};

TEST_F(StartupTest, FirstRunNewCreatesTheDatabaseAndShowsTheMainWindow)
{
    const bool running = startAnswering([](frmNewDb &dialog) {
        ASSERT_NE(frmSplash::Instance(), nullptr);
        EXPECT_FALSE(frmSplash::Instance()->isVisible()) << "the dialog hides the splash";
        EXPECT_EQ(mCommon::BusyDepth(), 0) << "no hourglass over the dialog";
        WindowTest::click(&dialog, "cmdNew");
    });
    ASSERT_TRUE(running);

    EXPECT_TRUE(QFileInfo::exists(databaseFile()));
    ASSERT_NE(gDatabase, nullptr);
    ASSERT_NE(gControl, nullptr);
    SqlConnection &db = gDatabase->Db();
    EXPECT_EQ(db.scalar("Select Vrsn From Cntrl").toString(), "1.03");
    EXPECT_EQ(db.scalar("Select Group_Concat(Code, ' ') From (Select Code From Club Order By Code)")
                  .toString(),
              "ABBY BRKW");
    EXPECT_EQ(db.scalar("Select Count(*) From Master").toInt(), 0);
    // The whole settings row is read after the upgrade.
    EXPECT_EQ(gControl->Vrsn(), "1.03");
    EXPECT_EQ(gControl->MaxJuniorAge(), "17");
    EXPECT_EQ(gControl->UserDefined1(), "User Defined 1");
    EXPECT_EQ(gControl->Tournament(), nullptr);

    frmMain *main = frmMain::Instance();
    ASSERT_NE(main, nullptr);
    EXPECT_TRUE(main->isVisible());
    EXPECT_EQ(menuStates(*main), "00000");
    EXPECT_TRUE(WindowTest::find<QAction>(main, "mnuFileOpen")->isEnabled());
    EXPECT_TRUE(main->ToolbarButton("Players")->isChecked());
    EXPECT_EQ(frmSplash::Instance(), nullptr);
    EXPECT_EQ(mCommon::BusyDepth(), 0);
    EXPECT_FALSE(lockFree()) << "the lock is held for the whole run";

    mMain::EndRun();
    EXPECT_TRUE(lockFree());

    // The next start opens it without asking.
    NoModalWindow noQuestions;
    ASSERT_TRUE(mMain::Main());
    EXPECT_EQ(gDatabase->Db().scalar("Select Count(*) From Club").toInt(), 2);
}

TEST_F(StartupTest, LeavingTheFirstRunDialogEndsWithNoFileCreated)
{
    const std::pair<const char *, std::function<void(frmNewDb &)>> ways[] = {
        {"Exit", [](frmNewDb &d) { WindowTest::click(&d, "cmdExit"); }},
        {"Esc", [](frmNewDb &d) { WindowTest::press(&d, Qt::Key_Escape); }},
        {"close box", [](frmNewDb &d) { d.close(); }},
    };
    for (const auto &[way, action] : ways) {
        EXPECT_FALSE(startAnswering(action)) << way;
        EXPECT_TRUE(dataFiles().isEmpty()) << way << ": " << dataFiles().join(", ").toStdString();
        expectNothingLeft();
    }
    EXPECT_TRUE(m_prompt->asked().isEmpty());
}

TEST_F(StartupTest, SecondCopyIsRefused)
{
    // The first copy was started with another temp folder (another user's,
    // say): the lock beside the database still stops the second.
    std::optional<OwnTempFolder> tmp(std::in_place, path("first-copy-tmp"));
    RunningCopyLock firstCopy(databaseFile());
    ASSERT_TRUE(firstCopy.TryLock());
    tmp.emplace(path("second-copy-tmp"));
    NoModalWindow noDialog;
    m_prompt->onMessage([](const MessageRequest &) {
        EXPECT_EQ(frmSplash::Instance(), nullptr) << "nothing over the box";
        EXPECT_EQ(mCommon::BusyDepth(), 0);
    });

    EXPECT_FALSE(mMain::Main());

    ASSERT_EQ(m_prompt->asked().size(), 1);
    const MessageRequest &box = m_prompt->asked()[0].message;
    EXPECT_EQ(box.text, "You can only run one copy of Lorvath! on a machine at a time!");
    EXPECT_EQ(box.title, "Lorvath!");
    EXPECT_EQ(box.icon, PromptIcon::Critical);
    EXPECT_EQ(box.buttons, PromptButtons::Ok);
    EXPECT_EQ(dataFiles(), QStringList{"Lorvath!.lock"}) << "no database made, the first copy's lock kept";
    EXPECT_EQ(gDatabase, nullptr);
    EXPECT_EQ(gControl, nullptr);
    EXPECT_TRUE(firstCopy.IsLocked()) << "the first copy keeps its lock";
}

// A copy that crashed while making its lock file leaves it empty or cut
// short: no copy is behind it, so a later start goes ahead at once.
TEST_F(StartupTest, LockFileNamingNoCopyDoesNotStopTheStart)
{
    ASSERT_TRUE(startAnswering([](frmNewDb &dialog) { WindowTest::click(&dialog, "cmdNew"); }));
    mMain::EndRun();
    for (const QByteArray &left : {QByteArray(), QByteArray("\x01\x02 not a lock")}) {
        SCOPED_TRACE(left.isEmpty() ? "empty" : "garbage");
        writeFile(dataDir() + "Lorvath!.lock", left);
        ageFile(dataDir() + "Lorvath!.lock", 60 * 1000);
        m_prompt->clear();
        NoModalWindow noQuestions;

        EXPECT_TRUE(mMain::Main());

        EXPECT_TRUE(m_prompt->asked().isEmpty());
        EXPECT_FALSE(lockFree()) << "the lock is this run's now";
        mMain::EndRun();
    }
}

TEST_F(StartupTest, DamagedDatabaseEndsInTheFatalReport)
{
    const struct { const char *what; std::function<void()> make; QString says; } files[] = {
        {"not a database", [this] { writeFile(databaseFile(), QByteArray(4096, 'x')); }, {}},
        {"another program's database",
         [this] {
             SqlConnection other;
             other.createNew(databaseFile());
             other.exec("Create Table Notes (Line Text)");
         }, {}},
        {"a newer version's database",
         [this] {
             createDatabase().Db().exec("UPDATE Cntrl SET Vrsn = '9.99'");
             m_database.reset();
             gDatabase = nullptr;
         },
         QString("3343: '%1' is a database of version 9.99; Lorvath! 1.3.2 knows database versions up to 1.03"
                 " and can't use it.").arg(databaseFile())},
    };
    for (const auto &[what, make, says] : files) {
        QFile::remove(databaseFile());
        make();
        const QByteArray before = readFile(databaseFile());
        const QDateTime changed = QFileInfo(databaseFile()).lastModified();
        m_prompt->clear();
        NoModalWindow noFirstRunDialog;

        try {
            mMain::Main();
            ADD_FAILURE() << what << ": the start-up went on";
        } catch (const Ended &e) {
            EXPECT_EQ(e.code, 1) << what;
        }

        ASSERT_EQ(m_prompt->asked().size(), 1) << what;
        const MessageRequest &box = m_prompt->asked()[0].message;
        EXPECT_EQ(box.icon, PromptIcon::Critical) << what;
        EXPECT_EQ(box.title, "Lorvath!");
        EXPECT_TRUE(box.text.startsWith("Lorvath! (Version: 1.3.2)\n")) << what << ": " << box.text.toStdString();
        EXPECT_TRUE(box.text.contains("\n\nAn unknown error has occured\n")) << what;
        EXPECT_TRUE(box.text.contains(says)) << what << ": " << box.text.toStdString();
        EXPECT_EQ(readFile(databaseFile()), before) << what << ": the file stays as it was";
        EXPECT_EQ(QFileInfo(databaseFile()).lastModified(), changed) << what;
        expectNothingLeft();
    }
}

// A backup, restore or tidy cut short leaves copies of the database beside
// it, and an earlier version's replace could leave the database only set
// aside. The start settles both before it looks for the database.
TEST_F(StartupTest, WhatAnInterruptedReplaceLeftIsSettledBeforeTheDatabaseIsLookedFor)
{
    createDatabase().Db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('KEPT', 'Kept', '', '')");
    m_database.reset();
    gDatabase = nullptr;
    UserSettings::Save(UserSettings::Configuration, "BackupDir", path("saved/"));
    writeFile(path("saved/T0.bak"), "an earlier backup");
    writeFile(path("saved/T1.bak.a1B2c3.Garvick-part"), "a backup cut short");
    ageFile(path("saved/T1.bak.a1B2c3.Garvick-part"), 60 * 60 * 1000);
    writeFile(dataDir() + "Garvick.bak", "the file before the last tidy");
    writeFile(dataDir() + "notes.txt", "the user's own");
    for (const char *left : {"Garvick.tmp", "Garvick.d4E5f6.restore", "Garvick.bak.g7H8i9.Garvick-part"}) {
        writeFile(dataDir() + left, readFile(databaseFile()));
        ageFile(dataDir() + left, 60 * 60 * 1000);
    }
    ASSERT_TRUE(QFile::rename(databaseFile(), dataDir() + "Garvick.j1K2l3.old"));
    NoModalWindow noFirstRunDialog;

    ASSERT_TRUE(mMain::Main()) << m_prompt->lastMessage().toStdString();

    EXPECT_EQ(gDatabase->Db().scalar("SELECT group_concat(Code) FROM Club WHERE Code = 'KEPT'").toString(), "KEPT");
    EXPECT_EQ(dataFiles(), (QStringList{"Garvick.bak", "Garvick.mdb", "Lorvath!.lock", "notes.txt"}));
    EXPECT_EQ(QDir(path("saved")).entryList(QDir::Files), QStringList{"T0.bak"});
}

TEST_F(StartupTest, ImportFromAFolderWithoutMasterKeepsTheDialogOpen)
{
    QDir().mkpath(path("empty"));
    const QString chosen = path("empty/Master.dbf");
    const bool running = startAnswering([&](frmNewDb &dialog) {
        auto *box = WindowTest::find<QLineEdit>(&dialog, "txtSelectDb");
        WindowTest::replaceText(box, chosen);
        WindowTest::click(&dialog, "cmdCopy");
        EXPECT_EQ(m_prompt->lastMessage(), "The file " + chosen + " does not exist or is not a database.");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(box->text(), frmNewDb::DefaultPath());
        EXPECT_EQ(dialog.focusWidget(), box);
        WindowTest::click(&dialog, "cmdExit");
    });
    EXPECT_FALSE(running);
    ASSERT_EQ(m_prompt->asked().size(), 1);
    EXPECT_EQ(m_prompt->asked()[0].message.icon, PromptIcon::Warning);
    EXPECT_TRUE(dataFiles().isEmpty());
}

TEST_F(StartupTest, FailedImportLeavesNoDatabaseAndTheNextStartAsksAgain)
{
    const QString source = path("ostrevane");
    const auto m = masterFields();
    writeDbf(source + "/MASTER.DBF", m,
             {rowOf(m, {{"MASTER_ID", QString("7")}, {"SURNAME", QString("SMITH")}, {"FORENAME", QString("Ann")}})});
    auto importFrom = [&](frmNewDb &dialog) {
        m_prompt->chooseFile(source + "/MASTER.DBF");
        WindowTest::click(&dialog, "cmdBrowse");
        WindowTest::click(&dialog, "cmdCopy");
    };

    // Only the master table: the tournaments can't be read.
    try {
        startAnswering(importFrom);
        ADD_FAILURE() << "the start-up went on";
    } catch (const Ended &) {
    }
    EXPECT_TRUE(m_prompt->lastMessage().contains("An unknown error has occured"));
    EXPECT_TRUE(dataFiles().isEmpty()) << dataFiles().join(", ").toStdString();
    expectNothingLeft();

    writeDbf(source + "/GARVICK.DBF", garvickFields(), {});
    writeDbf(source + "/PLAYERS.DBF", playerFields(), {});
    writeDbf(source + "/RESULT.DBF", resultFields(), {});
    writeDbf(source + "/CLUB.DBF", clubListFields(), {{QString("ABBY"), QString("Abbeyfield"), QString("NORF"), QString("EAST")}});
    m_prompt->clear();
    ASSERT_TRUE(startAnswering(importFrom)) << m_prompt->lastMessage().toStdString();
    EXPECT_EQ(gDatabase->Db().scalar("Select Surname || ', ' || Forename From Master Where MasterId = 7").toString(),
              "Smith, Ann");
    EXPECT_EQ(gDatabase->Db().scalar("Select Vrsn From Cntrl").toString(), "1.03");
}
