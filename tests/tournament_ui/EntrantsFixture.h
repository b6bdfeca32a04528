#pragma once

#include "TestEnv.h"
#include "WindowTest.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "shell/frmMain.h"
#include "ui/WindowServices.h"

#include <QApplication>
#include <memory>

// A fresh database with the window services and a settings object
// installed, and helpers to fill the open tournament and the register.
class EntrantsTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        m_control.SetAgeDate("01/09/2024");
        m_control.SetMaxDisplayAge("20");
        m_control.SetBCFGradeChars("ABCDE");
        gControl = &m_control;
        InstallWindowServices();
    }
    void TearDown() override
    {
        RemoveWindowServices();
        gControl = nullptr;
        TestEnv::TearDown();
    }

    SqlConnection &db() { return database().Db(); }

    // Stores a tournament, makes it the open one, with its entrants loaded.
    std::shared_ptr<cTournament> openTournament(const QString &title = "Spring Congress")
    {
        auto t = std::make_shared<cTournament>();
        t->SetTitle(title);
        t->SetTType("B");
        t->Create();
        m_control.SetTournament(t);
        return t;
    }

    // Stores an entrant of the open tournament and adds it to its players.
    std::shared_ptr<cPlayer> entrant(const QString &surname, const QString &forename = "Ann",
                                     const QString &longPlay = "", const QString &pin = "")
    {
        cTournament &t = *m_control.Tournament();
        cPlayer p;
        p.SetTournId(t.TournId());
        p.SetSurname(surname);
        p.SetForename(forename);
        p.SetLongPlay(longPlay);
        p.SetPin(pin);
        p.Create();
        return t.Players()->Load(t.TournId(), p.PlayerId());
    }

    // Stores a master-list person.
    std::shared_ptr<cMaster> person(const QString &surname, const QString &forename = "Bob",
                                    const QString &dob = "")
    {
        auto m = std::make_shared<cMaster>();
        m->SetSurname(surname);
        m->SetForename(forename);
        m->SetDOB(dob);
        m->Create();
        return m;
    }

    // The stored pins as "surname:pin", in surname order.
    QStringList storedPins()
    {
        QStringList pins;
        RecordSet rs = db().query("SELECT Surname, Pin FROM Player ORDER BY Surname");
        for (; !rs.eof(); rs.moveNext())
            pins << rs.value(0).toString() + ':' + rs.value(1).toString();
        return pins;
    }

    cControl m_control;
};

// The same, with the real main window shown and active: windows are reached
// as a user reaches them.
class EntrantsThroughMainWindowTest : public EntrantsTest
{
protected:
    void SetUp() override
    {
        EntrantsTest::SetUp();
        main = std::make_unique<frmMain>();
        main->show();
        QApplication::setActiveWindow(main.get());
    }
    void TearDown() override
    {
        main.reset();
        EntrantsTest::TearDown();
    }

    std::unique_ptr<frmMain> main;
};
