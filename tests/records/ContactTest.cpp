#include "RegisterFixture.h"

#include "platform/AppError.h"
#include "records/cBCFMaster.h"
#include "records/cContact.h"

namespace {

class ContactTest : public RegisterFixture
{
protected:
    QVariant column(const QString &id, const QString &name) { return stored("Contact", "ContactId", id, name); }
    qint64 count(const QString &sql) { return db().scalar(sql).toLongLong(); }

    static cContact filled()
    {
        cContact c;
        fillPerson(c);
        return c;
    }
    static void expectSameFields(const cContact &a, const cContact &b)
    {
        EXPECT_EQ(a.ContactId(), b.ContactId());
        expectSamePerson(a, b);
    }
};

}

TEST_F(ContactTest, CreatedContactLoadsBackWithEveryFieldUnderTheNextKey)
{
    cContact c = filled();
    c.Create();
    EXPECT_EQ(c.ContactId(), "1");

    cContact loaded;
    loaded.Load(" 1 ");
    expectSameFields(loaded, c);
    EXPECT_EQ(loaded.Surname(), "Smith");
    EXPECT_EQ(loaded.Age(), "44");
    EXPECT_EQ(column("1", "DOB").toString(), "1980-03-05");
    EXPECT_EQ(column("1", "Grade").toInt(), 152);
    // Contacts are not the register: nothing of it is touched.
    EXPECT_EQ(count("SELECT Count(*) FROM Master"), 0);

    // The key is the highest stored plus one; a key the record already
    // held is not taken over, since another contact may own it.
    db().insert("Contact", {{"ContactId", 7}, {"Surname", "Seven"}});
    cContact next;
    next.SetContactId("1");
    next.SetSurname("Jones");
    next.Create();
    EXPECT_EQ(next.ContactId(), "8");
    EXPECT_EQ(count("SELECT Count(*) FROM Contact WHERE ContactId = 1"), 1);

    // Ids come only from rows with that key, bound as values.
    for (const QString id : {"", "  ", "99", "1 OR 1=1", "1; DELETE FROM Contact"}) {
        loaded.Load(id);
        EXPECT_EQ(loaded.ContactId(), "") << id.toStdString();
        EXPECT_EQ(loaded.Surname(), "") << id.toStdString();
    }
    EXPECT_EQ(count("SELECT Count(*) FROM Contact"), 3);
}

TEST_F(ContactTest, UpdateAndDeleteWorkOnTheRecordsOwnRowOnly)
{
    cContact kept;
    kept.SetSurname("Kept");
    kept.Create();
    cContact c = filled();
    c.Create();

    c.SetSurname("Smythe");
    c.SetLongPlay("");
    c.Update();
    EXPECT_EQ(column("2", "Surname").toString(), "Smythe");
    EXPECT_TRUE(column("2", "Grade").isNull());
    EXPECT_EQ(column("1", "Surname").toString(), "Kept");

    // A value the column refuses leaves the row as it was.
    cContact bad = c;
    bad.SetForename(QString(16, 'x'));
    EXPECT_THROW(bad.Update(), AppError);
    EXPECT_EQ(column("2", "Forename").toString(), "John");

    // Nothing in a tournament refers to a contact: deleting asks nothing.
    EXPECT_TRUE(c.DeleteRequired());
    EXPECT_TRUE(m_prompt->asked().isEmpty());
    c.Delete();
    EXPECT_EQ(c.ContactId(), "");
    EXPECT_EQ(count("SELECT Count(*) FROM Contact WHERE ContactId = 2"), 0);
    EXPECT_EQ(column("1", "Surname").toString(), "Kept");

    // Without a row, or without a key, there is nothing to work on.
    cContact gone = kept;
    db().exec("DELETE FROM Contact");
    EXPECT_THROW(gone.Update(), AppError);
    for (auto operation : {+[](cContact &r) { r.Update(); }, +[](cContact &r) { r.Delete(); },
                           +[](cContact &r) { r.DeleteRequired(); }}) {
        cContact blank;
        EXPECT_THROW(operation(blank), AppError);
    }
}

TEST_F(ContactTest, UpdateFromTakesCodeAndGradesOfAGradingListEntry)
{
    cContact c = filled();
    c.Create();
    db().insert("BCFMast", {{"Ref", "654321B"}, {"Age", "40"}, {"Name", "Someone Else"}, {"Grade", 171.0},
                            {"Cat", "C"}, {"DOB", "1990-01-01"}});
    cBCFMaster entry;
    entry.Load("654321B");
    c.UpdateFrom(entry);
    EXPECT_EQ(column("1", "Code").toString(), "654321B");
    EXPECT_EQ(column("1", "Grade").toInt(), 171);
    EXPECT_TRUE(column("1", "RGrade").isNull());
    EXPECT_EQ(column("1", "DOB").toString(), "1980-03-05");
}
