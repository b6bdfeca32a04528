/*
 * Drives cDatabase::CreateAndCopy, which builds a new database file from a folder of dBase tables.
 * Given an empty folder name, it builds instead from club.txt in the program folder. SetUp
 * installs a RecordingProgress, points the program folder at a test path, makes a fresh cDatabase
 * as gDatabase and writes a source folder of five tables. Each table's rows are chosen to hit one
 * of the copy rules. The tests compare stored rows as pipe-joined text and check progress
 * messages, totals and updates. They also check that a failure or an existing file leaves no
 * database file, no building leftovers and no progress open.
 */
#include "TestEnv.h"

#include "EarlierProductFixture.h"
#include "RecordingProgress.h"
#include "StoredRows.h"
#include "data/Globals.h"
#include "data/LeftoverFiles.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"

#include <QFile>

#include <functional>

namespace {

QString s(const char *text) { return QString::fromUtf8(text); }

}

class ImportTest : public TestEnv
{
protected:
    // The recorder and program folder are in place before the cDatabase is made. gDatabase is set
    // to it so code that goes through the global works on this one.
    void SetUp() override
    {
        TestEnv::SetUp();
        installProgress(&m_progress);
        AppInfo::setProgramDir(path("program"));
        m_database = std::make_unique<cDatabase>();
        gDatabase = m_database.get();
        writeSource();
    }
    // Takes the recorder and program folder back out, so later tests start without them.
    void TearDown() override
    {
        installProgress(nullptr);
        AppInfo::setProgramDir({});
        TestEnv::TearDown();
    }

    QString source() { return path("ostrevane"); }
    // Writes one table of the source folder, replacing what was there.
    void writeTable(const char *file, const QList<DbfField> &fields, const QList<QVariantList> &rows)
    {
        // Removed first so the table holds only the rows given here, whatever an earlier call
        // wrote.
        QFile::remove(source() + '/' + file);
        writeDbf(source() + '/' + file, fields, rows);
    }

    // Master has padded ids and names, a Null id, the id "X12", a high id 230 and a repeated id 5.
    // Garvick has years 1901 and 1969 and a row without T_ID. Players has rows with no MASTER_ID,
    // with "abc" and without P_ID. Result has a row without BOARD.
    void writeSource()
    {
        const auto m = masterFields();
        writeTable("MASTER.DBF", m,
                   {rowOf(m, {{"MASTER_ID", s("5")}, {"SURNAME", s(" SMITH ")}, {"FORENAME", s("John")},
                              {"ADDRESS4", s("LONDON")}, {"GENDER", s("M")}, {"DOB", QDate(1955, 4, 12)}, {"AGE", 68},
                              {"GRADE", 150}, {"GLETT", s("A")}, {"RGRADE", 0}, {"RLETT", s("B")}, {"ELO", 0},
                              {"SPECIAL1", s("Y")}, {"CLUBCODE", s("ABBY")}}),
                    rowOf(m, {{"MASTER_ID", s(" 17 ")}, {"SURNAME", s("O'BRIEN")}, {"GLETT", s("C")}}),
                    rowOf(m, {{"MASTER_ID", QVariant()}, {"SURNAME", s("NO ID")}}),
                    rowOf(m, {{"MASTER_ID", s("X12")}, {"SURNAME", s("NOT AN ID")}}),
                    rowOf(m, {{"MASTER_ID", s("230")}, {"SURNAME", s("SMITH-JONES")}}),
                    rowOf(m, {{"MASTER_ID", s("5")}, {"SURNAME", s("MCDONALD")}})});
        const auto g = garvickFields();
        writeTable("GARVICK.DBF", g,
                   {rowOf(g, {{"T_ID", 1}, {"TITLE", s(" Spring Open ")}, {"T_DATE", QDate(1901, 3, 15)},
                              {"T_END", QDate(1969, 12, 31)}, {"T_TYPE", s("B")}, {"ROUNDS", 5}, {"CURR_ROUND", 3},
                              {"T_TEXT6", s("Last line")}, {"LOCKED", true}}),
                    rowOf(g, {{"T_ID", 2}, {"T_DATE", QDate(1970, 1, 1)}, {"T_END", QDate(1998, 6, 20)},
                              {"DEF_GRADE", 100}, {"LOCKED", false}}),
                    rowOf(g, {{"TITLE", s("No id")}})});
        const auto p = playerFields();
        writeTable("PLAYERS.DBF", p,
                   {rowOf(p, {{"MASTER_ID", s("5")}, {"T_ID", 1}, {"P_ID", 1}, {"PIN", 1}, {"SURNAME", s("SMITH")},
                              {"DOB", QDate(1960, 2, 29)}, {"GRADE", 0}, {"GLETT", s("A")}, {"SCORE", 2.5},
                              {"WITHDRAWN", true}, {"ACTIVE", true}}),
                    rowOf(p, {{"T_ID", 1}, {"P_ID", 2}, {"SURNAME", s("VISITOR")}}),
                    rowOf(p, {{"MASTER_ID", s("abc")}, {"T_ID", 1}, {"P_ID", 3}, {"SURNAME", s("GUEST")}}),
                    rowOf(p, {{"MASTER_ID", s("5")}, {"T_ID", 1}, {"SURNAME", s("NO PLAYER ID")}})});
        const auto r = resultFields();
        writeTable("RESULT.DBF", r,
                   {rowOf(r, {{"T_ID", 1}, {"ROUND", 1}, {"BOARD", 1}, {"WHITE", 1}, {"BLACK", 2}, {"RESULT", s("W")}}),
                    rowOf(r, {{"T_ID", 1}, {"ROUND", 1}, {"BOARD", 2}, {"WHITE", 3}, {"BLACK", 0}}),
                    rowOf(r, {{"T_ID", 1}, {"ROUND", 2}, {"WHITE", 1}, {"BLACK", 3}, {"RESULT", s("D")}})});
        writeTable("CLUB.DBF", clubListFields(), {{s("ABBY"), s("Abbeyfield"), s("NORF"), s("EAST")}});
    }

    SqlConnection &db() { return database().Db(); }
    // What is left of a database being built: the file and its journal.
    bool buildingLeft()
    {
        // LeftoverFiles::Of with Kind::Building lists what building Garvick.mdb could leave
        // behind; an empty list means nothing is left.
        return !LeftoverFiles::Of(dataDir() + "Garvick.mdb", LeftoverFiles::Kind::Building, true).isEmpty();
    }

    RecordingProgress m_progress;
};

TEST_F(ImportTest, TakesOverEveryTableByItsRules)
{
    // CreateAndCopy leaves the new file closed, so it is opened before reading.
    database().CreateAndCopy(source());
    EXPECT_TRUE(QFile::exists(database().DataDb()));
    EXPECT_FALSE(buildingLeft());
    EXPECT_FALSE(db().isOpen());
    database().OpenDb();

    // Ids that aren't numbers leave the row out; a grade of 0 takes its
    // letter with it; dates before 1970 stay as they were.
    const std::vector<std::string> master = {
        "5|SMITH|John|LONDON|M|1955-04-12|68|150|A|NULL||0|Y|ABBY",
        "17|O'BRIEN||||NULL|NULL|NULL||NULL||NULL||",
        "230|SMITH-JONES||||NULL|NULL|NULL||NULL||NULL||",
        "5|MCDONALD||||NULL|NULL|NULL||NULL||NULL||",
    };
    // Rows with a Null id or "X12" are gone, while the repeated 5 stays as its own row. " 17 " and
    // " SMITH " are trimmed. A zero RGRADE becomes Null and clears its letter B, while a zero ELO
    // stays 0.
    EXPECT_EQ(rowsOf(db(), "SELECT MasterId, Surname, Forename, Address4, Gender, DOB, Age, Grade, GLett, RGrade, "
                           "RLett, ELO, Special1, ClubCode FROM Master ORDER BY rowid"),
              master);
    // 230 is the highest id kept, so the next is 231; "X12" plays no part.
    EXPECT_EQ(database().NextMasterId(), "231");

    // Tournament years before 1970 were written with two digits.
    const std::vector<std::string> tournaments = {
        "1|Spring Open|2001-03-15|2069-12-31|B|5|3|NULL|Last line|1",
        "2||1970-01-01|1998-06-20||NULL|NULL|100||0",
    };
    // 1901 and 1969 come back as 2001 and 2069, while 1970 and 1998 stay. A blank title or type
    // becomes empty text, and blank numbers become Null. LOCKED true and false become 1 and 0. The
    // Garvick row without T_ID is left out.
    EXPECT_EQ(rowsOf(db(), "SELECT TId, Title, TDate, TEnd, TType, Rounds, CurrRound, DefGrade, TText6, Locked "
                           "FROM Garvick ORDER BY rowid"),
              tournaments);

    // Entrants without a usable master id are kept: the pairing rows name them.
    const std::vector<std::string> players = {
        "5|1|1|1|SMITH|1960-02-29|0|A|2.5|1|1",
        "NULL|1|2|NULL|VISITOR|NULL|NULL||NULL|NULL|NULL",
        "NULL|1|3|NULL|GUEST|NULL|NULL||NULL|NULL|NULL",
    };
    // The PLAYERS row without P_ID is left out and "abc" becomes Null. Unlike Master, a GRADE of 0
    // here stays 0 and keeps its letter A.
    EXPECT_EQ(rowsOf(db(), "SELECT MasterId, TId, PId, Pin, Surname, DOB, Grade, GLett, Score, Withdrawn, Active "
                           "FROM Player ORDER BY rowid"),
              players);
    // The row without BOARD is dropped, and a missing RESULT is stored as empty text.
    const std::vector<std::string> results = {"1|1|1|1|2|W", "1|1|2|3|0|"};
    EXPECT_EQ(rowsOf(db(), "SELECT TId, \"Round\", Board, White, Black, Result FROM Result ORDER BY rowid"), results);
    EXPECT_EQ(rowsOf(db(), "SELECT Code, Club, County, \"Union\" FROM Club"),
              std::vector<std::string>{"ABBY|Abbeyfield|NORF|EAST"});

    const QStringList messages = {
        "Copying the Master table from the Garvick DOS database",
        "Copying the Tournament table from the Garvick DOS database",
        "Copying the Player table from the Garvick DOS database",
        "Copying the Results table from the Garvick DOS database",
        "Copying the Club table from the Garvick DOS database",
    };
    EXPECT_EQ(m_progress.messages, messages);
    // Totals are the source row counts, dropped rows included: 6 Master, 3 Garvick, 4 Players, 3
    // Result and 1 Club.
    EXPECT_EQ(m_progress.totals, (QList<long>{6, 3, 4, 3, 1}));
    // Rows passed over count too.
    EXPECT_EQ(m_progress.updatesOfJob.value(0), (QList<long>{1, 2, 3, 4, 5, 6}));
    // Zero means every progress display opened for the copy was closed again.
    EXPECT_EQ(m_progress.open, 0);

    // The first start's upgrade re-cases the names taken over.
    database().CheckVersion();
    // CheckVersion re-cases surnames and Address4: "SMITH" to "Smith", "O'BRIEN" to "O'Brien",
    // "MCDONALD" to "Mcdonald". Player surnames are re-cased too.
    EXPECT_EQ(rowsOf(db(), "SELECT Surname || '/' || Address4 FROM Master ORDER BY rowid"),
              (std::vector<std::string>{"Smith/London", "O'Brien/", "Smith-Jones/", "Mcdonald/"}));
    EXPECT_EQ(rowsOf(db(), "SELECT Surname FROM Player ORDER BY rowid"),
              (std::vector<std::string>{"Smith", "Visitor", "Guest"}));
}

TEST_F(ImportTest, AnEmptySourceTableCopiesNothing)
{
    // An empty RESULT table still gets its message and a total of 0, and the other tables copy as
    // usual.
    writeTable("RESULT.DBF", resultFields(), {});
    database().CreateAndCopy(source());
    database().OpenDb();
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Result").toInt(), 0);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 3);
    ASSERT_EQ(m_progress.messages.size(), 5);
    EXPECT_EQ(m_progress.messages[3], "Copying the Results table from the Garvick DOS database");
    EXPECT_EQ(m_progress.totals[3], 0);
    EXPECT_EQ(m_progress.open, 0);
}

TEST_F(ImportTest, ANewEmptyDatabaseGetsOnlyTheBaseClubList)
{
    // The base list is a single CRLF line of four quoted fields.
    writeFile(path("program/club.txt"), "\"ABBY\",\"Abbeyfield\",\"NORF\",\"EAST\"\r\n");
    // A file with the ".new" name is not taken for a leftover of this build and must survive byte
    // for byte.
    writeFile(database().DataDb() + ".new", "the user's own");   // named as an earlier version named its build
    // An empty source name builds a database whose only rows come from club.txt, under a single
    // message.
    database().CreateAndCopy("");
    EXPECT_FALSE(buildingLeft());
    EXPECT_EQ(readFile(database().DataDb() + ".new"), "the user's own");
    database().OpenDb();
    EXPECT_EQ(rowsOf(db(), "SELECT Code, Club FROM Club"), std::vector<std::string>{"ABBY|Abbeyfield"});
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Master").toInt(), 0);
    EXPECT_EQ(m_progress.messages, QStringList{"Copying the Club table from a base copy"});
}

TEST_F(ImportTest, AFailedImportLeavesNoDatabaseBehind)
{
    // Each case rewrites the whole source and spoils one part. The AppError text must name what
    // went wrong: the table, the field or the row.
    const struct {
        const char *what;
        std::function<void()> spoil;
        const char *says;
    } cases[] = {
        {"a table missing", [this] { QFile::remove(source() + "/RESULT.DBF"); }, "Result"},
        {"the club table missing", [this] { QFile::remove(source() + "/CLUB.DBF"); }, "Club"},
        {"a field missing",
         [this] {
             QList<DbfField> fields = playerFields();
             fields.removeAt(12);   // GLETT
             writeTable("PLAYERS.DBF", fields, {});
         },
         "GLett"},
        {"a text too long for its column",
         [this] {
             const auto m = masterFields();
             // The second surname has 21 characters, and the message must point at row 2.
             writeTable("MASTER.DBF", m,
                          {rowOf(m, {{"MASTER_ID", s("1")}, {"SURNAME", s("OK")}}),
                           rowOf(m, {{"MASTER_ID", s("2")}, {"SURNAME", s("TWENTY-ONE CHARACTERS")}})});
         },
         "row 2"},
        {"a number field holding text",
         [this] {
             const auto r = resultFields();
             // "x1" in the number field WHITE must fail, naming WHITE.
             writeTable("RESULT.DBF", r, {rowOf(r, {{"T_ID", 1}, {"ROUND", 1}, {"BOARD", 1}, {"WHITE", s("x1")}})});
         },
         "WHITE"},
        {"an id out of range",
         [this] {
             const auto m = masterFields();
             // "9E12" is beyond the id column's range, and the message must name MASTER_ID.
             writeTable("MASTER.DBF", m, {rowOf(m, {{"MASTER_ID", s("9E12")}})});
         },
         "MASTER_ID"},
    };
    for (const auto &c : cases) {
        writeSource();
        c.spoil();
        // Cleared after spoiling, so the checks see only this attempt's progress.
        m_progress.clear();
        try {
            database().CreateAndCopy(source());
            ADD_FAILURE() << c.what << ": imported";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.description().contains(c.says)) << c.what << ": " << e.description().toStdString();
        }
        // After every failure the file, its building leftovers and Exists all show nothing, so
        // each case starts from the same empty folder.
        EXPECT_FALSE(QFile::exists(database().DataDb())) << c.what;
        EXPECT_FALSE(buildingLeft()) << c.what;
        EXPECT_FALSE(database().Exists()) << c.what;
        EXPECT_EQ(m_progress.open, 0) << c.what << ": progress left showing";
    }

    // A new empty database without its base club list is no database either.
    EXPECT_THROW(database().CreateAndCopy(""), AppError);
    EXPECT_FALSE(QFile::exists(database().DataDb()));
    EXPECT_FALSE(buildingLeft());
}

TEST_F(ImportTest, NeverReplacesAFileAtTheDatabasePath)
{
    // The file is kept and not one progress message appears, so the existing file is refused
    // before any copying starts.
    writeFile(database().DataDb(), "somebody's file");
    EXPECT_THROW(database().CreateAndCopy(source()), AppError);
    EXPECT_EQ(readFile(database().DataDb()), "somebody's file");
    EXPECT_FALSE(buildingLeft());
    EXPECT_TRUE(m_progress.messages.isEmpty());
}
