#include "CutShortChange.h"
#include "DamagedDatabase.h"
#include "FailingDisk.h"
#include "TestEnv.h"

#include "common/mCommon.h"
#include "data/LeftoverFiles.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"
#include "platform/UserSettings.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cmath>
#include <filesystem>
#include <optional>

#include <sys/stat.h>

namespace {

QStringList filesIn(const QString &dir)
{
    return QDir(dir).entryList(QDir::Files | QDir::Hidden, QDir::Name);
}

QString setting(const QString &key)
{
    return UserSettings::Get(UserSettings::Configuration, key, "(unset)");
}

// The clubs stored in a database file, read through a connection of its own.
QString clubsIn(const QString &file)
{
    SqlConnection db;
    db.openExisting(file);
    return db.scalar("SELECT group_concat(Code) FROM (SELECT Code FROM Club ORDER BY Code)").toString();
}

// Every file of a folder with its bytes.
QMap<QString, QByteArray> contentsOf(const QString &dir)
{
    QMap<QString, QByteArray> files;
    for (const QString &name : filesIn(dir))
        files[name] = readFile(dir + name);
    return files;
}

// The inode of the file a path leads to: a replaced file is a new one.
ino_t inodeOf(const QString &file)
{
    struct stat info {};
    return ::stat(QFile::encodeName(file).constData(), &info) == 0 ? info.st_ino : 0;
}

// A copy of the open database `db` at `file`, changed by `sql`.
QString changedCopy(SqlConnection &db, const QString &file, const QStringList &sql)
{
    db.exec("VACUUM INTO ?", {file});
    SqlConnection copy;
    copy.openExisting(file);
    for (const QString &statement : sql)
        copy.exec(statement);
    return file;
}

}

class MaintenanceTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        addClub("ABBY");
    }
    void addClub(const QString &code)
    {
        database().Db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES (?, ?, '', '')", {code, "Club " + code});
    }
    // The main program keeps its connection open; the administration
    // program works with it closed.
    void runAs(bool open)
    {
        if (!open)
            database().Db().close();
    }
    void expectConnection(bool open)
    {
        EXPECT_EQ(database().Db().isOpen(), open);
        if (open)
            addClub("LIVE");   // still usable, and writes to the file at DataDb
    }
};

TEST_F(MaintenanceTest, BackupCopiesTheDatabaseToTheChosenFileAndRemembersItsFolder)
{
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "connection open" : "connection closed");
        const QString folder = path(open ? "save-open/" : "save-closed/");
        QDir().mkpath(folder);
        writeFile(folder + "x.bak", "an older backup, replaced");
        runAs(open);
        m_prompt->clear();
        m_prompt->chooseFile(folder + "x.bak");
        const int busy = mCommon::BusyDepth();

        database().BackupDB();

        ASSERT_EQ(m_prompt->asked().size(), 2);
        const FileDialogRequest &dialog = m_prompt->asked()[0].file;
        EXPECT_EQ(m_prompt->asked()[0].kind, ScriptedPrompt::Asked::SaveFile);
        EXPECT_EQ(dialog.title, "Backup Database");
        EXPECT_EQ(dialog.fileName, "T" + QDate::currentDate().toString("yyMMdd") + ".bak");
        EXPECT_EQ(dialog.filter, "Backup (*.bak)|*.bak|All Files (*.*)|*.*");
        EXPECT_EQ(dialog.filterIndex, 1);
        EXPECT_EQ(dialog.defaultExt, "BAK");
        EXPECT_EQ(dialog.initialDir, open ? home() : path("save-open/"));   // where the last backup went
        EXPECT_EQ(m_prompt->asked()[1].message.text, "The backup has successfully completed");
        EXPECT_EQ(m_prompt->asked()[1].message.icon, PromptIcon::None);
        EXPECT_EQ(m_prompt->asked()[1].message.buttons, PromptButtons::Ok);

        EXPECT_EQ(clubsIn(folder + "x.bak"), open ? "ABBY" : "ABBY,LIVE");
        EXPECT_EQ(filesIn(folder), QStringList{"x.bak"});   // nothing half-written left beside it
        EXPECT_EQ(database().BackupDir(), folder);
        EXPECT_EQ(setting("BackupDir"), folder);
        EXPECT_EQ(setting("Backup"), folder);
        EXPECT_EQ(mCommon::BusyDepth(), busy);
        expectConnection(open);
    }
}

TEST_F(MaintenanceTest, CancelledDialogsAndNoAnswersChangeNothing)
{
    const QByteArray before = readFile(database().DataDb());
    const QStringList files = filesIn(dataDir());
    writeFile(path("b.bak"), readFile(database().DataDb()));

    m_prompt->cancelFile();
    database().BackupDB();
    m_prompt->cancelFile();
    database().RestoreDb();
    m_prompt->chooseFile(path("b.bak"));
    m_prompt->answer(PromptAnswer::No);
    database().RestoreDb();
    m_prompt->answer(PromptAnswer::No);
    database().TidyDb();

    EXPECT_EQ(m_prompt->messages().size(), 2);   // the two questions, no reports
    EXPECT_EQ(readFile(database().DataDb()), before);
    EXPECT_EQ(filesIn(dataDir()), files);
    EXPECT_EQ(setting("BackupDir"), "(unset)");
    EXPECT_EQ(setting("Backup"), "(unset)");
    EXPECT_EQ(database().BackupDir(), home());
    expectConnection(true);
}

TEST_F(MaintenanceTest, BackupOverTheDatabaseItselfIsRefused)
{
    m_prompt->chooseFile(database().DataDb());
    EXPECT_THROW(database().BackupDB(), AppError);
    EXPECT_EQ(mCommon::BusyDepth(), 0);
    EXPECT_EQ(clubsIn(database().DataDb()), "ABBY");
    expectConnection(true);
}

TEST_F(MaintenanceTest, RestoreReplacesTheDatabaseAndReopensIt)
{
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "connection open" : "connection closed");
        if (!database().Db().isOpen())
            database().OpenDb();
        m_prompt->chooseFile(path("saved/b.bak"));
        QDir().mkpath(path("saved"));
        database().BackupDB();
        const QString saved = clubsIn(path("saved/b.bak"));
        addClub("LATE");   // lost by the restore
        runAs(open);
        m_prompt->clear();
        m_prompt->chooseFile(path("saved/b.bak"));
        m_prompt->answer(PromptAnswer::Yes);
        UserSettings::Save(UserSettings::Configuration, "Backup", "(before)");
        // Shared with a group of users; the restored file stays so.
        const QFile::Permissions shared = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser
                                          | QFile::ReadGroup | QFile::WriteGroup;
        QFile::setPermissions(database().DataDb(), shared);

        database().RestoreDb();

        ASSERT_EQ(m_prompt->asked().size(), 3);
        const FileDialogRequest &dialog = m_prompt->asked()[0].file;
        EXPECT_EQ(m_prompt->asked()[0].kind, ScriptedPrompt::Asked::OpenFile);
        EXPECT_EQ(dialog.title, "Restore Database");
        EXPECT_EQ(dialog.fileName, "*.bak");
        EXPECT_EQ(dialog.filter, "Backup (*.bak)|*.bak|All Files (*.*)|*.*");
        EXPECT_EQ(dialog.defaultExt, "BAK");
        EXPECT_EQ(dialog.initialDir, path("saved/"));
        const MessageRequest &question = m_prompt->asked()[1].message;
        EXPECT_EQ(question.text, "Restoring this database will overwrite the current details.\n"
                                 "All changes since this backup will be lost.\n\n"
                                 "Do you want to restore the database selected ?");
        EXPECT_EQ(question.buttons, PromptButtons::YesNo);
        EXPECT_EQ(question.icon, PromptIcon::Question);
        EXPECT_EQ(m_prompt->lastMessage(), "The restore has successfully completed");

        EXPECT_EQ(clubsIn(database().DataDb()), saved);
        EXPECT_EQ(QFile::permissions(database().DataDb()), shared);
        // The backup was of the version before the last upgrade: it comes back upgraded.
        {
            SqlConnection restored;
            restored.openExisting(database().DataDb());
            EXPECT_EQ(restored.scalar("SELECT Vrsn FROM Cntrl").toString(), "1.03");
        }
        EXPECT_EQ(setting("Backup"), path("saved/"));
        EXPECT_EQ(filesIn(dataDir()), QStringList{"Garvick.mdb"});   // the old file went once the new one opened
        EXPECT_EQ(mCommon::BusyDepth(), 0);
        expectConnection(open);
    }
}

TEST_F(MaintenanceTest, RestoreRefusesWhatIsNotOneOfOurDatabases)
{
    {
        SqlConnection other;
        other.createNew(path("other.bak"));
        other.exec("CREATE TABLE Accounts (Id INTEGER)");
    }
    writeFile(path("text.bak"), "Just some text, long enough to look like a header of something else.");
    writeFile(path("empty.bak"), "");
    // Files with a settings table that this version still can't open: each
    // would replace the database and end every later start in the fatal report.
    auto damagedCopy = [&](const QString &name, const QString &sql) {
        return changedCopy(database().Db(), path(name), {sql});
    };
    {
        SqlConnection cntrlOnly;
        cntrlOnly.createNew(path("cntrl.bak"));
        cntrlOnly.exec("CREATE TABLE Cntrl (Vrsn TEXT)");
        cntrlOnly.exec("INSERT INTO Cntrl VALUES ('1.02')");
    }
    const QString noTable = damagedCopy("notable.bak", "DROP TABLE Result");
    const QString noColumn = damagedCopy("nocolumn.bak", "ALTER TABLE Player DROP COLUMN Pin");
    const QString noSettings = damagedCopy("nosettings.bak", "DELETE FROM Cntrl");
    // Whole to every look but the engine's own check.
    const QString damagedRows = damagedCopyOf(database().Db(), path("rows.bak"), "Club");
    const QString damagedKeys = damagedCopyOf(database().Db(), path("keys.bak"), "ClubIndex");
    const QString newer = damagedCopy("newer.bak", "UPDATE Cntrl SET Vrsn = '9.99'");
    const QString notOpenable = QString("3343: '%1' is not a Lorvath! database this version can open: ");
    const struct { QString file; QString says; } cases[] = {
        {path("text.bak"), QString("3343: '%1' is not a Lorvath! database.").arg(path("text.bak"))},
        {path("empty.bak"), QString("3343: '%1' is not a Lorvath! database.").arg(path("empty.bak"))},
        {path("other.bak"), QString("3343: '%1' is not a Lorvath! database.").arg(path("other.bak"))},
        {path("gone.bak"), "53: File not found"},
        {path("cntrl.bak"), notOpenable.arg(path("cntrl.bak")) + "its table Cntrl has no column AgeDate."},
        {noTable, notOpenable.arg(noTable) + "it has no table Result."},
        {noColumn, notOpenable.arg(noColumn) + "its table Player has no column Pin."},
        {noSettings, notOpenable.arg(noSettings) + "No current record."},
        {damagedRows, notOpenable.arg(damagedRows) + "the file is damaged ("},
        {damagedKeys, notOpenable.arg(damagedKeys) + "the file is damaged ("},
        {newer, QString("3343: '%1' is a database of version 9.99; Lorvath! %2 knows database versions up to 1.03"
                        " and can't use it.").arg(newer, AppInfo::versionText())},
    };
    const QByteArray before = readFile(database().DataDb());
    const QStringList files = filesIn(dataDir());
    for (const auto &c : cases) {
        const QByteArray chosen = readFile(c.file);
        m_prompt->chooseFile(c.file);
        m_prompt->answer(PromptAnswer::Yes);
        database().RestoreDb();
        EXPECT_TRUE(m_prompt->lastMessage().startsWith(c.says)) << m_prompt->lastMessage().toStdString();
        EXPECT_EQ(readFile(c.file), chosen) << "nothing is written to the chosen file";
        EXPECT_EQ(readFile(database().DataDb()), before) << c.file.toStdString();
        EXPECT_EQ(filesIn(dataDir()), files);
        EXPECT_EQ(setting("Backup"), "(unset)");
        EXPECT_EQ(database().BackupDir(), home());
        EXPECT_EQ(mCommon::BusyDepth(), 0);
        EXPECT_TRUE(database().Db().isOpen());
    }
    expectConnection(true);
}

// The administration program restores with its connection closed, perhaps
// just after the main program was killed in the middle of a change. That
// change is undone in the file it was made to, never in the restored one;
// while another program is still changing the file, nothing replaces it.
TEST_F(MaintenanceTest, RestoreUndoesAChangeCutShortInTheOldFileNotInTheRestoredOne)
{
    // A backup laid out unlike the file it replaces, so that pages of the
    // old file written into it would show.
    auto &db = database().Db();
    for (int i = 0; i < 300; ++i) {
        const QString line(30, QChar('a' + i % 26));
        db.exec("INSERT INTO Master (MasterId, Address1, Address2, Address3, Address4) VALUES (?, ?, ?, ?, ?)",
                {i + 1, line, line, line, line});
    }
    QDir().mkpath(path("saved"));
    db.exec("VACUUM INTO ?", {path("saved/b.bak")});
    db.exec("DELETE FROM Master");
    db.exec("VACUUM");
    addClub("LATE");
    db.close();
    auto restore = [&] {
        m_prompt->chooseFile(path("saved/b.bak"));
        m_prompt->answer(PromptAnswer::Yes);
        database().RestoreDb();
    };
    const QString journal = database().DataDb() + "-journal";

    {
        SCOPED_TRACE("the writer was killed");
        leaveChangeCutShort(database().DataDb());
        ASSERT_TRUE(QFileInfo(journal).size() > 0);

        restore();

        EXPECT_EQ(m_prompt->lastMessage(), "The restore has successfully completed");
        SqlConnection restored;
        restored.openExisting(database().DataDb());
        EXPECT_EQ(restored.queryText("PRAGMA integrity_check").value(0), QVector<QString>{"ok"});
        EXPECT_EQ(restored.scalar("SELECT count(*) FROM Master").toInt(), 300);
        EXPECT_EQ(clubsIn(database().DataDb()), "ABBY");
        EXPECT_EQ(filesIn(dataDir()), QStringList{"Garvick.mdb"});
    }
    {
        SCOPED_TRACE("the writer is still at work");
        SqlConnection writer;
        writer.openExisting(database().DataDb());
        writer.exec("BEGIN");
        writer.exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('BUSY', 'Busy', '', '')");

        restore();

        EXPECT_EQ(m_prompt->lastMessage(),
                  QString("75: '%1' is being changed, or a change to it that was cut short could not be undone"
                          " ('%2' is still there). Nothing has been replaced.").arg(database().DataDb(), journal));
        writer.exec("COMMIT");
        writer.close();
        EXPECT_EQ(clubsIn(database().DataDb()), "ABBY,BUSY");
        EXPECT_EQ(filesIn(dataDir()), QStringList{"Garvick.mdb"});
        EXPECT_FALSE(database().Db().isOpen());
    }
}

TEST_F(MaintenanceTest, TidyCompactsKeepsThePreviousFileAndReportsBothSizes)
{
    // Some 1.5 MB of rows, then deleted: the file keeps its size until tidied.
    {
        Transaction t(database().Db());
        Statement insert = database().Db().prepare("INSERT INTO BCFMast (Ref, Name) VALUES (?, ?)");
        for (int i = 0; i < 20000; ++i)
            insert.exec({QString("R%1").arg(i), QString("Player number %1 with a longish name").arg(i).left(26)});
        t.commit();
    }
    database().ClearBCFMastList();

    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "connection open" : "connection closed");
        runAs(open);
        // The user's own file, though named as an earlier version named its copy.
        writeFile(dataDir() + "Garvick.tmp", "the user's");
        const qint64 before = QFileInfo(database().DataDb()).size();
        m_prompt->clear();
        m_prompt->answer(PromptAnswer::Yes);

        database().TidyDb();

        ASSERT_EQ(m_prompt->messages().size(), 2);
        EXPECT_EQ(m_prompt->messages()[0], "Do you want to tidy the Lorvath! database?");
        EXPECT_EQ(m_prompt->asked()[0].message.icon, PromptIcon::Question);
        const qint64 after = QFileInfo(database().DataDb()).size();
        static const QRegularExpression report("^Database Compact completed\\.\n\nSize before: ([0-9,]+)KB\nSize after   : ([0-9,]+)KB$");
        const auto m = report.match(m_prompt->messages()[1]);
        ASSERT_TRUE(m.hasMatch()) << m_prompt->messages()[1].toStdString();
        EXPECT_EQ(m.captured(1).remove(',').toLongLong(), std::llround(before / 1024.0));
        EXPECT_EQ(m.captured(2).remove(',').toLongLong(), std::llround(after / 1024.0));
        if (open) {
            EXPECT_GT(before, 1024 * 1024);
            EXPECT_TRUE(m.captured(1).contains(','));   // thousands separated
            EXPECT_LT(after, before / 4);
        }

        EXPECT_EQ(filesIn(dataDir()), (QStringList{"Garvick.bak", "Garvick.mdb", "Garvick.tmp"}));
        EXPECT_EQ(readFile(dataDir() + "Garvick.tmp"), "the user's");
        EXPECT_EQ(clubsIn(dataDir() + "Garvick.bak"), "ABBY");
        EXPECT_EQ(clubsIn(database().DataDb()), "ABBY");
        EXPECT_EQ(mCommon::BusyDepth(), 0);
        expectConnection(open);
        if (open)
            database().Db().exec("DELETE FROM Club WHERE Code = 'LIVE'");
    }
}

TEST_F(MaintenanceTest, AFailedBackupNamesTheChosenFile)
{
    const struct { QString chosen; bool fileTooLarge; } cases[] = {
        {path("no such folder/T1.bak"), false},
        {path("small/T2.bak"), true},
    };
    QDir().mkpath(path("small"));
    for (const auto &c : cases) {
        SCOPED_TRACE(c.chosen.toStdString());
        m_prompt->chooseFile(c.chosen);
        QString message;
        {
            std::optional<FileSizeLimit> limit;
            if (c.fileTooLarge)
                limit.emplace(1024);
            try {
                database().BackupDB();
                ADD_FAILURE() << "the backup went on";
            } catch (const AppError &e) {
                message = e.description();
            }
        }
        EXPECT_TRUE(message.startsWith("'" + c.chosen + "' could not be written: ")) << message.toStdString();
        EXPECT_EQ(filesIn(path("small")), QStringList{}) << "no partial copy left";
    }
    expectConnection(true);
}

// The administration program backs up while the main program may start: a
// part of a backup written to just now may be one it is filling.
TEST_F(MaintenanceTest, RecoveryAtStartRemovesOnlyPartsOfBackupsNoLongerBeingWritten)
{
    database().Db().close();
    const qint64 hour = 60 * 60 * 1000;
    for (const QString &folder : {dataDir(), home()}) {
        SCOPED_TRACE(folder.toStdString());
        const QString filling = LeftoverFiles::FreeName(folder + "T1.bak", LeftoverFiles::Kind::BackupPart);
        const QString cutShort = LeftoverFiles::FreeName(folder + "T0.bak", LeftoverFiles::Kind::BackupPart);
        writeFile(filling, "being filled");
        writeFile(cutShort, "cut short");
        ageFile(cutShort, hour);

        database().RecoverInterruptedWork();

        EXPECT_TRUE(QFileInfo::exists(filling));
        EXPECT_FALSE(QFileInfo::exists(cutShort));
        ageFile(filling, hour);   // its backup was cut short after all
        database().RecoverInterruptedWork();
        EXPECT_FALSE(QFileInfo::exists(filling));
    }
}

// A crash or power cut can come between any two steps of a restore or a
// tidy. Whatever it leaves, the next start finds the old database or the
// new one, whole, and nothing else beside it.
TEST_F(MaintenanceTest, AReplaceCutShortAtAnyStepLeavesTheOldOrTheNewDatabase)
{
    QDir().mkpath(path("saved"));
    database().Db().exec("VACUUM INTO ?", {path("saved/b.bak")});
    addClub("LATE");   // not in the backup
    // The data folder as it stands just before and just after each rename:
    // what a crash there would leave.
    QList<QMap<QString, QByteArray>> states;
    cDatabase::RenameStep = [&](const QString &, bool) { states << contentsOf(dataDir()); };
    m_prompt->chooseFile(path("saved/b.bak"));
    m_prompt->answer(PromptAnswer::Yes);
    database().RestoreDb();
    addClub("LATE");
    m_prompt->answer(PromptAnswer::Yes);
    database().TidyDb();
    cDatabase::RenameStep = nullptr;
    ASSERT_EQ(m_prompt->lastMessage().left(27), "Database Compact completed.");
    ASSERT_GE(states.size(), 6);

    for (qsizetype i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(QStringList(states[i].keys()).join(", ").toStdString());
        const QString folder = path(QString("crash%1/").arg(i));
        for (auto file = states[i].cbegin(); file != states[i].cend(); ++file) {
            writeFile(folder + file.key(), file.value());
            if (LeftoverFiles::Is(file.key(), LeftoverFiles::Kind::BackupPart))   // removed by a start some time after
                ageFile(folder + file.key(), 60 * 60 * 1000);
        }
        cDatabase next;
        next.SetDataDir(folder);
        next.RecoverInterruptedWork();
        ASSERT_NO_THROW(next.OpenDb());
        next.RemoveSetAsideCopies();   // as the start does once the database has opened
        EXPECT_TRUE(next.Db().queryText("PRAGMA integrity_check").value(0) == QVector<QString>{"ok"});
        const QString clubs = clubsIn(folder + "Garvick.mdb");
        EXPECT_TRUE(clubs == "ABBY" || clubs == "ABBY,LATE") << clubs.toStdString();
        QStringList left = filesIn(folder);
        left.removeAll("Garvick.bak");
        EXPECT_EQ(left, QStringList{"Garvick.mdb"});
    }

    // A step that fails puts the database back as it was, still open.
    for (bool renamed : {false, true}) {
        SCOPED_TRACE(renamed ? "failed once in place" : "failed to rename");
        const QByteArray before = readFile(database().DataDb());
        const QStringList files = filesIn(dataDir());
        bool failed = false;
        cDatabase::RenameStep = [&](const QString &target, bool done) {
            if (!failed && target == database().DataDb() && done == renamed) {
                failed = true;
                throw AppError(ErrorNumber::PathNotFound, "test", "injected");
            }
        };
        m_prompt->chooseFile(path("saved/b.bak"));
        m_prompt->answer(PromptAnswer::Yes);
        database().RestoreDb();
        cDatabase::RenameStep = nullptr;
        EXPECT_TRUE(m_prompt->lastMessage().endsWith("injected")) << m_prompt->lastMessage().toStdString();
        EXPECT_EQ(readFile(database().DataDb()), before);
        EXPECT_EQ(filesIn(dataDir()), files);
        EXPECT_EQ(clubsIn(database().DataDb()), "ABBY,LATE");
        expectConnection(true);
        database().Db().exec("DELETE FROM Club WHERE Code = 'LIVE'");
    }
}

// A file from elsewhere may hold code that runs whenever the program writes
// to it (a trigger emptying the register at the next save of a round), or
// tables and views that are not the program's: it is refused, naming what
// it holds, and nothing changes.
TEST_F(MaintenanceTest, RestoreRefusesAFileHoldingAnythingTheProgramDoesNotMake)
{
    auto &db = database().Db();
    db.exec("INSERT INTO Master (MasterId, Surname) VALUES (1, 'Kept')");
    const struct { QString file; QString holds; } cases[] = {
        {changedCopy(db, path("trigger.bak"),
                     {"CREATE TRIGGER Wipe AFTER INSERT ON Result BEGIN DELETE FROM Master; END"}),
         "a trigger \"Wipe\""},
        // In an older file, one that would stop the upgrade before it was named.
        {changedCopy(db, path("older.bak"),
                     {"UPDATE Cntrl SET Vrsn = '1.01'",
                      "CREATE TRIGGER Halt BEFORE UPDATE ON Cntrl BEGIN SELECT RAISE(ABORT, 'halted'); END"}),
         "a trigger \"Halt\""},
        {changedCopy(db, path("view.bak"), {"CREATE VIEW Everyone AS SELECT * FROM Master"}), "a view \"Everyone\""},
        {changedCopy(db, path("table.bak"), {"CREATE TABLE Notes (Line TEXT)"}), "a table \"Notes\""},
        {changedCopy(db, path("index.bak"), {"CREATE INDEX BySurname ON Master (Surname)"}), "an index \"BySurname\""},
        // The program's name for an index it makes on another table.
        {changedCopy(db, path("moved.bak"), {"DROP INDEX ClubIndex", "CREATE INDEX ClubIndex ON Master (Club)"}),
         "an index \"ClubIndex\""},
    };
    const QByteArray before = readFile(database().DataDb());
    const QStringList files = filesIn(dataDir());
    for (const auto &c : cases) {
        SCOPED_TRACE(c.file.toStdString());
        m_prompt->chooseFile(c.file);
        m_prompt->answer(PromptAnswer::Yes);

        database().RestoreDb();

        EXPECT_EQ(m_prompt->lastMessage(), QString("3343: '%1' is not a Lorvath! database this version can open: "
                                                   "it contains %2.").arg(c.file, c.holds));
        EXPECT_EQ(readFile(database().DataDb()), before);
        EXPECT_EQ(filesIn(dataDir()), files);
    }
    EXPECT_EQ(db.scalar("SELECT Surname FROM Master").toString(), "Kept");
    expectConnection(true);
}

// What the program itself leaves in a file, or the engine keeps there, is
// no reason to refuse it: an older file without the later table and the
// speed index, the engine's statistics and its table of counters.
TEST_F(MaintenanceTest, RestoreTakesAFileWithWhatTheProgramAndTheEngineKeepThere)
{
    const QString file = changedCopy(database().Db(), path("older.bak"),
                                     {"DROP TABLE Contact", "DROP INDEX BCFMastName",
                                      "CREATE TABLE Counted (Id INTEGER PRIMARY KEY AUTOINCREMENT)",
                                      "INSERT INTO Counted DEFAULT VALUES", "DROP TABLE Counted", "ANALYZE"});
    m_prompt->chooseFile(file);
    m_prompt->answer(PromptAnswer::Yes);

    database().RestoreDb();

    EXPECT_EQ(m_prompt->lastMessage(), "The restore has successfully completed");
    auto &db = database().Db();
    EXPECT_EQ(db.scalar("SELECT Vrsn FROM Cntrl").toString(), "1.03");
    EXPECT_EQ(db.queryText("SELECT name FROM sqlite_master WHERE name IN ('Contact', 'BCFMastName', 'sqlite_sequence',"
                           " 'sqlite_stat1') ORDER BY name")
                  .value(0),
              (QVector<QString>{"BCFMastName", "Contact", "sqlite_sequence", "sqlite_stat1"}));
}

// A database kept elsewhere (a shared or synced folder) and reached through
// links from the data folder: restore and tidy replace the file the links
// lead to, in its own folder, and the links stay, so that what is saved
// afterwards reaches that file too.
TEST_F(MaintenanceTest, RestoreAndTidyReplaceTheFileALinkedDatabaseLeadsTo)
{
    QDir().mkpath(path("saved"));
    database().Db().exec("VACUUM INTO ?", {path("saved/b.bak")});
    database().Db().close();
    const QString shared = path("shared/");
    const QString target = shared + "Garvick.mdb";
    QDir().mkpath(shared);
    ASSERT_TRUE(QFile::rename(database().DataDb(), target));
    // The data folder's link leads to another link, each written relative.
    const std::filesystem::path link = QFile::encodeName(database().DataDb()).toStdString();
    std::filesystem::create_symlink("../../../elsewhere.mdb", link);
    std::filesystem::create_symlink("shared/Garvick.mdb", QFile::encodeName(path("elsewhere.mdb")).toStdString());
    auto addLate = [&] {
        SqlConnection writer;
        writer.openExisting(target);
        writer.exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('LATE', '', '', '')");
    };

    const struct { const char *work; bool open; bool failStep; } cases[] = {
        {"restore", true, false}, {"tidy", false, false}, {"restore", false, false}, {"tidy", true, false},
        {"restore", true, true},
    };
    bool tidied = false;
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.work) + (c.open ? ", connection open" : ", connection closed")
                     + (c.failStep ? ", rename fails" : ""));
        const bool restore = QString(c.work) == "restore";
        if (c.open && !database().Db().isOpen())
            database().OpenDb();
        runAs(c.open);
        addLate();
        const QString clubsBefore = clubsIn(target);
        const QByteArray bytesBefore = readFile(target);
        const ino_t fileBefore = inodeOf(target);
        bool failed = false;
        if (c.failStep)
            cDatabase::RenameStep = [&](const QString &to, bool renamed) {
                if (to == target && renamed && !failed) {
                    failed = true;
                    throw AppError(ErrorNumber::PathNotFound, "test", "injected");
                }
            };
        m_prompt->clear();
        if (restore)
            m_prompt->chooseFile(path("saved/b.bak"));
        m_prompt->answer(PromptAnswer::Yes);

        restore ? database().RestoreDb() : database().TidyDb();
        cDatabase::RenameStep = nullptr;
        tidied = tidied || !restore;

        std::error_code notALink;
        EXPECT_EQ(std::filesystem::read_symlink(link, notALink), "../../../elsewhere.mdb");
        EXPECT_EQ(filesIn(shared), QStringList{"Garvick.mdb"});
        EXPECT_EQ(filesIn(dataDir()), tidied ? (QStringList{"Garvick.bak", "Garvick.mdb"}) : QStringList{"Garvick.mdb"});
        if (c.failStep) {
            EXPECT_TRUE(m_prompt->lastMessage().endsWith("injected")) << m_prompt->lastMessage().toStdString();
            EXPECT_EQ(readFile(target), bytesBefore);
        } else {
            EXPECT_EQ(m_prompt->lastMessage().left(27),
                      restore ? "The restore has successfull" : "Database Compact completed.");
            EXPECT_NE(inodeOf(target), fileBefore) << "a new file in the place the links lead to";
            EXPECT_EQ(clubsIn(target), restore ? "ABBY" : clubsBefore);
        }
        expectConnection(c.open);
        if (c.open) {
            EXPECT_TRUE(clubsIn(target).endsWith(",LIVE")) << "a later change reaches the linked file";
            database().Db().exec("DELETE FROM Club WHERE Code IN ('LIVE', 'LATE')");
        } else {
            SqlConnection writer;
            writer.openExisting(target);
            writer.exec("DELETE FROM Club WHERE Code = 'LATE'");
        }
    }
}

// A journal that undoes nothing (one of zeros, or one the engine has marked
// done, as it does to a journal it keeps) once blocked restore and tidy for
// good. Once the database has been read under its exclusive lock, it goes.
TEST_F(MaintenanceTest, RestoreAndTidyRemoveAJournalThatUndoesNothing)
{
    QDir().mkpath(path("saved"));
    addClub("SAVD");
    database().Db().exec("VACUUM INTO ?", {path("saved/b.bak")});
    const QString journal = database().DataDb() + "-journal";
    auto zeros = [&] { writeFile(journal, QByteArray(4096, '\0')); };
    auto markedDone = [&] {
        SqlConnection writer;
        writer.openExisting(database().DataDb());
        writer.exec("PRAGMA journal_mode = PERSIST");
        writer.exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('DONE', '', '', '')");
    };
    const struct { const char *journal; std::function<void()> leave; const char *work; bool open; } cases[] = {
        {"zeros", zeros, "restore", true},
        {"zeros", zeros, "tidy", false},
        {"marked done", markedDone, "restore", false},
        {"marked done", markedDone, "tidy", true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(std::string(c.journal) + ", " + c.work + (c.open ? ", connection open" : ", connection closed"));
        const bool restore = QString(c.work) == "restore";
        if (c.open && !database().Db().isOpen())
            database().OpenDb();
        runAs(c.open);
        QFile::remove(dataDir() + "Garvick.bak");
        c.leave();
        const QByteArray left = readFile(journal);
        ASSERT_GT(left.size(), 0);
        ASSERT_EQ(left[0], '\0');
        const QString clubsBefore = clubsIn(database().DataDb());
        m_prompt->clear();
        if (restore)
            m_prompt->chooseFile(path("saved/b.bak"));
        m_prompt->answer(PromptAnswer::Yes);

        restore ? database().RestoreDb() : database().TidyDb();

        EXPECT_EQ(m_prompt->lastMessage().left(27), restore ? "The restore has successfull" : "Database Compact completed.");
        EXPECT_EQ(clubsIn(database().DataDb()), restore ? "ABBY,SAVD" : clubsBefore);
        EXPECT_EQ(filesIn(dataDir()), restore ? QStringList{"Garvick.mdb"} : (QStringList{"Garvick.bak", "Garvick.mdb"}));
        expectConnection(c.open);
        if (c.open)
            database().Db().exec("DELETE FROM Club WHERE Code = 'LIVE'");
    }
}

// The administration program tidies just after the main program was killed
// in the middle of a change: the change is undone first, in the database
// and so in its tidied copy and "Garvick.bak".
TEST_F(MaintenanceTest, TidyUndoesAChangeCutShortFirst)
{
    database().Db().close();
    leaveChangeCutShort(database().DataDb());
    ASSERT_GT(QFileInfo(database().DataDb() + "-journal").size(), 0);
    m_prompt->answer(PromptAnswer::Yes);

    database().TidyDb();

    EXPECT_EQ(m_prompt->lastMessage().left(27), "Database Compact completed.");
    EXPECT_EQ(filesIn(dataDir()), (QStringList{"Garvick.bak", "Garvick.mdb"}));
    for (const QString &file : {database().DataDb(), dataDir() + "Garvick.bak"}) {
        SCOPED_TRACE(file.toStdString());
        SqlConnection tidied;
        tidied.openExisting(file);
        EXPECT_EQ(tidied.queryText("PRAGMA integrity_check").value(0), QVector<QString>{"ok"});
        EXPECT_FALSE(tidied.tables().contains("Junk"));
        EXPECT_EQ(clubsIn(file), "ABBY");
    }
}

// A database reached through a link is replaced beside the file the link
// leads to, under that file's name; a crash between any two steps there is
// settled by the next start as it is without a link.
TEST_F(MaintenanceTest, AReplaceCutShortBesideALinkedFileIsSettledAtTheNextStart)
{
    QDir().mkpath(path("saved"));
    database().Db().exec("VACUUM INTO ?", {path("saved/b.bak")});
    addClub("LATE");   // not in the backup
    database().Db().close();
    const QString shared = path("shared/");
    QDir().mkpath(shared);
    ASSERT_TRUE(QFile::rename(database().DataDb(), shared + "club.db"));
    std::filesystem::create_symlink(QFile::encodeName(shared + "club.db").toStdString(),
                                    QFile::encodeName(database().DataDb()).toStdString());
    database().OpenDb();
    QList<QMap<QString, QByteArray>> states;
    cDatabase::RenameStep = [&](const QString &, bool) { states << contentsOf(shared); };
    m_prompt->chooseFile(path("saved/b.bak"));
    m_prompt->answer(PromptAnswer::Yes);
    database().RestoreDb();
    cDatabase::RenameStep = nullptr;
    ASSERT_GE(states.size(), 2);

    for (qsizetype i = 0; i < states.size(); ++i) {
        SCOPED_TRACE(QStringList(states[i].keys()).join(", ").toStdString());
        const QString target = path(QString("crash%1/shared/").arg(i));
        const QString data = path(QString("crash%1/data/").arg(i));
        QDir().mkpath(target);
        QDir().mkpath(data);
        for (auto file = states[i].cbegin(); file != states[i].cend(); ++file)
            writeFile(target + file.key(), file.value());
        std::filesystem::create_symlink(QFile::encodeName(target + "club.db").toStdString(),
                                        QFile::encodeName(data + "Garvick.mdb").toStdString());
        cDatabase next;
        next.SetDataDir(data);
        next.RecoverInterruptedWork();
        ASSERT_NO_THROW(next.OpenDb());
        next.RemoveSetAsideCopies();
        const QString clubs = clubsIn(target + "club.db");
        EXPECT_TRUE(clubs == "ABBY" || clubs == "ABBY,LATE") << clubs.toStdString();
        EXPECT_EQ(filesIn(target), QStringList{"club.db"});
        EXPECT_TRUE(QFileInfo(data + "Garvick.mdb").isSymLink());
    }
}
