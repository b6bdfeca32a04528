#include "RegisterFixture.h"

#include "platform/AppError.h"
#include "records/cBCFMaster.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"

namespace {

class MasterTest : public RegisterFixture
{
protected:
    QVariant column(const QString &id, const QString &name) { return stored("Master", "MasterId", id, name); }

    // A master-list row written directly, for the loading rules.
    void addRow(int id, FieldValues more)
    {
        FieldValues row{{"MasterId", id}};
        row.append(more);
        db().insert("Master", row);
    }
    void addEntry(const QVariant &masterId, int tournament, int player)
    {
        db().insert("Player", {{"MasterId", masterId}, {"TId", tournament}, {"PId", player}, {"Surname", "Entrant"}});
    }
    qint64 count(const QString &sql, const QVariantList &params = {})
    {
        return db().scalar(sql, params).toLongLong();
    }

    static cMaster filled()
    {
        cMaster m;
        fillPerson(m);
        return m;
    }
    static void expectSameFields(const cMaster &a, const cMaster &b)
    {
        EXPECT_EQ(a.MasterId(), b.MasterId());
        expectSamePerson(a, b);
    }
};

}

TEST_F(MasterTest, CreatedPersonLoadsBackWithEveryField)
{
    cMaster m = filled();
    EXPECT_EQ(m.Age(), "44");
    m.Create();
    EXPECT_EQ(m.MasterId(), "1");

    cMaster loaded;
    loaded.Load(" 1 ");
    expectSameFields(loaded, m);
    EXPECT_EQ(loaded.Surname(), "Smith");
    EXPECT_EQ(loaded.DOB(), "05/03/1980");
    EXPECT_EQ(loaded.Gender(), "Male");

    // Dates are stored in ISO form, numbers as numbers.
    EXPECT_EQ(column("1", "DOB").toString(), "1980-03-05");
    EXPECT_EQ(column("1", "Age").toInt(), 44);
    EXPECT_EQ(column("1", "Grade").typeId(), QMetaType::LongLong);
    EXPECT_EQ(column("1", "ELO").toInt(), 2105);

    cMaster second;
    second.SetSurname("Jones");
    second.Create();
    EXPECT_EQ(second.MasterId(), "2");
}

TEST_F(MasterTest, EmptyFieldsAreStoredAsNullOnlyInNumberAndDateColumns)
{
    cMaster m;
    m.SetSurname("Bare");
    m.SetLongPlayLett("A");   // a letter without a grade is dropped
    m.SetRapidPlayLett("B");
    m.SetAge("12");           // an age without a date of birth is dropped
    m.Create();

    for (const char *nullColumn : {"DOB", "Age", "Grade", "RGrade", "ELO"})
        EXPECT_TRUE(column("1", nullColumn).isNull()) << nullColumn;
    for (const char *emptyColumn : {"Forename", "Address1", "eMail", "Gender", "Code", "GLett", "RLett", "GMTitle"}) {
        const QVariant v = column("1", emptyColumn);
        EXPECT_FALSE(v.isNull()) << emptyColumn;
        EXPECT_EQ(v.toString(), "") << emptyColumn;
    }

    cMaster loaded;
    loaded.Load("1");
    EXPECT_EQ(loaded.Surname(), "Bare");
    cMaster expected;
    expected.SetSurname("Bare");
    expected.SetMasterId("1");
    expectSameFields(loaded, expected);

    // With a date of birth but no reference date the age can't be worked
    // out: it is kept empty, never as 0.
    m_control.SetAgeDate("");
    loaded.SetDOB("05/03/1980");
    EXPECT_EQ(loaded.Age(), "");
    loaded.Update();
    EXPECT_TRUE(column("1", "Age").isNull());
    loaded.Load("1");
    EXPECT_EQ(loaded.Age(), "");
    EXPECT_EQ(loaded.DOB(), "05/03/1980");
}

TEST_F(MasterTest, LoadingTakesTheAgeOnlyWithADateOfBirth)
{
    addRow(1, {{"Surname", "NoDob"}, {"Age", 30}});
    addRow(2, {{"Surname", "NoAge"}, {"DOB", "1980-03-05"}});
    addRow(3, {{"Surname", "Both"}, {"DOB", "1980-03-05"}, {"Age", 15}});

    cMaster m;
    m.Load("1");
    EXPECT_EQ(m.Surname(), "NoDob");
    EXPECT_EQ(m.DOB(), "");
    EXPECT_EQ(m.Age(), "");

    m.Load("2");
    EXPECT_EQ(m.DOB(), "05/03/1980");
    EXPECT_EQ(m.Age(), "44");   // computed at the reference date

    m.Load("3");
    EXPECT_EQ(m.Age(), "15");   // the stored age wins

    m_control.SetAgeDate("");
    m.Load("2");
    EXPECT_EQ(m.Age(), "");

    // An id without a row leaves the record empty, MasterId included.
    m.Load("3");
    for (const QString id : {"", "  ", "99", "3 OR 1=1"}) {
        m.Load(id);
        EXPECT_EQ(m.MasterId(), "") << id.toStdString();
        EXPECT_EQ(m.Surname(), "") << id.toStdString();
    }
}

TEST_F(MasterTest, DateOfBirthSetsTheAge)
{
    cMaster m;
    m.SetDOB(" 05/03/80 ");
    EXPECT_EQ(m.DOB(), "05/03/1980");
    EXPECT_EQ(m.Age(), "44");
    m.SetDOB("01/09/2004");   // the birthday itself does not count yet
    EXPECT_EQ(m.Age(), "19");
    m.SetDOB("   ");
    EXPECT_EQ(m.DOB(), "");
    EXPECT_EQ(m.Age(), "");

    m.SetAge("7");   // the age alone leaves the date as it is
    EXPECT_EQ(m.DOB(), "");
    EXPECT_EQ(m.Age(), "7");

    EXPECT_THROW(m.SetDOB("31/02/1980"), AppError);
}

TEST_F(MasterTest, AgeIsShownUpToTheDisplayLimit)
{
    const struct {
        const char *limit;
        const char *age;
        const char *shown;
    } cases[] = {
        {"20", "20", "20"}, {"20", "21", "20+"}, {"20", "", ""}, {"20", "0", "0"},
        {"", "5", "+"},     {"", "0", "0"},      {"", "", ""},
    };
    cMaster m;
    for (const auto &c : cases) {
        m_control.SetMaxDisplayAge(c.limit);
        m.SetAge(c.age);
        EXPECT_EQ(m.Age(), c.shown) << "limit " << c.limit << ", age " << c.age;
    }
}

TEST_F(MasterTest, GenderKeepsTheFirstCharacter)
{
    const struct {
        const char *given;
        const char *shown;
    } cases[] = {{"Female", "Female"}, {"M", "Male"}, {" Male", ""}, {"female", ""}, {"X", ""}, {"", ""}};
    for (const auto &c : cases) {
        cMaster m;
        m.SetGender(c.given);
        EXPECT_EQ(m.Gender(), c.shown) << c.given;
    }
    // A lower-case letter is stored as given and read back as no gender.
    cMaster m;
    m.SetSurname("Lower");
    m.SetGender("female");
    m.Create();
    EXPECT_EQ(column("1", "Gender").toString(), "f");
}

TEST_F(MasterTest, NamesAndAddressOnOneLine)
{
    cMaster m;
    m.SetAddress1("1 High St");
    m.SetAddress3("Barchester");
    m.SetPostcode("BA1 2CD");
    EXPECT_EQ(m.DisplayAddress(), "1 High St, Barchester, BA1 2CD");

    m.SetAddress1("");
    EXPECT_EQ(m.DisplayAddress(), "");

    // The lines are cut to 70 characters before the postcode is added.
    m.SetAddress1(QString(30, 'a'));
    m.SetAddress2(QString(30, 'b'));
    m.SetAddress3(QString(5, 'c') + " d");   // the cut falls on the blank, which goes
    EXPECT_EQ(m.DisplayAddress(), QString(30, 'a') + ", " + QString(30, 'b') + ", " + QString(5, 'c') + ", BA1 2CD");

    m.SetSurname("Smith");
    m.SetForename("John");
    EXPECT_EQ(m.FullName(), "John Smith");
    EXPECT_EQ(m.DisplayName(true), "SMITH, John");
    EXPECT_EQ(m.DisplayName(false), "Smith, John");
    m.SetForename("");
    EXPECT_EQ(m.FullName(), "Smith");
    EXPECT_EQ(m.DisplayName(true), "SMITH");
    m.SetSurname("");
    m.SetForename("John");
    EXPECT_EQ(m.FullName(), "John");
    EXPECT_EQ(m.DisplayName(true), "John");
}

TEST_F(MasterTest, UpdateRewritesTheRowAndRefusesBadValues)
{
    cMaster m = filled();
    m.Create();
    m.SetSurname("Smythe");
    m.SetLongPlay("");
    m.SetFIDE("");
    m.Update();
    EXPECT_EQ(column("1", "Surname").toString(), "Smythe");
    EXPECT_TRUE(column("1", "Grade").isNull());
    EXPECT_EQ(column("1", "GLett").toString(), "");
    EXPECT_TRUE(column("1", "ELO").isNull());

    // Bad values are refused by the engine and leave the row as it was.
    for (auto spoil : {+[](cMaster &r) { r.SetLongPlay("12.5"); }, +[](cMaster &r) { r.SetRapidPlay("abc"); },
                       +[](cMaster &r) { r.SetSurname(QString(21, 'x')); }}) {
        cMaster bad = m;
        spoil(bad);
        bad.SetForename("Changed");
        EXPECT_THROW(bad.Update(), AppError);
        EXPECT_EQ(column("1", "Forename").toString(), "John");
    }

    // Without a row, or without an id, there is nothing to update.
    db().exec("DELETE FROM Master");
    EXPECT_THROW(m.Update(), AppError);
    cMaster blank;
    EXPECT_THROW(blank.Update(), AppError);
    EXPECT_THROW(blank.Delete(), AppError);
    EXPECT_THROW(blank.DeleteRequired(), AppError);
}

TEST_F(MasterTest, DeleteRequiredAsksOnlyForAPersonWithTournamentEntries)
{
    cMaster m = filled();
    m.Create();
    EXPECT_TRUE(m.DeleteRequired());
    EXPECT_TRUE(m_prompt->asked().isEmpty());

    addEntry(1, 4, 7);
    m_prompt->answer(PromptAnswer::No);
    EXPECT_FALSE(m.DeleteRequired());
    ASSERT_EQ(m_prompt->asked().size(), 1);
    const MessageRequest &q = m_prompt->asked().first().message;
    EXPECT_EQ(q.text, "The Player has been included in a Tournament. Do you still want to delete the player?");
    EXPECT_EQ(q.title, "Lorvath!");
    EXPECT_EQ(q.icon, PromptIcon::Question);
    EXPECT_EQ(q.buttons, PromptButtons::YesNo);

    m_prompt->answer(PromptAnswer::Yes);
    EXPECT_TRUE(m.DeleteRequired());
    EXPECT_EQ(count("SELECT Count(*) FROM Master"), 1);   // asking deletes nothing
}

TEST_F(MasterTest, DeletedPersonsEntriesDoNotPassToTheNextPerson)
{
    cMaster kept;
    kept.SetSurname("Kept");
    kept.Create();
    cMaster gone = filled();
    gone.Create();
    addEntry(1, 1, 1);
    addEntry(2, 1, 2);
    addEntry(2, 2, 1);

    gone.Delete();
    EXPECT_EQ(gone.MasterId(), "");
    EXPECT_EQ(gone.Surname(), "Smith");   // the other fields stay
    EXPECT_EQ(count("SELECT Count(*) FROM Master WHERE MasterId = 2"), 0);
    // The entries stay, with their own copies, but no longer name the id.
    EXPECT_EQ(count("SELECT Count(*) FROM Player"), 3);
    EXPECT_EQ(count("SELECT Count(*) FROM Player WHERE MasterId IS NULL"), 2);
    EXPECT_EQ(count("SELECT Count(*) FROM Player WHERE MasterId = 1"), 1);

    // The freed top id is handed out again, to a person with no history.
    cMaster next;
    next.SetSurname("Newcomer");
    next.Create();
    EXPECT_EQ(next.MasterId(), "2");
    EXPECT_TRUE(next.DeleteRequired());
    EXPECT_TRUE(m_prompt->asked().isEmpty());
}

TEST_F(MasterTest, UpdateFromTakesCodeAndGradesOfAGradingListEntry)
{
    cMaster m = filled();
    m.Create();

    db().insert("BCFMast", {{"Ref", "654321B"}, {"Age", "40"}, {"Name", "Someone Else"}, {"Grade", 171.0},
                            {"Cat", "C"}, {"Grade1", 165.0}, {"DOB", "1990-01-01"}});
    cBCFMaster entry;
    entry.Load("654321B");
    m.UpdateFrom(entry);
    EXPECT_EQ(m.BCFCode(), "654321B");
    EXPECT_EQ(m.LongPlay(), "171");
    EXPECT_EQ(m.LongPlayLett(), "C");
    EXPECT_EQ(m.RapidPlay(), "");
    EXPECT_EQ(m.RapidPlayLett(), "");
    EXPECT_EQ(m.DOB(), "05/03/1980");   // nothing else is taken
    EXPECT_EQ(m.Surname(), "Smith");
    EXPECT_EQ(column("1", "Code").toString(), "654321B");
    EXPECT_EQ(column("1", "Grade").toInt(), 171);
    EXPECT_TRUE(column("1", "RGrade").isNull());
    EXPECT_EQ(column("1", "RLett").toString(), "");

    // An empty entry clears the code, keeps the grades, and still saves.
    m.SetPhone("999");
    entry.Clear();
    m.UpdateFrom(entry);
    EXPECT_EQ(m.BCFCode(), "");
    EXPECT_EQ(m.LongPlay(), "171");
    EXPECT_EQ(column("1", "Code").toString(), "");
    EXPECT_EQ(column("1", "Grade").toInt(), 171);
    EXPECT_EQ(column("1", "Phone").toString(), "999");

    // A save the engine refuses leaves the person as its row holds it.
    entry.Load("654321B");
    m.SetLongPlay("150");
    m.Update();
    db().exec("CREATE TEMP TRIGGER Refused BEFORE UPDATE ON main.Master BEGIN SELECT RAISE(ABORT, 'disk full'); END");
    EXPECT_THROW(m.UpdateFrom(entry), AppError);
    EXPECT_EQ(m.BCFCode(), "");
    EXPECT_EQ(m.LongPlay(), "150");
    EXPECT_EQ(m.LongPlayLett(), "C");
    EXPECT_EQ(column("1", "Grade").toInt(), 150);
}

TEST_F(MasterTest, AnEntrantsEditsReachThePersonWithTheAgeOfTheDateOfBirth)
{
    m_control.SetMaxDisplayAge("20");
    cMaster m = filled();
    m.Create();
    ASSERT_EQ(m.Age(), "20+");

    cPlayer entrant;
    entrant.SetForename("Jon");
    entrant.SetSurname("Smyth");
    entrant.SetDOB("05/03/1981");
    entrant.SetAge("20");   // what a capped "20+" once read back as
    entrant.SetClub("Elsewhere");
    entrant.SetLongPlay("160");
    entrant.SetLongPlayLett("B");
    entrant.SetBCFCode("999999Z");
    m.UpdateFromEntrant(entrant);

    cMaster back;
    back.Load(m.MasterId());
    EXPECT_EQ(back.FullName(), "Jon Smyth");
    EXPECT_EQ(back.StoredAge(), "43");
    EXPECT_EQ(back.Club(), "Elsewhere");
    EXPECT_EQ(back.LongPlay() + back.LongPlayLett(), "160B");
    EXPECT_EQ(back.BCFCode(), "999999Z");
    EXPECT_EQ(back.Address1(), "1 High Street");   // not the entrant's to change
    EXPECT_EQ(back.Phone(), "01234 567890");
    EXPECT_EQ(back.Special1(), "Y");

    // Without a date of birth the register keeps no age.
    entrant.SetDOB("");
    m.UpdateFromEntrant(entrant);
    EXPECT_TRUE(column(m.MasterId(), "DOB").isNull());
    EXPECT_TRUE(column(m.MasterId(), "Age").isNull());
}
