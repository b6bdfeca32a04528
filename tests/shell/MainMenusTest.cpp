/*
 * Checks that the main menus' enabled states, as menuStates() renders them, follow whether a
 * tournament is open, whether it is locked and whether the BCFMast table holds any row.
 */
#include "MenuStates.h"
#include "QtPrint.h"
#include "TestEnv.h"
#include "WindowTest.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cTournament.h"
#include "shell/frmMain.h"
#include "shell/mMain.h"

#include <QAction>

class MainMenusTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        createDatabase();
        // Points the global control at the fixture's own so RefreshMainMenus reads it; TearDown
        // clears it before m_control is destroyed.
        gControl = &m_control;
    }
    void TearDown() override
    {
        gControl = nullptr;
        TestEnv::TearDown();
    }

    cControl m_control;
};

TEST_F(MainMenusTest, FollowTheOpenTournamentAndTheGradingList)
{
    frmMain w;
    EXPECT_EQ(menuStates(w), "00000") << "as loaded, no tournament and no grading list";
    EXPECT_TRUE(WindowTest::find<QAction>(&w, "mnuFileOpen")->isEnabled());

    // In this table the last digit follows the grading list alone, the first two follow an open
    // tournament, and the third and fourth need an open, unlocked one.
    const struct {
        const char *locked;   // nullptr: no tournament open
        bool gradingList;
        const char *expected;
    } cases[] = {
        {"False", false, "11110"},
        {"True", false, "11000"},
        {"False", true, "11111"},
        {"True", true, "11001"},
        {nullptr, true, "00001"},
        {nullptr, false, "00000"},
    };
    for (const auto &c : cases) {
        // Emptied on each case so a row left by an earlier case cannot count.
        database().Db().exec("DELETE FROM BCFMast");
        if (c.gradingList)
            database().Db().insert("BCFMast", {{"Ref", "123456A"}, {"Name", "Smith, John"}});
        std::shared_ptr<cTournament> t;
        if (c.locked) {
            t = std::make_shared<cTournament>();
            t->SetLocked(c.locked);
        }
        m_control.SetTournament(t);
        mMain::RefreshMainMenus();
        EXPECT_EQ(menuStates(w), c.expected) << (c.locked ? c.locked : "none") << " " << c.gradingList;
    }
}
