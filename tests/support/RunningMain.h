#pragma once

// The main program started as a user starts it (mMain::Main) on a database
// of the test's own, with its own temp folder for the one-copy lock, so
// window tests go through the real main window.

#include "OwnTempFolder.h"
#include "TestEnv.h"
#include "WindowTest.h"

#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/AppInfo.h"
#include "shell/frmMain.h"
#include "shell/mMain.h"

#include <QAction>

#include <optional>

class RunningMain : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        m_tmp.emplace(path("tmp"));
        AppInfo::setProgramDir(path("program"));
        createDatabase();
        m_database.reset();
        gDatabase = nullptr;
        ASSERT_TRUE(mMain::Main());
        ASSERT_NE(frmMain::Instance(), nullptr);
    }
    void TearDown() override
    {
        mMain::EndRun();
        AppInfo::setProgramDir({});
        m_tmp.reset();
        TestEnv::TearDown();
    }

    frmMain &main() { return *frmMain::Instance(); }
    SqlConnection &db() { return gDatabase->Db(); }
    // Chooses a menu item of the main window by its control name.
    void choose(const char *item) { WindowTest::find<QAction>(&main(), QLatin1String(item))->trigger(); }

    std::optional<OwnTempFolder> m_tmp;
};
