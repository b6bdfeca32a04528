/*
 * Fixture that gives each test a fresh database and a cControl with a fixed age reference date and
 * display age. The cControl is installed as the global gControl for the length of the test.
 * Helpers read single stored values and fill or compare every field of a PersonRecord.
 */
#pragma once

#include "TestEnv.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/PersonRecord.h"

// A fresh database and a settings object with a known reference date and
// display limit, installed as the run's globals.
class RegisterFixture : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        // The database exists before the settings are applied, and gControl is set last, once
        // m_control is ready.
        m_control.SetAgeDate("01/09/2024");
        m_control.SetMaxDisplayAge("99");
        gControl = &m_control;
    }
    void TearDown() override
    {
        // gControl points at a member of this fixture, so it is cleared before the fixture goes
        // away.
        gControl = nullptr;
        TestEnv::TearDown();
    }

    SqlConnection &db() { return database().Db(); }
    // One stored column of the row with that key.
    QVariant stored(const QString &table, const QString &keyColumn, const QVariant &key, const QString &column)
    {
        // Column, table and key column are spliced into the SQL text in double quotes; only the
        // key value is bound.
        return db().scalar(QStringLiteral("SELECT \"%1\" FROM \"%2\" WHERE \"%3\" = ?").arg(column, table, keyColumn),
                           {key});
    }

    // Every field of a person set, as a register player or a contact.
    static void fillPerson(PersonRecord &m)
    {
        // The names carry surrounding spaces, so comparing a stored copy shows whether they were
        // trimmed.
        m.SetSurname("  Smith ");
        m.SetForename(" John");
        m.SetAddress1("1 High Street");
        m.SetAddress2("Little Dene");
        m.SetAddress3("Barchester");
        m.SetAddress4("Wessex");
        m.SetPostcode("BA1 2CD");
        m.SetPhone("01234 567890");
        m.SeteMail("john@example.org");
        m.SetDOB("5/3/1980");
        m.SetGender("Male");
        m.SetSpecial1("Y");
        m.SetSpecial3("Y");
        m.SetClub("Barchester");
        m.SetClubCode("BARC");
        m.SetClubName("Barchester Chess Club");
        m.SetSchool("Cathedral School");
        m.SetUnion("S");
        m.SetNation("ENG");
        m.SetBCFCode("123456A");
        m.SetLongPlay("152");
        m.SetLongPlayLett("A");
        m.SetRapidPlay("160");
        m.SetRapidPlayLett("B");
        m.SetFIDE("2105");
        m.SetGMTitle("FM");
    }

    // Every field but the key alike.
    static void expectSamePerson(const PersonRecord &a, const PersonRecord &b)
    {
        // Pointer-to-member getters let one loop compare every field. Age, Special2 and Special4,
        // which fillPerson leaves unset, are compared as well.
        QString (PersonRecord::*const getters[])() const = {
            &PersonRecord::Surname, &PersonRecord::Forename, &PersonRecord::Address1, &PersonRecord::Address2,
            &PersonRecord::Address3, &PersonRecord::Address4, &PersonRecord::Postcode, &PersonRecord::Phone,
            &PersonRecord::eMail, &PersonRecord::DOB, &PersonRecord::Age, &PersonRecord::Gender,
            &PersonRecord::Special1, &PersonRecord::Special2, &PersonRecord::Special3, &PersonRecord::Special4,
            &PersonRecord::Club, &PersonRecord::ClubCode, &PersonRecord::ClubName, &PersonRecord::School,
            &PersonRecord::Union, &PersonRecord::Nation, &PersonRecord::BCFCode, &PersonRecord::LongPlay,
            &PersonRecord::LongPlayLett, &PersonRecord::RapidPlay, &PersonRecord::RapidPlayLett,
            &PersonRecord::FIDE, &PersonRecord::GMTitle};
        // n numbers the failing field in the message, counting from 0 in getters order.
        int n = 0;
        for (auto get : getters)
            EXPECT_EQ((a.*get)(), (b.*get)()) << "field " << n++;
    }

    cControl m_control;
};
