/*
 * Checks DbfTable, the reader of dBase tables. Each case writes a table with the fixture's
 * writeDbf, sometimes giving a code page, then opens it by folder and table name and walks it with
 * next() and value(). The cases cover typed values and blanks read as Null, deleted rows skipped
 * while row numbers still count them, finding the file whatever its case, decoding by the file's
 * code page, and an AppError numbered DbaseFile for missing, damaged or foreign files and for bad
 * values.
 */
#include "TestEnv.h"

#include "DbfFixture.h"
#include "platform/AppError.h"
#include "platform/DbfTable.h"

#include <QFile>

namespace {

// Five fields, one of each type the reader converts, with widths 20, 4, 6, 8 and 1; every row in
// these tests gives its values in this order.
const QList<DbfField> Fields = {
    {"NAME", FTString, 20}, {"GRADE", FTInteger, 4}, {"SCORE", FTDouble, 6, 1}, {"DOB", FTDate, 8}, {"PAID", FTLogical, 1}};

// Every live row as its values, read by field name in another case.
QList<QVariantList> readAll(DbfTable &t)
{
    QList<QVariantList> rows;
    // Each name is spelled in a different case from the field list, so every read also checks that
    // value() finds a field whatever its case.
    while (t.next())
        rows << QVariantList{t.value("name"), t.value("Grade"), t.value("SCORE"), t.value("dob"), t.value("Paid")};
    return rows;
}

}

class DbfTableTest : public TestEnv {};

TEST_F(DbfTableTest, ReadsLiveRowsWithTypedValuesAndBlanksAsNull)
{
    // The last argument marks the second row ("Gone") deleted. The third row is written with no
    // values, and the fourth with blanks that fill each width exactly: 4 for GRADE, 6 for SCORE, 8
    // for DOB and 1 for PAID.
    writeDbf(path("in/T.dbf"), Fields,
             {{QString("  Smith, John"), 150, 3.5, QDate(1961, 2, 28), true},
              {QString("Gone"), 1, 1.0, QDate(2000, 1, 1), false},
              {QVariant(), QVariant(), QVariant(), QVariant(), QVariant()},
              {QString(""), QString("    "), QString("      "), QString("        "), QString(" ")},
              {QString("O'Brien"), -7, -0.5, QDate(1899, 12, 31), false}},
             {1});
    // The table is named without its extension here and with it below; both open T.dbf.
    DbfTable t(path("in"), "T");
    // recordCount includes the deleted row: five written, five counted.
    EXPECT_EQ(t.recordCount(), 5);
    EXPECT_EQ(t.fieldCount(), 5);
    EXPECT_EQ(t.fieldName(3), "DOB");
    // An unknown name gives -1 here, while value() with an unknown name throws, as the last test
    // shows.
    EXPECT_EQ(t.fieldIndex("nope"), -1);

    const QList<QVariantList> rows = readAll(t);
    // Four rows: the five written, less the deleted one.
    ASSERT_EQ(rows.size(), 4);
    // Leading blanks of a character field are data; its padding is not.
    EXPECT_EQ(rows[0], (QVariantList{QString("  Smith, John"), 150, 3.5, QDate(1961, 2, 28), true}));
    // The integer field comes back as an Int and the numeric one as a Double, not as text.
    EXPECT_EQ(rows[0][1].typeId(), QMetaType::Int);
    EXPECT_EQ(rows[0][2].typeId(), QMetaType::Double);
    // The writer's "no value" and plain blanks both read as Null.
    for (int r : {1, 2})
        for (const QVariant &v : rows[r])
            EXPECT_TRUE(v.isNull()) << r;
    // The fifth row written keeps its negative numbers and a date before 1900.
    EXPECT_EQ(rows[3], (QVariantList{QString("O'Brien"), -7, -0.5, QDate(1899, 12, 31), false}));
    // Once the rows run out, next() stays false.
    EXPECT_FALSE(t.next());

    // Row numbers count the deleted row, so progress can follow the file.
    DbfTable again(path("in"), "T.dbf");
    ASSERT_TRUE(again.next());
    EXPECT_EQ(again.rowNumber(), 0);
    ASSERT_TRUE(again.next());
    // The second live row is file row 2, because row 1 is the deleted one.
    EXPECT_EQ(again.rowNumber(), 2);
}

TEST_F(DbfTableTest, FindsTheFileWhateverItsCase)
{
    writeDbf(path("in/PLAYERS.DBF"), Fields, {{QString("A")}});
    writeDbf(path("in/List.2001.dbf"), Fields, {{QString("B")}});
    writeDbf(path("in/Club"), Fields, {{QString("C")}});
    // "LIST.2001" finds List.2001.dbf, so ".2001" is not taken as the table's extension. "club"
    // finds a file that has no extension at all.
    const struct { const char *name; const char *file; } cases[] = {
        {"Players", "PLAYERS.DBF"}, {"players.dbf", "PLAYERS.DBF"}, {"Players.Dbf", "PLAYERS.DBF"},
        {"List.2001.dbf", "List.2001.dbf"}, {"LIST.2001", "List.2001.dbf"}, {"club", "Club"},
    };
    for (const auto &c : cases) {
        DbfTable t(path("in"), c.name);
        EXPECT_EQ(QFileInfo(t.path()).fileName(), c.file) << c.name;
    }
    // A missing table throws DbaseFile, and the message names the table asked for.
    try {
        DbfTable t(path("in"), "Master");
        FAIL() << "a missing table opened";
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrorNumber::DbaseFile);
        EXPECT_TRUE(e.description().contains("Master")) << e.description().toStdString();
    }
}

TEST_F(DbfTableTest, DecodesTextFromTheFilesCodePage)
{
    const QString name = QString::fromUtf8("Müller-Zoë £5 €");
    const QString dosName = QString::fromUtf8("Müller-Zoë £5");   // no euro in code page 850
    // codePage is what writeDbf records, encoding is how it writes the text, and expected is what
    // codePage() should then report.
    const struct { const char *codePage; const char *encoding; QString text; QString expected; } cases[] = {
        {"LDID/87", "windows-1252", name, "windows-1252"},
        {"LDID/2", "IBM850", dosName, "IBM850"},
        {"LDID/0", "windows-1252", name, "windows-1252"},   // none given
        {"UTF-8", "UTF-8", name, "UTF-8"},                  // from the ".cpg"
        {"1251", "windows-1251", QString::fromUtf8("Иванов"), "windows-1251"},
    };
    int i = 0;
    for (const auto &c : cases) {
        // Each case gets its own folder, so a code page written for one case is never seen by the
        // next.
        const QString folder = path(QString("cp%1").arg(i++));
        writeDbf(folder + "/t.dbf", {{"NAME", FTString, 30}}, {{c.text}}, {}, c.codePage, c.encoding);
        DbfTable t(folder, "t");
        EXPECT_EQ(t.codePage(), c.expected) << c.codePage;
        ASSERT_TRUE(t.next());
        EXPECT_EQ(t.value("NAME").toString(), c.text) << c.codePage;
    }
}

TEST_F(DbfTableTest, RefusesMissingDamagedAndForeignFilesClearly)
{
    writeDbf(path("good.dbf"), Fields, {{QString("A"), 1}, {QString("B"), 2}, {QString("C"), 3}});
    const QByteArray good = readFile(path("good.dbf"));
    // Returns a copy of the good file with bytes overwritten from offset at, keeping its length.
    auto patched = [&](int at, QByteArray bytes) { QByteArray b = good; b.replace(at, bytes.size(), bytes); return b; };
    // The header length is a little-endian 16-bit number at offsets 8 and 9.
    const int headerLength = uchar(good[8]) | (uchar(good[9]) << 8);
    // Gives n as two little-endian bytes: 289 becomes 0x21 then 0x01.
    auto le16 = [](int n) { const char bytes[] = {char(n & 0xFF), char(n >> 8)}; return QByteArray(bytes, 2); };

    const struct { const char *what; QByteArray content; const char *says; } cases[] = {
        {"empty file", QByteArray(), "too short"},
        {"text file", QByteArray("Code,Club,County,Union\r\nABBY,Abbeyfield,NORF,EAST\r\n"), "not a dBase file"},
        {"cut short in the rows", good.left(good.size() - 30), "cut short"},
        {"cut short in the header", good.left(100), "cut short"},
        {"rows counted beyond the end", patched(4, QByteArray("\x09\x00", 2)), "cut short"},
        {"record length off", patched(10, QByteArray("\x07\x00", 2)), "record length"},
        {"header length below one field", patched(8, QByteArray("\x21\x00", 2)), "header"},
        // A header that disagrees with itself or with the file would drop rows or shift every field.
        {"fewer rows counted than held", patched(4, QByteArray("\x02\x00", 2)), "file holds 3"},
        {"no rows counted", patched(4, QByteArray("\x00\x00", 2)), "file holds 3"},
        {"2^31 rows counted", patched(4, QByteArray("\x00\x00\x00\x80", 4)), "more than"},
        {"header a byte long", patched(8, le16(headerLength + 1)), "does not match its 5 field descriptors"},
        {"header a byte short", patched(8, le16(headerLength - 1)), "does not match its 5 field descriptors"},
        {"header a field short", patched(8, le16(headerLength - 32)), "does not match"},
    };
    for (const auto &c : cases) {
        writeFile(path("bad/x.dbf"), c.content);
        try {
            DbfTable t(path("bad"), "x");
            // Every row and value is read, so damage found only while reading rows still raises.
            while (t.next())
                t.value(0);
            ADD_FAILURE() << c.what << " was read";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), ErrorNumber::DbaseFile) << c.what;
            EXPECT_TRUE(e.description().contains(c.says)) << c.what << ": " << e.description().toStdString();
        }
    }
}

TEST_F(DbfTableTest, BadValuesAndMissingFieldsNameWhatIsWrong)
{
    // GRADE holds "12x", DOB holds 31 February, and PAID holds "X"; each should fail when it is
    // read.
    writeDbf(path("t.dbf"), Fields, {{QString("A"), QString("12x"), 1.0, QString("20240231"), QString("X")}});
    DbfTable t(home(), "t");
    ASSERT_TRUE(t.next());
    for (const char *field : {"GRADE", "DOB", "PAID"}) {
        try {
            t.value(field);
            ADD_FAILURE() << field << " read";
        } catch (const AppError &e) {
            EXPECT_TRUE(e.description().contains(field)) << e.description().toStdString();
            // The message counts rows from 1, while rowNumber() counts from 0.
            EXPECT_TRUE(e.description().contains("row 1")) << e.description().toStdString();
        }
    }
    try {
        // Unlike fieldIndex, value() throws for an unknown field and names it.
        t.value("FIDECode");
        FAIL() << "a missing field read";
    } catch (const AppError &e) {
        EXPECT_TRUE(e.description().contains("FIDECode")) << e.description().toStdString();
    }
}
