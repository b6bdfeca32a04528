#include "FailingDisk.h"
#include "TestEnv.h"

#include "data/cControl.h"
#include "data/Globals.h"
#include "data/Schema.h"
#include "platform/AppError.h"

namespace {

// Everything in the file: each table's definition and every row with the
// storage class of each value, so that any change shows.
QString dump(SqlConnection &db)
{
    QString out;
    RecordSet schema = db.query("SELECT type, name, sql FROM sqlite_master ORDER BY name");
    for (; !schema.eof(); schema.moveNext())
        out += schema.text("type") + ' ' + schema.text("name") + ": " + schema.text("sql") + '\n';
    for (const QString &table : db.tables()) {
        RecordSet rs = db.query("SELECT * FROM \"" + table + "\" ORDER BY rowid");
        for (; !rs.eof(); rs.moveNext()) {
            out += table + ':';
            for (int i = 0; i < rs.fieldCount(); ++i) {
                const QVariant v = rs.value(i);
                out += v.isNull() ? QStringLiteral(" null") : " [" + v.toString() + ']';
            }
            out += '\n';
        }
    }
    return out;
}

void addMaster(SqlConnection &db, int id, const QVariant &surname, const QVariant &address4)
{
    db.insert("Master", {{"MasterId", id}, {"Surname", surname}, {"Address4", address4}});
}

void addPlayer(SqlConnection &db, int id, const QVariant &surname)
{
    db.insert("Player", {{"TId", 1}, {"PId", id}, {"Surname", surname}});
}

QStringList column(SqlConnection &db, const QString &sql)
{
    QStringList values;
    for (RecordSet rs = db.query(sql); !rs.eof(); rs.moveNext())
        values << (rs.value(0).isNull() ? QStringLiteral("(null)") : rs.value(0).toString());
    return values;
}

}

class UpgradeTest : public TestEnv
{
protected:
    // A new database at the given version, with names as the earlier
    // product's import leaves them: in capitals.
    cDatabase &databaseAt(const QString &version)
    {
        cDatabase &db = createDatabase();
        SqlConnection &c = db.Db();
        c.exec("UPDATE Cntrl SET Vrsn = ?", {version});
        addMaster(c, 1, "SMITH", "NEWTOWN");
        addMaster(c, 2, "O'BRIEN", "ST. ALBANS");
        addMaster(c, 3, "SMITH-JONES", "");
        addMaster(c, 4, "MCDONALD", "KING'S LYNN");
        addPlayer(c, 1, "SMITH-JONES");
        addPlayer(c, 2, "");
        return db;
    }
};

TEST_F(UpgradeTest, FirstVersionIsRecasedAndGainsSurnameCaseLast)
{
    cDatabase &db = databaseAt("1.00");
    SqlConnection &c = db.Db();
    db.CheckVersion();

    EXPECT_EQ(column(c, "SELECT Surname FROM Master ORDER BY MasterId"),
              (QStringList{"Smith", "O'Brien", "Smith-Jones", "Mcdonald"}));
    EXPECT_EQ(column(c, "SELECT Address4 FROM Master ORDER BY MasterId"),
              (QStringList{"Newtown", "St. Albans", "", "King'S Lynn"}));
    EXPECT_EQ(column(c, "SELECT Surname FROM Player ORDER BY PId"), (QStringList{"Smith-Jones", ""}));

    EXPECT_EQ(column(c, "SELECT Vrsn FROM Cntrl"), QStringList{"1.03"});
    EXPECT_EQ(column(c, "SELECT typeof(SurnameCase) || ':' || SurnameCase FROM Cntrl"), QStringList{"integer:0"});
    const QList<ColumnInfo> cols = c.columns("Cntrl");
    ASSERT_EQ(cols.size(), 10);
    EXPECT_EQ(cols.last().name, "SurnameCase");
    EXPECT_EQ(cols.last().declaredType, "SMALLINT");
    // The added column keeps the rules of the schema's other Integer columns.
    EXPECT_THROW(c.exec("UPDATE Cntrl SET SurnameCase = 40000"), AppError);
    EXPECT_THROW(c.exec("UPDATE Cntrl SET SurnameCase = 'x'"), AppError);

    // The start-up's next step reads the new column.
    cControl control;
    control.Load("All");
    EXPECT_EQ(control.SurnameCase(), 0);
    EXPECT_EQ(control.Vrsn(), "1.03");

    // The next start finds nothing to do.
    const QString before = dump(c);
    db.CheckVersion();
    EXPECT_EQ(dump(c), before);
}

// Imported names in any alphabet come out as plain ones do; names of
// plain letters exactly as before.
TEST_F(UpgradeTest, AccentedNamesAreRecasedLikePlainOnes)
{
    cDatabase &db = databaseAt("1.00");
    SqlConnection &c = db.Db();
    addMaster(c, 5, QString::fromUtf8("MÜLLER"), QString::fromUtf8("MÜNSTER"));
    addMaster(c, 6, QString::fromUtf8("ØDEGÅRD"), QString::fromUtf8("ÅLESUND"));
    addPlayer(c, 3, QString::fromUtf8("ŻÓŁĆ"));
    db.CheckVersion();

    EXPECT_EQ(column(c, "SELECT Surname || '/' || Address4 FROM Master ORDER BY MasterId"),
              (QStringList{"Smith/Newtown", "O'Brien/St. Albans", "Smith-Jones/", "Mcdonald/King'S Lynn",
                           QString::fromUtf8("Müller/Münster"), QString::fromUtf8("Ødegård/Ålesund")}));
    EXPECT_EQ(column(c, "SELECT Surname FROM Player ORDER BY PId"),
              (QStringList{"Smith-Jones", "", QString::fromUtf8("Żółć")}));
}

TEST_F(UpgradeTest, EachVersionTakesOnlyTheStepsItLacks)
{
    struct Case { const char *version; bool recased; bool gainsColumn; const char *after; };
    const Case cases[] = {
        {"1.00", true, true, "1.03"},
        {"none", true, true, "1.03"},   // reads as 0
        {"1.009", true, true, "1.03"},
        {"1.01", false, true, "1.03"},
        {"1.015", false, true, "1.03"},
        {"1.02", false, false, "1.03"},
        {"1.03", false, false, "1.03"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.version);
        cDatabase &db = databaseAt(k.version);
        SqlConnection &c = db.Db();
        const QString before = dump(c);
        db.CheckVersion();

        EXPECT_EQ(column(c, "SELECT Surname FROM Master WHERE MasterId = 1"),
                  QStringList{k.recased ? "Smith" : "SMITH"});
        EXPECT_EQ(column(c, "SELECT Surname FROM Player WHERE PId = 1"),
                  QStringList{k.recased ? "Smith-Jones" : "SMITH-JONES"});
        EXPECT_EQ(c.hasColumn("Cntrl", "SurnameCase"), k.gainsColumn);
        EXPECT_EQ(column(c, "SELECT Vrsn FROM Cntrl"), QStringList{k.after});
        if (!k.recased && !k.gainsColumn) {
            // A new file has the newer tables already: at most the version moves.
            c.exec("UPDATE Cntrl SET Vrsn = ?", {k.version});
            EXPECT_EQ(dump(c), before);
        }

        c.close();
        QFile::remove(db.DataDb());
    }
}

TEST_F(UpgradeTest, AFailedUpgradeLeavesTheFileAsItWas)
{
    struct Case { const char *what; const char *sql; };
    const Case cases[] = {
        {"null version", "UPDATE Cntrl SET Vrsn = NULL"},
        // Written by a newer program, which may read it otherwise.
        {"newer version", "UPDATE Cntrl SET Vrsn = '1.10'"},
        // Fails after the names are re-cased and the column is added.
        {"settings row refused",
         "CREATE TRIGGER refuse BEFORE UPDATE ON Cntrl BEGIN SELECT RAISE(ABORT, 'refused'); END"},
    };
    for (const Case &k : cases) {
        SCOPED_TRACE(k.what);
        cDatabase &db = databaseAt("1.00");
        SqlConnection &c = db.Db();
        c.exec(k.sql);
        const QString before = dump(c);

        EXPECT_THROW(db.CheckVersion(), AppError);
        EXPECT_EQ(dump(c), before);
        // The connection is usable and the next start tries again.
        EXPECT_EQ(column(c, "SELECT Surname FROM Master WHERE MasterId = 1"), QStringList{"SMITH"});

        c.close();
        QFile::remove(db.DataDb());
    }
}

// A column that is there already, although the version says otherwise, is
// taken as it stands: refusing the upgrade would end every later start.
TEST_F(UpgradeTest, ASurnameCaseColumnAlreadyThereIsKept)
{
    for (const char *version : {"1.00", "1.01"}) {
        SCOPED_TRACE(version);
        cDatabase &db = databaseAt(version);
        SqlConnection &c = db.Db();
        c.exec("ALTER TABLE Cntrl ADD COLUMN SurnameCase SMALLINT");
        c.exec("UPDATE Cntrl SET SurnameCase = 1");

        db.CheckVersion();
        EXPECT_EQ(column(c, "SELECT Vrsn FROM Cntrl"), QStringList{"1.03"});
        EXPECT_EQ(column(c, "SELECT SurnameCase FROM Cntrl"), QStringList{"0"});
        EXPECT_EQ(c.columns("Cntrl").size(), 10);
        EXPECT_EQ(column(c, "SELECT Surname FROM Master WHERE MasterId = 1"),
                  QStringList{QString(version) == "1.00" ? "Smith" : "SMITH"});
        cControl control;
        control.Load("All");
        EXPECT_EQ(control.SurnameCase(), 0);

        c.close();
        QFile::remove(db.DataDb());
    }
}

// A file of the previous version has no Contact table. The upgrade adds it,
// empty and with the schema's columns and index, and changes nothing else.
TEST_F(UpgradeTest, APreviousVersionFileGainsTheEmptyContactTableAndKeepsItsData)
{
    cDatabase &db = databaseAt("1.02");
    SqlConnection &c = db.Db();
    c.exec("DROP TABLE Contact");
    c.exec("ALTER TABLE Cntrl ADD COLUMN SurnameCase SMALLINT");
    c.exec("UPDATE Cntrl SET SurnameCase = 1");
    c.insert("Garvick", {{"TId", 1}, {"Title", "Open"}});
    c.insert("Result", {{"TId", 1}, {"Round", 1}, {"Board", 1}, {"White", 1}, {"Black", 2}, {"Result", "W"}});
    c.insert("Club", {{"Code", "ABBY"}, {"Club", "Abbeyfield"}});
    const QString before = dump(c);

    db.CheckVersion();
    EXPECT_EQ(column(c, "SELECT Vrsn FROM Cntrl"), QStringList{"1.03"});
    ASSERT_TRUE(c.tables().contains("Contact"));
    EXPECT_EQ(column(c, "SELECT Count(*) FROM Contact"), QStringList{"0"});
    const Schema::Table &contact = Schema::TableNamed("Contact");
    const QList<ColumnInfo> cols = c.columns("Contact");
    ASSERT_EQ(cols.size(), contact.columns.size());
    for (int i = 0; i < cols.size(); ++i)
        EXPECT_EQ(cols[i].name, contact.columns[i].name);
    ASSERT_EQ(c.indexes("Contact").size(), 1);
    EXPECT_EQ(c.indexes("Contact")[0].fields, QStringList{"ContactId"});
    // The new table keeps the schema's column rules.
    EXPECT_THROW(c.exec("INSERT INTO Contact (ContactId, Surname) VALUES (1, ?)", {QString(21, 'x')}), AppError);

    // Take away the table and the version, and the file is what it was.
    c.exec("DROP TABLE Contact");
    c.exec("UPDATE Cntrl SET Vrsn = '1.02'");
    EXPECT_EQ(dump(c), before);
}

// A contact stored in a new file survives the start-up's upgrade.
TEST_F(UpgradeTest, AContactTableAlreadyThereIsKept)
{
    cDatabase &db = databaseAt("1.00");
    SqlConnection &c = db.Db();
    c.insert("Contact", {{"ContactId", 1}, {"Surname", "Kept"}});
    db.CheckVersion();
    EXPECT_EQ(column(c, "SELECT Surname FROM Contact"), QStringList{"Kept"});
    EXPECT_EQ(column(c, "SELECT Vrsn FROM Cntrl"), QStringList{"1.03"});
}

// A file made before the grading list's name index (or by an older program)
// gains it at the start, whatever its version, and keeps its rows; a file
// that has it is left as it is.
TEST_F(UpgradeTest, AFileWithoutTheNameIndexGainsItAtAnyVersion)
{
    for (const char *version : {"1.00", "1.03"}) {
        SCOPED_TRACE(version);
        cDatabase &db = databaseAt(version);
        SqlConnection &c = db.Db();
        c.exec("DROP INDEX BCFMastName");
        c.insert("BCFMast", {{"Ref", "1234A"}, {"Name", "Smith, Jo"}, {"Age", "30"}});
        db.CheckVersion();
        QStringList names;
        for (const IndexInfo &index : c.indexes("BCFMast"))
            names << index.name;
        EXPECT_TRUE(names.contains("BCFMastName"));
        EXPECT_EQ(column(c, "SELECT Name FROM BCFMast"), QStringList{"Smith, Jo"});
        EXPECT_EQ(column(c, "SELECT Vrsn FROM Cntrl"), QStringList{"1.03"});
        const QString after = dump(c);
        db.CheckVersion();
        EXPECT_EQ(dump(c), after);

        c.close();
        QFile::remove(db.DataDb());
    }
}

// The index holds no data: a file that can't grow to take it still opens.
TEST_F(UpgradeTest, AFileThatCannotGrowOpensWithoutTheNameIndex)
{
    cDatabase &db = databaseAt("1.03");
    SqlConnection &c = db.Db();
    {
        Transaction t(c);
        for (int ref = 1; ref <= 3000; ++ref)
            c.exec("INSERT INTO BCFMast (Ref, Name, Age) VALUES (?, ?, '30')",
                   {QString::number(ref), QString("Name number %1").arg(ref)});
        t.commit();
    }
    c.exec("DROP INDEX BCFMastName");
    c.exec("VACUUM");
    {
        FileSizeLimit limit(QFileInfo(db.DataDb()).size());
        EXPECT_NO_THROW(db.CheckVersion());
    }
    QStringList names;
    for (const IndexInfo &index : c.indexes("BCFMast"))
        names << index.name;
    EXPECT_EQ(names, QStringList{"BCFMastIndex"});
    EXPECT_EQ(column(c, "SELECT count(*) FROM BCFMast"), QStringList{"3000"});
    db.CheckVersion();
    EXPECT_EQ(c.indexes("BCFMast").size(), 2);
}
