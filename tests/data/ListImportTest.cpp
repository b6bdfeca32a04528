/*
 * Tests the loaders that fill the BCFMast grading list and the Club table in an existing database.
 * CopyBCFMastList and ReplaceBCFMastList read a dBase grading list, and CopyClubTable and
 * ReplaceClubTable read a club list. An empty folder name makes the club loaders read club.txt in
 * the program folder, which OutputClubTable writes. SetUp installs the progress recorder, creates
 * the database and points the program folder at a test path. The helpers read the list, the clubs
 * and BCFMast's entries in sqlite_master back as pipe-joined rows, so a failed load can be checked
 * against the state before it for rows, indexes and cache size.
 */
#include "TestEnv.h"

#include "DbfFixture.h"
#include "RecordingProgress.h"
#include "StoredRows.h"
#include "common/Progress.h"
#include "platform/AppError.h"
#include "platform/AppInfo.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <string>
#include <vector>

namespace {

// One grading-list row: the given values, the rest of the 20 fields Null.
QVariantList entry(QVariantList values)
{
    // Pads to 20 fields, one per column of the grading list, so each test names only its leading
    // values.
    while (values.size() < 20)
        values << QVariant();
    return values;
}

// In the same order as entry's fields, so a stored row lines up with the values written.
const QStringList BCFMastColumns = {"Ref", "Name", "Sex", "Age", "DOB", "Grade", "Cat", "RGrade", "RCat", "Grade1",
                                    "Cat1", "RGrade1", "RCat1", "Club1", "Club2", "Club3", "Club4", "Club5",
                                    "Club6", "FIDECode"};

}

class ListImportTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        installProgress(&m_progress);
        createDatabase();
        AppInfo::setProgramDir(path("program"));
    }
    void TearDown() override
    {
        installProgress(nullptr);
        AppInfo::setProgramDir({});
        TestEnv::TearDown();
    }
    SqlConnection &db() { return database().Db(); }
    std::vector<std::string> gradingList()
    {
        // Ordered by Ref, so the result does not depend on the order rows went in.
        return rowsOf(db(), "SELECT " + BCFMastColumns.join(',') + " FROM BCFMast ORDER BY Ref");
    }
    std::vector<std::string> clubs() { return rowsOf(db(), "SELECT Code, Club, County, \"Union\" FROM Club ORDER BY rowid"); }
    // The list's table and indexes as the file defines them.
    std::vector<std::string> listSchema()
    {
        // Includes each CREATE statement, so an index remade with a different definition shows as
        // a change.
        return rowsOf(db(), "SELECT type, name, sql FROM sqlite_master WHERE tbl_name='BCFMast' ORDER BY type, name");
    }

    RecordingProgress m_progress;
};

TEST_F(ListImportTest, GradingListTakesUsableRowsWithTheirRules)
{
    // The last argument lists the rows written as deleted, here the third, "D999".
    writeDbf(path("fed/PLAYERS.DBF"), gradingListFields(),
             {entry({QString("A1234"), QString(" Smith, John "), QString("M"), QString("34"), QDate(1990, 5, 1), 150,
                     QString("A"), 0, QString("B"), 140, QVariant(), QVariant(), QString("C"), QString("ABBY"),
                     QVariant(), QString("DUNM"), QVariant(), QVariant(), QVariant(), 4101234}),
              entry({QString("12345"), QString("All digits")}),
              entry({QString("D999"), QString("Deleted")}),
              entry({QVariant(), QString("No reference")}),
              entry({QString("12345AB")}),
              entry({QString("0")}),
              entry({QString("B77"), QString::fromUtf8("\tMüller, Zoë "), QString("F"), QString(" 9 "), QVariant(), 120,
                     QString::fromUtf8("é")})},
             {2});

    // The name given differs in case from the file written, and the load still finds it.
    database().CopyBCFMastList(path("fed"), "Players.dbf");

    const std::vector<std::string> expected = {
        // Blank name, sex and clubs are empty texts; blank age, birth date and FIDE code are Null.
        "12345AB|||NULL|NULL|NULL||NULL||NULL||NULL||||||||NULL",
        // A grade of 0 takes its letter with it; a grade without a letter keeps an empty one.
        "A1234|Smith, John|M|34|1990-05-01|150|A|NULL||140||NULL||ABBY||DUNM||||4101234",
        // Text beyond ASCII is decoded from the file's code page, and trimmed the same way.
        "B77|Müller, Zoë|F|9|NULL|120|é|NULL||NULL||NULL||||||||NULL",
    };
    // Ordered by Ref, only three rows remain. The all-digit references "12345" and "0", the Null
    // reference and the deleted row are left out. Padding and the leading tab are trimmed, and " 9
    // " becomes 9.
    EXPECT_EQ(gradingList(), expected);
    // Blanks went in as Null, not as texts the columns would refuse; texts as texts.
    EXPECT_EQ(db().scalar("SELECT typeof(Age) FROM BCFMast WHERE Ref='12345AB'").toString(), "null");
    EXPECT_EQ(db().scalar("SELECT typeof(Age) || typeof(Name) || typeof(Club1) FROM BCFMast WHERE Ref='B77'").toString(),
              "texttexttext");

    EXPECT_EQ(m_progress.messages, QStringList{"Copying the BCF Master List"});
    // The total counts all seven rows read, the four left out included, and the last update
    // reaches it.
    EXPECT_EQ(m_progress.totals, QList<long>{7});
    EXPECT_EQ(m_progress.updates.last(), 7);
    EXPECT_EQ(m_progress.open, 0);
}

TEST_F(ListImportTest, DeletedRowsAreNotImportedAndAnEmptyFileCopiesNothing)
{
    writeDbf(path("fed/Players.dbf"), gradingListFields(),
             {entry({QString("A1")}), entry({QString("B2")}), entry({QString("C3")})}, {1});
    database().CopyBCFMastList(path("fed"), "PLAYERS");
    EXPECT_EQ(db().scalar("SELECT group_concat(Ref) FROM BCFMast").toString(), "A1,C3");
    // Updates still reach 3, counting the deleted row.
    EXPECT_EQ(m_progress.updates.last(), 3);

    // The only row is deleted and the club file is empty. Neither Copy loader throws, and BCFMast
    // keeps its two rows.
    writeDbf(path("empty/Players.dbf"), gradingListFields(), {entry({QString("GONE")})}, {0});
    writeDbf(path("empty/Club.dbf"), clubListFields(), {});
    database().CopyBCFMastList(path("empty"), "Players");
    database().CopyClubTable(path("empty"), "Club");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM BCFMast").toInt(), 2);
    EXPECT_TRUE(clubs().empty());
    // One message per load, the empty loads included.
    EXPECT_EQ(m_progress.messages.size(), 3);
    EXPECT_EQ(m_progress.open, 0);
}

TEST_F(ListImportTest, AFailedLoadLeavesTheStoredListAsItWas)
{
    writeDbf(path("old/Players.dbf"), gradingListFields(), {entry({QString("OLD1")}), entry({QString("OLD2")})});
    database().ReplaceBCFMastList(path("old"), "Players.dbf");
    writeDbf(path("old/Club.dbf"), clubListFields(), {{QString("OLDC"), QString("Old club")}});
    database().ReplaceClubTable(path("old"), "Club.dbf");
    // An index of someone else's beside the list's own; and one that the
    // new rows break only when it is made again after them.
    db().exec("CREATE INDEX ByName ON BCFMast (Name, Ref)");
    db().exec("CREATE UNIQUE INDEX OneRef ON BCFMast (Ref)");
    const std::vector<std::string> listBefore = gradingList(), clubsBefore = clubs(), schemaBefore = listSchema();
    ASSERT_EQ(listBefore.size(), 2);
    ASSERT_EQ(schemaBefore.size(), 5);   // the table, its two own indexes and the two above
    // Recorded so each failed load below can be shown to leave the cache size as it was.
    const QVariant cacheBefore = db().scalar("PRAGMA cache_size");

    QList<QVariantList> good;
    for (int i = 0; i < 50; ++i)
        good << entry({QString("N%1").arg(i)});
    QList<QVariantList> tooLong = good;
    tooLong[40][1] = QString("A name longer than its column");   // refused by the table, after 40 rows went in

    writeDbf(path("bad/cut.dbf"), gradingListFields(), good);
    const QByteArray whole = readFile(path("bad/cut.dbf"));
    // Cut short by 100 bytes, so the file ends before the rows its header counts.
    writeFile(path("bad/cut.dbf"), whole.left(whole.size() - 100));
    writeDbf(path("bad/long.dbf"), gradingListFields(), tooLong);
    QList<DbfField> noFide = gradingListFields();
    // Drops the last field, FIDECode.
    noFide.removeLast();
    writeDbf(path("bad/nofide.dbf"), noFide, good);
    // The sixth field is Grade, and "1x" is not a number.
    writeDbf(path("bad/grade.dbf"), gradingListFields(), {entry({QString("X1"), QVariant(), QVariant(), QVariant(), QVariant(), QString("1x")})});
    QList<QVariantList> twice = good;
    // Row 45 repeats "N3", which only the unique OneRef index refuses.
    twice[45][0] = QString("N3");
    writeDbf(path("bad/twice.dbf"), gradingListFields(), twice);

    // missing.dbf is never written. For every file the load must throw and leave the list, the
    // schema text and the cache size as before, with no progress open.
    for (const char *file : {"cut.dbf", "long.dbf", "nofide.dbf", "grade.dbf", "twice.dbf", "missing.dbf"}) {
        m_progress.clear();
        EXPECT_THROW(database().ReplaceBCFMastList(path("bad"), file), AppError) << file;
        EXPECT_EQ(gradingList(), listBefore) << file;
        EXPECT_EQ(listSchema(), schemaBefore) << file << ": the indexes are not as they were";
        EXPECT_EQ(db().scalar("PRAGMA cache_size"), cacheBefore) << file;
        EXPECT_EQ(m_progress.open, 0) << file << ": progress left showing";
    }
    QList<DbfField> wideCounty = clubListFields();
    // A county field widened to 10 lets "TOOLONG" out of the file; the Club table then refuses it
    // after "GOOD". The old clubs must remain.
    wideCounty[2].width = 10;
    writeDbf(path("bad/Club.dbf"), wideCounty, {{QString("GOOD"), QString("Fine")}, {QString("LONG"), QString("x"), QString("TOOLONG")}});
    EXPECT_THROW(database().ReplaceClubTable(path("bad"), "Club.dbf"), AppError);
    EXPECT_EQ(clubs(), clubsBefore);
}

// The indexes are set aside while the rows go in: afterwards every one of
// them is back and the reference lookup runs through the list's own.
TEST_F(ListImportTest, AfterALoadTheIndexesAreBackAndTheLookupUsesThem)
{
    // A user index beside the list's own, which must also be there after the load.
    db().exec("CREATE INDEX ByName ON BCFMast (Name)");
    const std::vector<std::string> schemaBefore = listSchema();
    const QVariant cacheBefore = db().scalar("PRAGMA cache_size");
    writeDbf(path("fed/Players.dbf"), gradingListFields(),
             {entry({QString("B200"), QString("Brown, Ann")}), entry({QString("A100"), QString("Adams, Bo")})});

    database().ReplaceBCFMastList(path("fed"), "Players.dbf");

    EXPECT_EQ(listSchema(), schemaBefore);
    EXPECT_EQ(db().scalar("PRAGMA cache_size"), cacheBefore);
    // The lower-case "a100" still runs through BCFMastIndex and finds "A100".
    const std::vector<std::string> plan = rowsOf(db(), "EXPLAIN QUERY PLAN SELECT * FROM BCFMast WHERE Ref = 'a100'");
    ASSERT_EQ(plan.size(), 1);
    EXPECT_NE(plan[0].find("USING INDEX BCFMastIndex"), std::string::npos) << plan[0];
    EXPECT_EQ(db().scalar("SELECT Name FROM BCFMast INDEXED BY BCFMastIndex WHERE Ref = 'a100'").toString(), "Adams, Bo");
    EXPECT_EQ(db().scalar("SELECT Ref FROM BCFMast INDEXED BY ByName WHERE Name = 'Brown, Ann'").toString(), "B200");
    // After the indexes are rebuilt, SQLite finds them consistent with the rows.
    EXPECT_EQ(rowsOf(db(), "PRAGMA integrity_check"), std::vector<std::string>{"ok"});

    // Without a transaction around it, an index dropped for a load would be
    // lost with a failure: that is refused.
    EXPECT_THROW(BulkLoad(db(), "BCFMast"), AppError);
    EXPECT_EQ(listSchema(), schemaBefore);
}

// A list file that yields nothing is refused, not taken as an empty list.
TEST_F(ListImportTest, AListFileWithNothingUsableIsRefusedAndTheStoredListKept)
{
    writeDbf(path("old/Players.dbf"), gradingListFields(), {entry({QString("OLD1")})});
    writeDbf(path("old/Club.dbf"), clubListFields(), {{QString("OLDC"), QString("Old club")}});
    database().ReplaceBCFMastList(path("old"), "Players.dbf");
    database().ReplaceClubTable(path("old"), "Club.dbf");
    const std::vector<std::string> listBefore = gradingList(), clubsBefore = clubs();

    // The first file has no rows. The second has both rows deleted. The third has only an
    // all-digit reference and a Null one. None yields a usable row.
    writeDbf(path("bad/none.dbf"), gradingListFields(), {});
    writeDbf(path("bad/deleted.dbf"), gradingListFields(), {entry({QString("A1")}), entry({QString("B2")})}, {0, 1});
    writeDbf(path("bad/digits.dbf"), gradingListFields(), {entry({QString("12345")}), entry({QVariant(), QString("No ref")})});
    for (const char *file : {"none.dbf", "deleted.dbf", "digits.dbf"}) {
        m_progress.clear();
        try {
            database().ReplaceBCFMastList(path("bad"), file);
            ADD_FAILURE() << file << " replaced the list";
        } catch (const AppError &e) {
            // The message names the file and says the stored list was kept.
            EXPECT_TRUE(e.description().contains(file)) << e.description().toStdString();
            EXPECT_TRUE(e.description().contains("kept")) << e.description().toStdString();
        }
        EXPECT_EQ(gradingList(), listBefore) << file;
        EXPECT_EQ(m_progress.open, 0) << file;
    }

    // An empty club file and one whose only row is deleted are refused the same way.
    writeDbf(path("bad/noclubs.dbf"), clubListFields(), {});
    writeDbf(path("bad/goneclubs.dbf"), clubListFields(), {{QString("GONE"), QString("Gone")}}, {0});
    for (const char *file : {"noclubs.dbf", "goneclubs.dbf"}) {
        EXPECT_THROW(database().ReplaceClubTable(path("bad"), file), AppError) << file;
        EXPECT_EQ(clubs(), clubsBefore) << file;
    }
}

TEST_F(ListImportTest, ClubListFromADbaseFile)
{
    // The second row is deleted. The row without a code is still stored, with a Null code, unlike
    // a grading-list row without a reference.
    writeDbf(path("fed/CLUB.DBF"), clubListFields(),
             {{QString("ABBY"), QString(" Abbeyfield, \"The\" "), QString("NORF"), QString("EAST")},
              {QString("GONE"), QString("Deleted")},
              {QString("BRKW"), QString("Brookwood"), QVariant(), QVariant()},
              {QVariant(), QString("No code")}},
             {1});
    database().CopyClubTable(path("fed"), "Club.dbf");
    const std::vector<std::string> expected = {"ABBY|Abbeyfield, \"The\"|NORF|EAST", "BRKW|Brookwood||",
                                               "NULL|No code||"};
    EXPECT_EQ(clubs(), expected);
    EXPECT_EQ(m_progress.messages, QStringList{"Copying the Club table from the Garvick DOS database"});
    // The total is four rows, counting the deleted one, and three updates are made.
    EXPECT_EQ(m_progress.totals, QList<long>{4});
    EXPECT_EQ(m_progress.updates, (QList<long>{1, 2, 3}));
}

TEST_F(ListImportTest, BaseCopyIsReadFieldByFieldWithQuotesAndCommas)
{
    // Quoted fields may hold commas and doubled quotes. Blanks inside quotes are kept, and
    // unquoted fields are trimmed. Lines may end in CRLF, LF or nothing, and the blank line is
    // skipped.
    writeFile(path("program/club.txt"),
              "\"ABBY\",\"Abbeyfield, Chess Club\",\"NORF\",\"EAST\"\r\n"
              "\"FRNH\",\"Fernhill \"\"Rooks\"\"\",\"\",\"WEST\"\r\n"
              "\"SPCE\",\"  Blanks kept  \",\"DEVN\",\"\"\n"
              "PLN, Unquoted ,ESSX,EAST\r\n"
              "\r\n"
              "\"LAST\",\"No line end\",\"X\",\"Y\"");
    // An empty folder reads program/club.txt, and the file name is not used.
    database().CopyClubTable("", "ignored");
    const std::vector<std::string> expected = {"ABBY|Abbeyfield, Chess Club|NORF|EAST", "FRNH|Fernhill \"Rooks\"||WEST",
                                               "SPCE|  Blanks kept  |DEVN|", "PLN|Unquoted|ESSX|EAST",
                                               "LAST|No line end|X|Y"};
    EXPECT_EQ(clubs(), expected);
    EXPECT_EQ(m_progress.messages, QStringList{"Copying the Club table from a base copy"});
    // The base copy's total is its size in bytes divided by 100, and no update may go past it.
    const long total = long(QFileInfo(path("program/club.txt")).size() / 100);
    EXPECT_EQ(m_progress.totals, QList<long>{total});
    ASSERT_FALSE(m_progress.updates.isEmpty());
    for (long v : m_progress.updates)
        EXPECT_LE(v, total);
    EXPECT_EQ(m_progress.open, 0);

    // A list kept in the Windows code page rather than UTF-8.
    writeFile(path("program/club.txt"), "\"CAFE\",\"Caf\xe9 Royal\",\"\",\"\"\r\n");
    database().ReplaceClubTable("", "");
    EXPECT_EQ(clubs(), std::vector<std::string>{"CAFE|Café Royal||"});
}

TEST_F(ListImportTest, ABrokenOrMissingBaseCopyStoresNothing)
{
    // A line with three fields or five fails. A quote inside a quoted field splits the line
    // wrongly, and a quote that never closes fails too. An empty code is refused by the column.
    // Each message must name the line or the cause.
    const struct { const char *content; const char *says; } cases[] = {
        {"\"ABBY\",\"Abbeyfield\",\"NORF\",\"EAST\"\r\n\"BRKW\",\"Brookwood\",\"SURR\"\r\n", "Line 2"},
        {"\"ABBY\",\"Abbeyfield\",\"NORF\",\"EAST\",\"EXTRA\"\r\n", "Line 1"},
        {"\"ABBY\",\"Abbeyfield\",\"NORF\",\"EAST\"\r\n\"BRKW\",\"Brookwood,\"SURR\",\"SOUTH\"\r\n", "Line 2"},
        {"\"ABBY\",\"Abbeyfield\",\"NORF\",\"EAST\"\r\n\"BRKW\",\"Brookwood,SURR,SOUTH\r\n", "never closed"},
        {"\"ABBY\",\"Abbeyfield\",\"NORF\",\"EAST\"\r\n\"\",\"No code\",\"\",\"\"\r\n", "Code"},   // the column refuses it
    };
    for (const auto &c : cases) {
        writeFile(path("program/club.txt"), c.content);
        try {
            database().CopyClubTable("", "");
            ADD_FAILURE() << c.content;
        } catch (const AppError &e) {
            EXPECT_TRUE(e.description().contains(c.says)) << e.description().toStdString();
        }
        // Club stays empty: a bad line anywhere stores none of the lines before it.
        EXPECT_TRUE(clubs().empty()) << c.content;
    }
    QFile::remove(path("program/club.txt"));
    m_progress.clear();
    try {
        database().CopyClubTable("", "");
        FAIL() << "a missing club.txt was read";
    } catch (const AppError &e) {
        // A missing club.txt raises FileNotFound before any progress message is shown.
        EXPECT_EQ(e.number(), ErrorNumber::FileNotFound);
        EXPECT_TRUE(e.description().contains("club.txt"));
    }
    EXPECT_TRUE(m_progress.messages.isEmpty());
}

TEST_F(ListImportTest, BaseCopyWrittenFromAClubFileReadsBackTheSame)
{
    writeDbf(path("fed/club.dbf"), clubListFields(),
             {{QString("ABBY"), QString(" Abbeyfield, \"The\" "), QString("NORF"), QString("EAST")},
              {QString("BRKW"), QString(QString::fromUtf8("Brøkwood")), QVariant(), QVariant()}});
    QDir().mkpath(path("program"));
    // An empty folder name writes no club.txt.
    database().OutputClubTable("");
    EXPECT_FALSE(QFile::exists(path("program/club.txt")));

    database().OutputClubTable(path("fed"));
    // Fields are trimmed and quoted, inner quotes doubled, Null written as an empty field, lines
    // ended by CRLF and text in UTF-8.
    EXPECT_EQ(readFile(path("program/club.txt")),
              QString::fromUtf8("\"ABBY\",\"Abbeyfield, \"\"The\"\"\",\"NORF\",\"EAST\"\r\n"
                                "\"BRKW\",\"Brøkwood\",\"\",\"\"\r\n").toUtf8());
    database().CopyClubTable("", "");
    const std::vector<std::string> expected = {"ABBY|Abbeyfield, \"The\"|NORF|EAST", "BRKW|Brøkwood||"};
    EXPECT_EQ(clubs(), expected);

    // A club without a code can't be written; the list that was there stays.
    writeDbf(path("fed/club.dbf"), clubListFields(), {{QString("NEW1"), QString("New")}, {QVariant(), QString("No code")}});
    // Refused, and the club.txt written before is left in place.
    EXPECT_THROW(database().OutputClubTable(path("fed")), AppError);
    EXPECT_TRUE(readFile(path("program/club.txt")).startsWith("\"ABBY\""));
}

// The list a new database starts with is in the base copy's own form: four
// quoted fields that fit their columns, no quote inside a field, every line
// ended by a carriage return and a line feed.
TEST_F(ListImportTest, TheShippedBaseCopyIsInTheBaseCopyForm)
{
    // The path of the shipped list comes from a build definition.
    const QString shipped = QStringLiteral(LORVATH_SHIPPED_CLUB_LIST);
    const QByteArray bytes = readFile(shipped);
    ASSERT_FALSE(bytes.isEmpty());
    EXPECT_TRUE(bytes.endsWith("\r\n"));
    // Splitting on LF leaves an empty piece after the final CRLF, which is dropped; each line
    // keeps its CR, which the pattern requires.
    QList<QByteArray> lines = bytes.split('\n');
    lines.removeLast();
    // Allows one to four characters for the code, up to 30 for the name, up to 4 and up to 6 for
    // the last two, with no quote inside any field.
    static const QRegularExpression form(
        QStringLiteral("^\"[^\"]{1,4}\",\"[^\"]{0,30}\",\"[^\"]{0,4}\",\"[^\"]{0,6}\"\r$"));
    for (const QByteArray &line : lines)
        EXPECT_TRUE(form.match(QString::fromUtf8(line)).hasMatch()) << line.toStdString();

    AppInfo::setProgramDir(QFileInfo(shipped).absolutePath());
    // Loading the shipped file must store one club for every line.
    database().CopyClubTable("", "");
    EXPECT_EQ(clubs().size(), size_t(lines.size()));
}
