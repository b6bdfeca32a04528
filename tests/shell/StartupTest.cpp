#include "CutShortChange.h"
#include "OwnTempFolder.h"
#include "ReadOnlyPlaces.h"
#include "TestEnv.h"
#include "EarlierProductFixture.h"
#include "MenuStates.h"
#include "WindowTest.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "data/LeftoverFiles.h"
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
#include <QSysInfo>
#include <QTimer>

#include <filesystem>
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

    // The program's own copies as a backup (to "saved/"), a restore and a tidy
    // leave them when each is cut short just before a rename: every file seen
    // then in the data or the backup folder that is not there at the end, by
    // path, with its bytes. The database is left closed, holding the club
    // KEPT, with its "Garvick.bak" and "saved/T1.bak".
    QMap<QString, QByteArray> copiesLeftByCutShortWork()
    {
        createDatabase().Db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('KEPT', 'Kept', '', '')");
        UserSettings::Save(UserSettings::Configuration, "BackupDir", path("saved/"));
        QDir().mkpath(path("saved"));
        database().SetBackupDir(path("saved/"));
        QMap<QString, QByteArray> seen;
        auto filesNow = [this] {
            QStringList files;
            for (const QString &folder : {dataDir(), path("saved/")})
                for (const QString &name : QDir(folder).entryList(QDir::Files | QDir::Hidden))
                    files << folder + name;
            return files;
        };
        cDatabase::RenameStep = [&](const QString &, bool renamed) {
            if (!renamed)
                for (const QString &file : filesNow())
                    seen[file] = readFile(file);
        };
        m_prompt->chooseFile(path("saved/T1.bak"));
        database().BackupDB();
        m_prompt->chooseFile(path("saved/T1.bak"));
        m_prompt->answer(PromptAnswer::Yes);
        database().RestoreDb();
        m_prompt->answer(PromptAnswer::Yes);
        database().TidyDb();
        cDatabase::RenameStep = nullptr;
        for (const QString &file : filesNow())
            seen.remove(file);
        m_database.reset();
        gDatabase = nullptr;
        return seen;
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
    using Program = RunningCopyLock::Program;
    const struct { Program holder; QString says; } cases[] = {
        {Program::Main, "You can only run one copy of Lorvath! on a machine at a time!"},
        {Program::Administration, "The Lorvath! administration program is working on the database.\n\n"
                                  "Wait until it has finished, then start Lorvath! again."},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.says.toStdString());
        // The first copy was started with another temp folder (another user's,
        // say): the lock beside the database still stops the second.
        std::optional<OwnTempFolder> tmp(std::in_place, path("first-copy-tmp"));
        RunningCopyLock firstCopy(databaseFile(), c.holder);
        ASSERT_TRUE(firstCopy.TryLock());
        tmp.emplace(path("second-copy-tmp"));
        NoModalWindow noDialog;
        m_prompt->clear();
        m_prompt->onMessage([](const MessageRequest &) {
            EXPECT_EQ(frmSplash::Instance(), nullptr) << "nothing over the box";
            EXPECT_EQ(mCommon::BusyDepth(), 0);
        });

        EXPECT_FALSE(mMain::Main());

        ASSERT_EQ(m_prompt->asked().size(), 1);
        const MessageRequest &box = m_prompt->asked()[0].message;
        EXPECT_EQ(box.text, c.says);
        EXPECT_EQ(box.title, "Lorvath!");
        EXPECT_EQ(box.icon, PromptIcon::Critical);
        EXPECT_EQ(box.buttons, PromptButtons::Ok);
        EXPECT_EQ(dataFiles(), QStringList{"Lorvath!.lock"}) << "no database made, the first copy's lock kept";
        EXPECT_EQ(gDatabase, nullptr);
        EXPECT_EQ(gControl, nullptr);
        EXPECT_TRUE(firstCopy.IsLocked()) << "the first copy keeps its lock";
    }
}

// Two data folders may lead to one database through links (a shared
// folder, say): the lock is beside the file itself, so a copy started from
// either sees the other, and neither settles the other's work in progress.
TEST_F(StartupTest, ACopyReachingTheSameDatabaseThroughALinkIsRefused)
{
    const QString shared = path("shared/");
    QDir().mkpath(shared);
    QDir().mkpath(dataDir());
    std::filesystem::create_symlink(QFile::encodeName(shared + "Garvick.mdb").toStdString(),
                                    QFile::encodeName(databaseFile()).toStdString());
    RunningCopyLock firstCopy(shared + "Garvick.mdb");
    ASSERT_TRUE(firstCopy.TryLock());
    NoModalWindow noDialog;
    m_prompt->clear();

    EXPECT_FALSE(mMain::Main());

    ASSERT_EQ(m_prompt->asked().size(), 1);
    EXPECT_EQ(m_prompt->asked()[0].message.text, "You can only run one copy of Lorvath! on a machine at a time!");
    EXPECT_TRUE(firstCopy.IsLocked());
}

// A lock file in a folder where no file can be made may be one a crash left
// and can't be taken over there: no proof of another copy. The start says
// why it can't go on.
TEST_F(StartupTest, ALockThatCantBeTakenIsNoOtherCopy)
{
    ASSERT_TRUE(startAnswering([](frmNewDb &dialog) { WindowTest::click(&dialog, "cmdNew"); }));
    mMain::EndRun();
    writeFile(dataDir() + "Lorvath!.lock", "1073741824\nlorvath\n" + QSysInfo::machineHostName().toUtf8() + "\n");
    m_prompt->clear();
    {
        ReadOnlyFolder readOnly(dataDir());
        try {
            mMain::Main();
            ADD_FAILURE() << "the start-up went on";
        } catch (const Ended &) {
        }
    }
    ASSERT_EQ(m_prompt->asked().size(), 1);
    EXPECT_TRUE(m_prompt->lastMessage().contains("\n75: The lock file '" + dataDir()
                                                 + "Lorvath!.lock' could not be made: Permission denied."))
        << m_prompt->lastMessage().toStdString();
    EXPECT_TRUE(lockFree()) << "the crashed copy's lock is taken over once the folder can be written";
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

// A backup, restore or tidy cut short leaves the program's own copies of
// the database beside it (an hour old, each with the journal the engine
// keeps beside a file it has open), perhaps with the database only set
// aside. The start settles both before it looks for the database, and
// removes nothing the user made: files named as a person would name a copy,
// or as an earlier version of the program named its own, stay.
TEST_F(StartupTest, AStartRemovesTheProgramsOwnLeftoversAndNothingElse)
{
    const QStringList userFiles = {"Garvick.241014.old", "garvick.BACKUP.old", "GARVICK.TMP", "Garvick.before.restore",
                                   "Garvick.tmp", "Garvick.mdb.new", "Garvick.a1B2c3.old", "notes.txt",
                                   "Garvick.mdb.LORVATH-k3x9q2.old", "Garvick.mdb.lorvath-K3X9Q2.tmp",
                                   "Garvick.mdb.lorvath-backup.old", "Garvick.mdb.lorvath-k3x9q2.old.txt",
                                   "garvick.mdb.lorvath-k3x9q2.restore"};
    const QStringList userBackups = {"club-2024.Garvick-part", "T1.bak.a1B2c3.Garvick-part", "T1.bak.lorvath-k3x9q.part"};
    for (const bool inPlace : {true, false}) {
        SCOPED_TRACE(inPlace ? "database in place" : "database only set aside");
        QDir(dataDir()).removeRecursively();
        QDir(path("saved")).removeRecursively();
        const QMap<QString, QByteArray> leftovers = copiesLeftByCutShortWork();
        ASSERT_EQ(leftovers.size(), 6) << QStringList(leftovers.keys()).join(", ").toStdString();
        if (!inPlace) {
            ASSERT_TRUE(QFile::remove(databaseFile()));
        }
        for (auto file = leftovers.cbegin(); file != leftovers.cend(); ++file)
            for (const QString &name : {file.key(), file.key() + "-journal"}) {
                writeFile(name, file.value());
                ageFile(name, 60 * 60 * 1000);
            }
        const QString building = LeftoverFiles::FreeName(dataDir() + "Garvick.mdb", LeftoverFiles::Kind::Building);
        writeFile(building, "a first-run import cut off");
        writeFile(building + "-journal", "its journal");
        for (const QString &name : userFiles)
            writeFile(dataDir() + name, name.toUtf8());
        for (const QString &name : userBackups) {
            writeFile(path("saved/") + name, name.toUtf8());
            ageFile(path("saved/") + name, 60 * 60 * 1000);
        }
        m_prompt->clear();
        NoModalWindow noFirstRunDialog;

        ASSERT_TRUE(mMain::Main()) << m_prompt->lastMessage().toStdString();

        EXPECT_EQ(gDatabase->Db().scalar("SELECT group_concat(Code) FROM Club WHERE Code = 'KEPT'").toString(), "KEPT");
        QStringList expected = userFiles;
        expected << "Garvick.bak" << "Garvick.mdb" << "Lorvath!.lock";
        expected.sort();
        QStringList found = dataFiles();
        found.sort();
        EXPECT_EQ(found, expected);
        for (const QString &name : userFiles)
            EXPECT_EQ(readFile(dataDir() + name), name.toUtf8());
        expected = userBackups;
        expected << "T1.bak";
        expected.sort();
        EXPECT_EQ(QDir(path("saved")).entryList(QDir::Files, QDir::Name), expected);
        mMain::EndRun();
    }
}

// The program makes plain files only, so a link bearing one of its
// leftovers' names is someone else's, whatever it leads to. With the
// database only set aside and such links newer than the real copy, the
// start puts the real copy back; the links stay as they were, and what
// they lead to is neither opened nor changed.
TEST_F(StartupTest, ALinkBearingALeftoversNameIsNeverTakenForOne)
{
    using LeftoverFiles::Kind;
    const QString notes = path("mine/notes.txt");
    const QString other = path("mine/Other.mdb");
    const struct { const char *what; QString target; } targets[] = {
        {"a text", notes}, {"another database", other}, {"nothing", path("mine/gone")}};
    for (const auto &[what, target] : targets) {
        SCOPED_TRACE(what);
        QDir(dataDir()).removeRecursively();
        QDir(path("mine")).removeRecursively();
        createDatabase().Db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('KEPT', 'Kept', '', '')");
        m_database.reset();
        gDatabase = nullptr;
        QDir().mkpath(path("mine"));
        writeFile(notes, "my notes");
        ASSERT_TRUE(QFile::copy(databaseFile(), other));
        {
            SqlConnection mine;
            mine.openExisting(other);
            mine.exec("UPDATE Club SET Code = 'MINE'");
        }
        ageFile(notes, 60 * 60 * 1000);
        ageFile(other, 60 * 60 * 1000);
        const QByteArray notesBefore = readFile(notes), otherBefore = readFile(other);

        const QString aside = LeftoverFiles::FreeName(databaseFile(), Kind::SetAside);
        ASSERT_TRUE(QFile::rename(databaseFile(), aside));
        ageFile(aside, 2 * 60 * 60 * 1000);
        QStringList links;
        for (const Kind kind : {Kind::SetAside, Kind::Staged, Kind::Compacted, Kind::Building})
            links << LeftoverFiles::FreeName(databaseFile(), kind);
        links << LeftoverFiles::FreeName(dataDir() + "T1.bak", Kind::BackupPart);
        for (const QString &link : links) {
            std::error_code error;
            std::filesystem::create_symlink(target.toStdString(), link.toStdString(), error);
            ASSERT_FALSE(error) << error.message();
        }
        m_prompt->clear();
        NoModalWindow noFirstRunDialog;

        ASSERT_TRUE(mMain::Main()) << m_prompt->lastMessage().toStdString();

        EXPECT_FALSE(QFileInfo(databaseFile()).isSymLink());
        EXPECT_EQ(gDatabase->Db().scalar("SELECT group_concat(Code) FROM Club WHERE Code IN ('KEPT', 'MINE')").toString(),
                  "KEPT");
        EXPECT_FALSE(QFileInfo::exists(aside));
        for (const QString &link : links) {
            EXPECT_TRUE(QFileInfo(link).isSymLink()) << link.toStdString();
            EXPECT_EQ(QFileInfo(link).symLinkTarget(), target) << link.toStdString();
        }
        EXPECT_EQ(readFile(notes), notesBefore);
        EXPECT_EQ(readFile(other), otherBefore);
        mMain::EndRun();
    }
}

// A copy set aside may be the only good one left: while the file in the
// database's place does not open as one of ours, the copy stays and the
// fatal report says where it is.
TEST_F(StartupTest, AnUnusableDatabaseKeepsTheCopySetAsideAndTheReportNamesIt)
{
    const QMap<QString, QByteArray> leftovers = copiesLeftByCutShortWork();
    QString aside;
    for (const QString &name : leftovers.keys())
        if (name.startsWith(dataDir()) && name.endsWith(".old"))
            aside = name;
    ASSERT_FALSE(aside.isEmpty());
    for (const QByteArray &content : {QByteArray(), QByteArray(4096, 'x')}) {
        SCOPED_TRACE(content.isEmpty() ? "empty" : "not a database");
        writeFile(databaseFile(), content);
        writeFile(aside, leftovers[aside]);
        m_prompt->clear();
        NoModalWindow noFirstRunDialog;

        try {
            mMain::Main();
            ADD_FAILURE() << "the start-up went on";
        } catch (const Ended &) {
        }

        ASSERT_EQ(m_prompt->asked().size(), 1);
        EXPECT_TRUE(m_prompt->lastMessage().contains("\nA copy of the database was kept as '" + aside + "'.\n"))
            << m_prompt->lastMessage().toStdString();
        EXPECT_EQ(readFile(aside), leftovers[aside]);
        EXPECT_EQ(readFile(databaseFile()), content);
        expectNothingLeft();
    }
}

// A writer killed in the middle of a change left its journal, and then the
// database itself was deleted. A new database put at its name must not be
// "rolled back" into by that journal: it is moved aside, and kept.
TEST_F(StartupTest, FirstRunNewOverAJournalLeftWithoutItsDatabase)
{
    // Laid out unlike a new one, as a database in use is.
    SqlConnection &old = createDatabase().Db();
    old.exec("CREATE TABLE Filler (Line TEXT)");
    for (int i = 0; i < 300; ++i)
        old.exec("INSERT INTO Filler VALUES (?)", {QString(1000, QChar('a' + i % 26))});
    m_database.reset();
    gDatabase = nullptr;
    leaveChangeCutShort(databaseFile());
    ASSERT_TRUE(QFile::remove(databaseFile()));
    const QByteArray journal = readFile(databaseFile() + "-journal");
    ASSERT_FALSE(journal.isEmpty());

    ASSERT_TRUE(startAnswering([](frmNewDb &dialog) { WindowTest::click(&dialog, "cmdNew"); }));
    mMain::EndRun();

    for (int start = 1; start <= 2; ++start) {
        SCOPED_TRACE(start);
        NoModalWindow noQuestions;
        ASSERT_TRUE(mMain::Main()) << m_prompt->lastMessage().toStdString();
        EXPECT_EQ(gDatabase->Db().scalar("PRAGMA integrity_check").toString(), "ok");
        EXPECT_EQ(gDatabase->Db().scalar("SELECT group_concat(Code) FROM Club").toString(), "ABBY,BRKW");
        mMain::EndRun();
    }
    const QStringList strays = QDir(dataDir()).entryList({"Garvick.mdb-journal.lorvath-*.stray"}, QDir::Files);
    ASSERT_EQ(strays.size(), 1) << dataFiles().join(", ").toStdString();
    EXPECT_EQ(readFile(dataDir() + strays[0]), journal);
    EXPECT_FALSE(QFileInfo::exists(databaseFile() + "-journal"));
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
