/*
 * Checks cControl's load and save of the single Cntrl settings row on a database created and
 * upgraded as at start-up. Load("All") reads every column and any other argument only the version;
 * Update writes the members back, trimming texts, storing dates as ISO text and ages as integers
 * or Null. The stored helper reads each column with its storage class so that Null, empty text and
 * numbers can be told apart. A value Update cannot store must throw and leave both the row and the
 * members as they were.
 */
#include "TestEnv.h"

#include "data/cControl.h"
#include "platform/AppError.h"

#include <functional>

namespace {

// Column values of the settings row with their storage class, so that a
// Null, an empty text and a number are told apart.
QString stored(SqlConnection &db, const QString &column)
{
    const QString c = '"' + column + '"';
    // typeof gives the storage class, such as "text", "integer" or "null", and stored joins it to
    // the value with a colon.
    RecordSet rs = db.query("SELECT typeof(" + c + ") AS t, " + c + " AS v FROM Cntrl");
    return rs.text("t") + ':' + rs.text("v");
}

}

class ControlTest : public TestEnv
{
protected:
    // A database as the start-up leaves it: created and upgraded.
    SqlConnection &upgraded()
    {
        cDatabase &db = createDatabase();
        // CheckVersion upgrades the new database to the version the tests expect, "1.03".
        db.CheckVersion();
        return db.Db();
    }
};

TEST_F(ControlTest, ANewObjectHoldsNothing)
{
    cControl c;
    for (const QString &v : {c.Vrsn(), c.AgeDate(), c.MaxDisplayAge(), c.MaxJuniorAge(), c.BCFGradeChars(),
                             c.UserDefined1(), c.UserDefined2(), c.UserDefined3(), c.UserDefined4()})
        EXPECT_TRUE(v.isEmpty());
    EXPECT_EQ(c.SurnameCase(), 0);
    EXPECT_EQ(c.Tournament(), nullptr);
    EXPECT_EQ(c.Master(), nullptr);
    EXPECT_EQ(c.BCFMaster(), nullptr);
}

TEST_F(ControlTest, VersionLoadsAloneUnlessAllIsAskedExactly)
{
    SqlConnection &db = upgraded();
    db.exec("UPDATE Cntrl SET AgeDate = '2001-08-31'");

    // Only the exact text "All" loads everything; other case forms and the empty text act as
    // "Version".
    for (const char *what : {"Version", "all", "ALL", ""}) {
        cControl c;
        c.Load(what);
        EXPECT_EQ(c.Vrsn(), "1.03") << what;
        EXPECT_TRUE(c.AgeDate().isEmpty()) << what;
        EXPECT_TRUE(c.UserDefined1().isEmpty()) << what;
        EXPECT_TRUE(c.BCFGradeChars().isEmpty()) << what;
    }

    cControl c;
    c.Load("All");
    // The ISO date stored in the row loads as dd/mm/yyyy.
    EXPECT_EQ(c.AgeDate(), "31/08/2001");
    EXPECT_EQ(c.MaxDisplayAge(), "20");
    EXPECT_EQ(c.MaxJuniorAge(), "17");
    // The first row's letters come back as stored, without the setter's space.
    EXPECT_EQ(c.BCFGradeChars(), "ABCDEFR*");
    EXPECT_EQ(c.SurnameCase(), 0);
    EXPECT_EQ(c.UserDefined1(), "User Defined 1");
    EXPECT_EQ(c.UserDefined4(), "User Defined 4");

    // "Version" later leaves what "All" loaded.
    db.exec("UPDATE Cntrl SET UserDefined1 = 'Junior'");
    c.Load("Version");
    EXPECT_EQ(c.UserDefined1(), "User Defined 1");
}

TEST_F(ControlTest, UpdateWritesTheRowThatTheNextRunLoads)
{
    SqlConnection &db = upgraded();
    {
        cControl c;
        c.Load("All");
        c.SetBCFGradeChars("  ABCDEFR*  ");
        // The setter trims leading blanks but leaves one trailing blank, and that is what gets
        // stored.
        EXPECT_EQ(c.BCFGradeChars(), "ABCDEFR* ");
        c.SetAgeDate(" 31/08/2001 ");
        c.SetMaxDisplayAge(" 21 ");
        c.SetMaxJuniorAge("16");
        c.SetSurnameCase(1);
        c.SetUserDefined1("");
        c.SetUserDefined2("  Junior ");
        c.Update();
    }
    EXPECT_EQ(stored(db, "Vrsn"), "text:1.03");
    EXPECT_EQ(stored(db, "BCFGradeChars"), "text:ABCDEFR* ");
    // The date entered as dd/mm/yyyy is stored as ISO text, and ages are stored as integers.
    EXPECT_EQ(stored(db, "AgeDate"), "text:2001-08-31");
    EXPECT_EQ(stored(db, "MaxDisplayAge"), "integer:21");
    EXPECT_EQ(stored(db, "MaxJuniorAge"), "integer:16");
    EXPECT_EQ(stored(db, "SurnameCase"), "integer:1");
    // An empty caption is the empty text, not Null.
    EXPECT_EQ(stored(db, "UserDefined1"), "text:");
    EXPECT_EQ(stored(db, "UserDefined2"), "text:Junior");
    EXPECT_EQ(stored(db, "UserDefined3"), "text:User Defined 3");

    cControl next;
    next.Load("All");
    EXPECT_EQ(next.BCFGradeChars(), "ABCDEFR* ");
    EXPECT_EQ(next.AgeDate(), "31/08/2001");
    EXPECT_EQ(next.MaxDisplayAge(), "21");
    EXPECT_EQ(next.MaxJuniorAge(), "16");
    EXPECT_EQ(next.SurnameCase(), 1);
    EXPECT_EQ(next.UserDefined1(), "");
    EXPECT_EQ(next.UserDefined2(), "Junior");

    // The version goes back as the number its text starts with.
    next.SetVrsn("1.020 beta");
    next.Update();
    EXPECT_EQ(stored(db, "Vrsn"), "text:1.02");
}

TEST_F(ControlTest, EmptyDateAndAgesAreStoredAsNullAndLoadEmpty)
{
    SqlConnection &db = upgraded();
    db.exec("UPDATE Cntrl SET AgeDate = '2001-08-31'");
    cControl c;
    c.Load("All");
    // Empty or blank date and ages are stored as Null rather than empty text.
    c.SetAgeDate("");
    c.SetMaxDisplayAge("  ");
    c.SetMaxJuniorAge("");
    c.Update();
    for (const char *column : {"AgeDate", "MaxDisplayAge", "MaxJuniorAge"})
        EXPECT_EQ(stored(db, column), "null:") << column;

    cControl next;
    next.SetMaxDisplayAge("99");
    // Load overwrites the "99" set before it, with the empty text for a Null.
    next.Load("All");
    EXPECT_EQ(next.AgeDate(), "");
    EXPECT_EQ(next.MaxDisplayAge(), "");
    EXPECT_EQ(next.MaxJuniorAge(), "");
}

TEST_F(ControlTest, ARefusedUpdateLeavesTheRowAndKeepsTheMembers)
{
    SqlConnection &db = upgraded();
    struct Case { const char *what; std::function<void(cControl &)> set; };
    // Each case breaks one rule: a date that doesn't exist, non-numeric, out-of-range or
    // fractional ages, a 21-character caption and a 20-character letter string.
    const Case cases[] = {
        {"date that is no date", [](cControl &c) { c.SetAgeDate("31/02/2001"); }},
        {"age that is no number", [](cControl &c) { c.SetMaxDisplayAge("abc"); }},
        {"age out of range", [](cControl &c) { c.SetMaxJuniorAge("40000"); }},
        {"age with a fraction", [](cControl &c) { c.SetMaxJuniorAge("16.5"); }},
        {"caption too long", [](cControl &c) { c.SetUserDefined3("123456789012345678901"); }},
        {"letters too long", [](cControl &c) { c.SetBCFGradeChars("ABCDEFGHIJKLMNOPQRST"); }},
    };
    for (const Case &k : cases) {
        cControl c;
        c.Load("All");
        c.SetUserDefined1("Changed");
        k.set(c);
        // The thrown Update leaves the member changed and the stored caption unchanged.
        EXPECT_THROW(c.Update(), AppError) << k.what;
        EXPECT_EQ(c.UserDefined1(), "Changed") << k.what;
        EXPECT_EQ(stored(db, "UserDefined1"), "text:User Defined 1") << k.what;
    }
}

TEST_F(ControlTest, LoadFailsOnARowItCannotRead)
{
    SqlConnection &db = upgraded();
    struct Case { const char *sql; const char *what; int error; };
    const Case cases[] = {
        {"UPDATE Cntrl SET UserDefined2 = NULL", "All", ErrorNumber::InvalidUseOfNull},
        {"UPDATE Cntrl SET BCFGradeChars = NULL", "All", ErrorNumber::InvalidUseOfNull},
        {"UPDATE Cntrl SET SurnameCase = NULL", "All", ErrorNumber::InvalidUseOfNull},
        {"UPDATE Cntrl SET Vrsn = NULL", "Version", ErrorNumber::InvalidUseOfNull},
        {"DELETE FROM Cntrl", "Version", ErrorNumber::Database + 21},
    };
    for (const Case &k : cases) {
        // Each case runs inside its own Transaction, scoped to one pass of the loop.
        Transaction undo(db);
        db.exec(k.sql);
        cControl c;
        try {
            c.Load(k.what);
            ADD_FAILURE() << k.sql << " loaded";
        } catch (const AppError &e) {
            EXPECT_EQ(e.number(), k.error) << k.sql;
        }
    }
    // Without a row there is nothing to update either.
    db.exec("DELETE FROM Cntrl");
    cControl c;
    // Update also throws when the row is missing.
    EXPECT_THROW(c.Update(), AppError);
}
