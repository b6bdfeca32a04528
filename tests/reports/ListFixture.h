#pragma once

#include "ReportFixture.h"

#include "platform/SqlConnection.h"

// Register rows and linked entrants for the player lists and the exports.
class ListTest : public ReportTest
{
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_control.SetMaxDisplayAge(QStringLiteral("20"));
        m_control.SetUserDefined1(QStringLiteral("Junior"));
        m_control.SetUserDefined2(QStringLiteral("Committee"));
        m_control.SetUserDefined3(QStringLiteral("Paid"));
        m_control.SetUserDefined4(QStringLiteral("Helper"));
    }

    // A master-list row with these columns besides its id.
    void person(int id, const FieldValues &values)
    {
        FieldValues row{{QStringLiteral("MasterId"), id}};
        row += values;
        database().Db().insert(QStringLiteral("Master"), row);
    }

    // An entrant of the open tournament, linked to masterId (0: none), with
    // these entry fields set.
    void linkedEntrant(const QString &surname, const QString &forename, int masterId,
                       const std::function<void(cPlayer &)> &fields = {})
    {
        cPlayer p;
        p.SetTournId(tournament().TournId());
        p.SetSurname(surname);
        p.SetForename(forename);
        if (masterId != 0)
            p.SetMasterId(QString::number(masterId));
        if (fields)
            fields(p);
        p.Create();
    }
};

// A list row as it reads: name in 30, a blank, address in 80, telephone in
// 18, then the e-mail.
inline QString ListRow(const QString &name, const QString &address = {}, const QString &phone = {},
                       const QString &email = {})
{
    return name.leftJustified(30, ' ', true) + ' ' + address.leftJustified(80, ' ', true)
           + phone.leftJustified(18, ' ', true) + email;
}
