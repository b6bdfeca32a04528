/*
 * Tests loading a grading-list entry by its code. The fixture's addClub and addEntry write rows
 * straight into the Club and BCFMast tables, and each test then calls Load and reads the
 * accessors. The checks show that text is trimmed, except for the age, and that the ISO date of
 * birth reads back as day/month/year. Grades and the FIDE code read back as plain digits, and club
 * codes become club names through the Club table. Further cases cover codes with no row, how the
 * age depends on the date of birth and on the reference date in m_control, and which Sex letters
 * give a gender.
 */
#include "RegisterFixture.h"

#include "records/cBCFMaster.h"

namespace {

class BCFMasterTest : public RegisterFixture
{
protected:
    // The name may be a null QVariant, which stores a club without a name.
    void addClub(const QString &code, const QVariant &name)
    {
        db().insert("Club", {{"Code", code}, {"Club", name}});
    }
    // A grading-list row with the given columns; Ref and Age are required.
    void addEntry(const QString &ref, FieldValues more)
    {
        FieldValues row{{"Ref", ref}};
        bool hasAge = false;
        // Any Age column the caller passes, even a null one, stops the default, so a test can
        // store Null in the age column.
        for (const auto &[column, value] : more)
            hasAge = hasAge || column == "Age";
        if (!hasAge)
            row.append({"Age", QVariant("40")});
        // The caller's columns follow Ref and the default Age, so they land in the row as given.
        row.append(more);
        db().insert("BCFMast", row);
    }
};

}

TEST_F(BCFMasterTest, LoadTakesEveryColumnTrimmedAndLooksUpClubNames)
{
    addClub("ABCD", "Abbey Chess Club");
    addClub("DUPL", "First of two");
    addClub("DUPL", "Second of two");
    addClub("NONM", QVariant());
    // Club1 to Club6 cover every lookup case: a known code, an empty code, a code with no club, a
    // duplicated code, a club with a null name, and a null code.
    addEntry("123456A", {{"Name", " Smith, John "}, {"Sex", "M "}, {"Age", " 44"}, {"Cat", "A"}, {"Grade", 152.0},
                         {"Cat1", "B"}, {"Grade1", 148.5}, {"RCat", "C"}, {"RGrade", 160}, {"RCat1", "D"},
                         {"RGrade1", 0}, {"DOB", "1980-03-05"}, {"Club1", "ABCD"}, {"Club2", ""},
                         {"Club3", "ZZZZ"}, {"Club4", "DUPL"}, {"Club5", "NONM"}, {"Club6", QVariant()},
                         {"FIDECode", 10000000.0}});

    cBCFMaster e;
    // Load trims the padded code before looking it up, so BCFCode reads back as "123456A".
    e.Load("  123456A  ");
    EXPECT_EQ(e.BCFCode(), "123456A");
    EXPECT_EQ(e.FullName(), "Smith, John");
    EXPECT_EQ(e.Gender(), "Male");
    EXPECT_EQ(e.Age(), " 44");   // as stored: the list's age text is kept whole
    EXPECT_EQ(e.DOB(), "05/03/1980");
    // The stored 152.0 reads back without a fraction, while 148.5 keeps its half.
    EXPECT_EQ(e.LongPlay(), "152");
    EXPECT_EQ(e.LongPlayLett(), "A");
    EXPECT_EQ(e.PrevLongPlay(), "148.5");
    EXPECT_EQ(e.PrevLongPlayLett(), "B");
    EXPECT_EQ(e.RapidPlay(), "160");
    EXPECT_EQ(e.RapidPlayLett(), "C");
    EXPECT_EQ(e.PrevRapidPlay(), "0");
    EXPECT_EQ(e.PrevRapidPlayLett(), "D");
    EXPECT_EQ(e.FIDECode(), "10000000");   // plain digits, never "1e+07"

    EXPECT_EQ(e.ClubName1(), "Abbey Chess Club");
    EXPECT_EQ(e.ClubName2(), "");   // no code
    EXPECT_EQ(e.ClubName3(), "");   // code the club list lacks
    // Two clubs share DUPL, and the first one inserted is the one whose name is shown.
    EXPECT_EQ(e.ClubName4(), "First of two");
    EXPECT_EQ(e.ClubName5(), "");   // club without a name
    EXPECT_EQ(e.Club6(), "");
    EXPECT_EQ(e.ClubName6(), "");

    // Names are looked up at each read: a new club list shows at once.
    db().exec("UPDATE Club SET Club = 'Abbey CC' WHERE Code = 'ABCD'");
    EXPECT_EQ(e.ClubName1(), "Abbey CC");
}

TEST_F(BCFMasterTest, ACodeWithoutARowLeavesTheEntryEmpty)
{
    addEntry("Q\"1", {{"Name", "Quote"}});
    addEntry("X1", {{"Name", "Other"}});

    cBCFMaster e;
    e.Load("Q\"1");   // a double quote is part of the code, not of the query
    EXPECT_EQ(e.FullName(), "Quote");

    // These codes are an empty code, blanks only, an absent code, "Q" (a prefix of an existing
    // code, so there is no partial match) and a quoted expression. Each must clear the fields the
    // earlier successful load filled.
    for (const QString code : {"", "   ", "NOPE", "Q", "\" OR \"\"=\""}) {
        e.Load(code);
        EXPECT_EQ(e.BCFCode(), "") << code.toStdString();
        EXPECT_EQ(e.FullName(), "") << code.toStdString();
        EXPECT_EQ(e.Age(), "") << code.toStdString();
    }
}

TEST_F(BCFMasterTest, AgeGoesWithTheDateOfBirth)
{
    addEntry("NODOB", {{"Age", "30"}});
    // NODOB stores an age of 30 with no date of birth, and NOAGE stores a date of birth with a
    // null age.
    addEntry("NOAGE", {{"Age", QVariant()}, {"DOB", "1980-03-05"}});
    // The age column refuses empty text but takes Null.
    cBCFMaster e;
    e.Load("NODOB");
    EXPECT_EQ(e.BCFCode(), "NODOB");
    EXPECT_EQ(e.DOB(), "");
    // The stored age is dropped because there is no date of birth.
    EXPECT_EQ(e.Age(), "");

    e.Load("NOAGE");
    EXPECT_EQ(e.DOB(), "05/03/1980");
    // The age is worked out from the date of birth at the reference date held by m_control.
    EXPECT_EQ(e.Age(), "44");

    // With no reference date the age can't be worked out, so it stays empty even though a date of
    // birth is held.
    m_control.SetAgeDate("");
    e.Load("NOAGE");
    EXPECT_EQ(e.Age(), "");
}

TEST_F(BCFMasterTest, GenderReadsOnlyCapitalMAndF)
{
    const struct {
        const char *sex;
        const char *gender;
    } cases[] = {{"M", "Male"}, {"F", "Female"}, {"m", ""}, {"f", ""}, {"MALE", ""}, {"X", ""}};
    int n = 0;
    for (const auto &c : cases) {
        // Each case gets its own ref (G1, G2 and so on), so its entry can't collide with an
        // earlier case.
        const QString ref = QStringLiteral("G%1").arg(++n);
        addEntry(ref, {{"Sex", c.sex}});
        cBCFMaster e;
        e.Load(ref);
        EXPECT_EQ(e.Gender(), c.gender) << c.sex;
    }
    cBCFMaster e;
    e.SetGender("Female");
    EXPECT_EQ(e.Gender(), "Female");
    // The leading blank makes the first character a space, so no gender is read.
    e.SetGender(" F");
    EXPECT_EQ(e.Gender(), "");
}
