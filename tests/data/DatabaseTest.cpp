/*
 * Exercises cDatabase and its SqlConnection through the TestEnv fixture, which supplies the home
 * and data folders, createDatabase and the file helpers. The tests check several things. Folders
 * are placed from UserSettings. The created schema matches Schema::Tables and Schema::SpeedIndexes
 * column by column. Column rules refuse certain values. Exists, Create and OpenDb treat existing
 * files in a set way. Next ids follow the highest stored id. Nested Transaction objects and Null
 * values behave as expected. Most tests start from a database made by createDatabase, so they see
 * one Cntrl row and otherwise empty tables.
 */
#include "TestEnv.h"

#include "data/Schema.h"
#include "platform/AppError.h"
#include "platform/UserSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

// Files in a folder with their sizes, to show that a call left the disk alone.
QMap<QString, qint64> listing(const QString &dir)
{
    // Keyed by file name, so two listings compare equal only when the same files, hidden ones
    // included, exist with the same sizes.
    QMap<QString, qint64> files;
    for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files | QDir::Hidden))
        files[fi.fileName()] = fi.size();
    return files;
}

}

// Adds nothing to TestEnv; each test gets its own fresh folders from it.
class DatabaseTest : public TestEnv {};

TEST_F(DatabaseTest, FoldersComeFromSettingsWithATrailingSeparator)
{
    {
        // Built from default settings inside its own scope, so it is gone before the settings
        // change and the second cDatabase reads them afresh. DataDb is DataDir plus the file name
        // by plain concatenation, which works because DataDir ends with a separator.
        cDatabase db;
        EXPECT_EQ(db.DataDir(), dataDir());
        EXPECT_EQ(db.DataDb(), dataDir() + "Garvick.mdb");
        EXPECT_EQ(db.BackupDir(), home());
        EXPECT_TRUE(db.SystemDir().endsWith('/'));
        EXPECT_TRUE(db.SourceDb().isEmpty());
    }
    // The saved DataDir lacks a trailing slash and comes back with one. An empty SystemDir becomes
    // "/", so every folder still ends with a separator.
    UserSettings::Save("Configuration", "DataDir", home() + "data");
    UserSettings::Save("Configuration", "BackupDir", home() + "bak/");
    UserSettings::Save("Configuration", "SystemDir", "");
    cDatabase db;
    EXPECT_EQ(db.DataDir(), home() + "data/");
    EXPECT_EQ(db.BackupDir(), home() + "bak/");
    EXPECT_EQ(db.SystemDir(), "/");
    // The setters trim surrounding blanks but add no trailing separator: " /b " becomes "/b",
    // unlike folders read from settings.
    db.SetSourceDb("  /old/folder  ");
    EXPECT_EQ(db.SourceDb(), "/old/folder");
    db.SetBackupDir(" /b ");
    EXPECT_EQ(db.BackupDir(), "/b");
}

TEST_F(DatabaseTest, CreatedSchemaReadsBack)
{
    cDatabase &db = createDatabase();
    SqlConnection &c = db.Db();
    // Compared as an ordered list, so the order the tables come back in is checked as well as
    // their names.
    const QStringList expectedTables{"Cntrl", "Master", "Garvick", "Player", "Result", "Club", "BCFMast", "Contact"};
    EXPECT_EQ(c.tables(), expectedTables);

    // Each column's declared type is mapped back through Schema::TypeOfDeclared. Only Text columns
    // also compare the reported size; for example "TEXT(5)" must give Text with size 5.
    for (const Schema::Table &t : Schema::Tables()) {
        const QList<ColumnInfo> cols = c.columns(t.name);
        ASSERT_EQ(cols.size(), t.columns.size()) << t.name.toStdString();
        for (int i = 0; i < cols.size(); ++i) {
            EXPECT_EQ(cols[i].name, t.columns[i].name);
            // Starts at -1, so a size left unset by TypeOfDeclared cannot pass for a real one.
            int size = -1;
            EXPECT_EQ(Schema::TypeOfDeclared(cols[i].declaredType, &size), t.columns[i].type);
            if (t.columns[i].type == Schema::Type::Text) {
                EXPECT_EQ(size, t.columns[i].size) << cols[i].name.toStdString();
            }
        }
        // The table's one plain index, and beside it only the indexes kept
        // for reading speed.
        QList<IndexInfo> idx = c.indexes(t.name);
        QStringList speed;
        for (const Schema::SpeedIndex &s : Schema::SpeedIndexes())
            if (s.table == t.name)
                speed << s.name;
        // removeIf returns how many it took out, so every expected speed index must be found. What
        // remains is checked as the table's own index.
        const qsizetype speedFound = idx.removeIf([&](const IndexInfo &i) { return speed.contains(i.name); });
        EXPECT_EQ(speedFound, speed.size()) << t.name.toStdString();
        // A table with no indexName must have nothing left at all, so any unexpected index fails
        // here.
        if (t.indexName.isEmpty()) {
            EXPECT_TRUE(idx.isEmpty());
            continue;
        }
        {
            // ASSERT ends this test before idx[0] could be read from an empty list.
            ASSERT_EQ(idx.size(), 1);
            EXPECT_EQ(idx[0].name, t.indexName);
            EXPECT_FALSE(idx[0].unique);
            EXPECT_EQ(idx[0].fields, t.indexFields);
        }
    }
    // A few spot checks against the written format, not only against the table above.
    EXPECT_EQ(c.columns("Player")[19].name, "Pin");
    EXPECT_EQ(c.columns("Result")[1].declaredType, "SMALLINT");
    EXPECT_EQ(c.columns("BCFMast")[3].declaredType, "TEXT(5)");
    EXPECT_EQ(c.indexes("Result")[0].fields, (QStringList{"TId", "Round", "Board"}));
    EXPECT_FALSE(c.hasColumn("Cntrl", "SurnameCase"));

    // Creation writes exactly one Cntrl row holding its defaults, with AgeDate left Null.
    RecordSet rs = c.query("Select * From Cntrl");
    ASSERT_FALSE(rs.eof());
    EXPECT_EQ(rs.text("Vrsn"), "1.00");
    EXPECT_TRUE(rs.isNull("AgeDate"));
    EXPECT_EQ(rs.value("MaxDisplayAge").toInt(), 20);
    EXPECT_EQ(rs.value("MaxJuniorAge").toInt(), 17);
    EXPECT_EQ(rs.text("BCFGradeChars"), "ABCDEFR*");
    EXPECT_EQ(rs.text("UserDefined1"), "User Defined 1");
    EXPECT_EQ(rs.text("UserDefined4"), "User Defined 4");
    rs.moveNext();
    EXPECT_TRUE(rs.eof());
    // mid(1) skips Cntrl, the only table with a row; each name goes through Schema::Quoted before
    // it is joined into the SQL.
    for (const QString &t : expectedTables.mid(1))
        EXPECT_EQ(c.scalar("Select Count(*) From " + Schema::Quoted(t)).toInt(), 0);
}

TEST_F(DatabaseTest, ColumnRulesRefuseWhatTheOriginalEngineRefused)
{
    // Each case binds one value into one column and counts as accepted when exec throws no
    // AppError.
    SqlConnection &c = createDatabase().Db();
    struct Case { const char *sql; QVariant value; bool accepted; };
    // Empty text is refused in some columns (Club.Code, BCFMast.Ref and Age, Cntrl.Vrsn) but taken
    // by Master.GMTitle, while Null passes. A four-letter code passes and five letters fail. The
    // 19-character surname passes although its UTF-8 form is longer. Grade takes 32767 but not
    // 32768 or -32769. MasterId refuses 2147483648. Dates must be year-month-day. Withdrawn takes
    // true but not 2. Number columns take "150" but refuse "abc" and "x".
    const Case cases[] = {
        {"INSERT INTO Club (Code) VALUES (?)", QString(""), false},
        {"INSERT INTO Club (Code) VALUES (?)", QVariant(), true},
        {"INSERT INTO Club (Code) VALUES (?)", QString("ABCDE"), false},
        {"INSERT INTO Club (Code) VALUES (?)", QString("ABCD"), true},
        {"INSERT INTO BCFMast (Ref) VALUES (?)", QString(""), false},
        {"INSERT INTO BCFMast (Age) VALUES (?)", QString(""), false},
        {"INSERT INTO BCFMast (Age) VALUES (?)", QVariant(), true},
        {"INSERT INTO Cntrl (Vrsn) VALUES (?)", QString(""), false},
        {"INSERT INTO Master (GMTitle) VALUES (?)", QString("GMX"), false},
        {"INSERT INTO Master (GMTitle) VALUES (?)", QString(""), true},
        {"INSERT INTO Master (Surname) VALUES (?)", QString::fromUtf8("Ødegård-Ødegård-Øde"), true},
        {"INSERT INTO Master (Grade) VALUES (?)", 32767, true},
        {"INSERT INTO Master (Grade) VALUES (?)", 32768, false},
        {"INSERT INTO Master (Grade) VALUES (?)", -32769, false},
        {"INSERT INTO Master (Grade) VALUES (?)", QString("abc"), false},
        {"INSERT INTO Master (Grade) VALUES (?)", QString("150"), true},
        {"INSERT INTO Master (MasterId) VALUES (?)", qint64(2147483648LL), false},
        {"INSERT INTO Master (MasterId) VALUES (?)", 2147483647, true},
        {"INSERT INTO Master (DOB) VALUES (?)", QString("1990-08-31"), true},
        {"INSERT INTO Master (DOB) VALUES (?)", QString("31/08/1990"), false},
        {"INSERT INTO Player (Withdrawn) VALUES (?)", true, true},
        {"INSERT INTO Player (Withdrawn) VALUES (?)", 2, false},
        {"INSERT INTO Player (Score) VALUES (?)", 2.5, true},
        {"INSERT INTO Player (Score) VALUES (?)", QString("x"), false},
    };
    for (const Case &k : cases) {
        bool accepted = true;
        try {
            c.exec(k.sql, {k.value});
        } catch (const AppError &) {
            accepted = false;
        }
        EXPECT_EQ(accepted, k.accepted) << k.sql << " " << k.value.toString().toStdString();
    }
    // No index is unique.
    c.exec("INSERT INTO Master (MasterId) VALUES (5)");
    c.exec("INSERT INTO Master (MasterId) VALUES (5)");
    EXPECT_EQ(c.scalar("Select Count(*) From Master Where MasterId = 5").toInt(), 2);
    // Text compares without regard to case.
    c.exec("INSERT INTO Club (Code, Club) VALUES ('X', 'Dunmore')");
    // "DUNMORE" bound against the stored "Dunmore" still finds the row.
    EXPECT_EQ(c.scalar("Select Code From Club Where Club = ?", {"DUNMORE"}).toString(), "X");
}

TEST_F(DatabaseTest, ExistsAnswersWithoutTouchingTheDisk)
{
    // Listings taken before and after each Exists call show that it neither creates the file nor
    // leaves anything beside it.
    cDatabase db;
    QDir().mkpath(dataDir());
    const auto before = listing(dataDir());
    EXPECT_FALSE(db.Exists());   // missing
    EXPECT_EQ(listing(dataDir()), before);

    // An empty file and a plain text file both fail Exists, and their bytes must come back
    // unchanged.
    for (const QByteArray &content : {QByteArray(), QByteArray("this is not a database at all, just text")}) {
        writeFile(db.DataDb(), content);
        const auto withFile = listing(dataDir());
        EXPECT_FALSE(db.Exists());
        EXPECT_EQ(listing(dataDir()), withFile);
        EXPECT_EQ(readFile(db.DataDb()), content);
        QFile::remove(db.DataDb());
    }

    // A SQLite file that isn't ours.
    {
        // A real SQLite file with the wrong tables. The scope closes it before Exists runs, and
        // OpenDb must throw on it too.
        SqlConnection other;
        other.createNew(db.DataDb());
        other.exec("CREATE TABLE t (a)");
    }
    EXPECT_FALSE(db.Exists());
    EXPECT_THROW(db.OpenDb(), AppError);
    QFile::remove(db.DataDb());

    // Closing the fixture's connection lets a second cDatabase look at the same file. Exists must
    // answer without opening the connection; only OpenDb opens it.
    createDatabase();
    m_database->Db().close();
    cDatabase again;
    EXPECT_TRUE(again.Exists());
    EXPECT_FALSE(again.Db().isOpen());
    again.OpenDb();
    EXPECT_TRUE(again.Db().isOpen());
}

TEST_F(DatabaseTest, CreateNeverOverwritesAFile)
{
    // After the refused Create the folder must still hold that one file, so nothing is left beside
    // it.
    cDatabase db;
    writeFile(db.DataDb(), "precious");
    EXPECT_THROW(db.Create(), AppError);
    EXPECT_EQ(readFile(db.DataDb()), "precious");
    EXPECT_EQ(listing(dataDir()).size(), 1);
}

TEST_F(DatabaseTest, CreateInAMissingParentFailsAndLeavesNothing)
{
    // DataDir lies two levels below a folder that does not exist, and Create must throw rather
    // than make the missing folders. Even the first level "no" must not appear.
    UserSettings::Save("Configuration", "DataDir", home() + "no/such/folder");
    cDatabase db;
    EXPECT_THROW(db.Create(), AppError);
    EXPECT_FALSE(QFileInfo::exists(home() + "no"));
}

TEST_F(DatabaseTest, IdsAreTheHighestPlusOne)
{
    cDatabase &db = createDatabase();
    // A new database gives "1" for both ids, returned as text.
    EXPECT_EQ(db.NextMasterId(), "1");
    EXPECT_EQ(db.NextTournamentId(), "1");
    // Gaps do not matter: after 1, 2 and 7 the next id is 8, the highest plus one.
    for (int id : {1, 2, 7})
        db.Db().exec("INSERT INTO Master (MasterId) VALUES (?)", {id});
    EXPECT_EQ(db.NextMasterId(), "8");
    db.Db().exec("INSERT INTO Garvick (TId) VALUES (41)");
    EXPECT_EQ(db.NextTournamentId(), "42");
    // Entries and pairing rows left naming a person or tournament that is no
    // longer there (taken over from the earlier product) never pass to a new one.
    db.Db().exec("INSERT INTO Player (MasterId, TId, PId) VALUES (12, 45, 1)");
    EXPECT_EQ(db.NextMasterId(), "13");
    EXPECT_EQ(db.NextTournamentId(), "46");
    // Result rows count for tournaments as well, so TId 60 makes the next one 61.
    db.Db().exec("INSERT INTO Result (TId, \"Round\", Board) VALUES (60, 1, 1)");
    EXPECT_EQ(db.NextTournamentId(), "61");

    // Each check turns false once BCFMast or Club holds a single row.
    EXPECT_TRUE(db.BCFMasterIsEmpty());
    EXPECT_TRUE(db.BCFClubIsEmpty());
    db.Db().exec("INSERT INTO BCFMast (Ref) VALUES ('123456A')");
    db.Db().exec("INSERT INTO Club (Code) VALUES ('ABCD')");
    EXPECT_FALSE(db.BCFMasterIsEmpty());
    EXPECT_FALSE(db.BCFClubIsEmpty());
}

TEST_F(DatabaseTest, TransactionsRollBackUnlessCommitted)
{
    SqlConnection &c = createDatabase().Db();
    {
        // The inner Transaction ends without commit, yet the outer commit still keeps 'A'. The
        // count of 1 shows that only 'B' was rolled back.
        Transaction outer(c);
        c.exec("INSERT INTO Club (Code) VALUES ('A')");
        {
            Transaction inner(c);
            c.exec("INSERT INTO Club (Code) VALUES ('B')");
        }
        outer.commit();
    }
    EXPECT_EQ(c.scalar("Select Count(*) From Club").toInt(), 1);
    try {
        Transaction t(c);
        c.exec("INSERT INTO Club (Code) VALUES ('C')");
        // The empty code throws before commit. Unwinding destroys t uncommitted, which also takes
        // back 'C', so the count stays 1.
        c.exec("INSERT INTO Club (Code) VALUES ('')");
        t.commit();
    } catch (const AppError &) {
    }
    EXPECT_EQ(c.scalar("Select Count(*) From Club").toInt(), 1);
}

TEST_F(DatabaseTest, NullIsAnEmptyVariantAndTextStaysText)
{
    SqlConnection &c = createDatabase().Db();
    // A null QString is stored as empty text, while an invalid QVariant is stored as Null; the two
    // read back differently.
    c.exec("INSERT INTO Master (MasterId, Surname, Forename) VALUES (1, ?, ?)", {QString(), QVariant()});
    RecordSet rs = c.query("Select Surname, Forename From Master");
    EXPECT_FALSE(rs.isNull("Surname"));
    EXPECT_EQ(rs.text("Surname"), "");
    EXPECT_TRUE(rs.isNull("Forename"));
}
