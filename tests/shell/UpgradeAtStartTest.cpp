#include "OwnTempFolder.h"
#include "TestEnv.h"

#include "common/mCommon.h"
#include "data/Globals.h"
#include "platform/AppInfo.h"
#include "shell/frmMain.h"
#include "shell/mMain.h"

#include <optional>

namespace {

// How a fatal report would end the program here: the test catches it.
struct Ended {
    int code;
};

}

// The start-up on a file of the first version, whose names the upgrade
// re-cases, as a user starts the program (mMain::Main).
class UpgradeAtStartTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        m_tmp.emplace(path("tmp"));
        AppInfo::setProgramDir(path("program"));
        mCommon::SetTerminateHook([](int code) { throw Ended{code}; });
    }
    void TearDown() override
    {
        mMain::EndRun();
        mCommon::SetTerminateHook(nullptr);
        AppInfo::setProgramDir({});
        m_tmp.reset();
        TestEnv::TearDown();
    }

    std::optional<OwnTempFolder> m_tmp;
};

// A register or entrant row may hold Null in a column the upgrade re-cases
// (a file from elsewhere can). The start goes on: the Null stays Null, and
// the row's other names and the rows beside it are re-cased as ever.
TEST_F(UpgradeAtStartTest, ANullInAReCasedColumnStaysNullAndTheStartGoesOn)
{
    const struct {
        const char *table;
        const char *column;
        const char *row;   // the row whose cell is Null
        // A non-Null cell beside it: its column and row, and its text re-cased.
        const char *otherColumn;
        const char *otherRow;
        const char *recased;
    } cases[] = {
        {"Master", "Surname", "MasterId = 1", "Address4", "MasterId = 1", "Newtown"},
        {"Master", "Address4", "MasterId = 1", "Surname", "MasterId = 1", "Smith"},
        {"Player", "Surname", "PId = 1", "Surname", "PId = 2", "Smith-Jones"},
    };
    for (const auto &k : cases) {
        SCOPED_TRACE(std::string(k.table) + '.' + k.column);
        {
            SqlConnection &c = createDatabase().Db();
            c.exec("UPDATE Cntrl SET Vrsn = '1.00'");
            // Names in capitals, as the earlier product's import left them.
            c.insert("Master", {{"MasterId", 1}, {"Surname", "SMITH"}, {"Address4", "NEWTOWN"}});
            c.insert("Master", {{"MasterId", 2}, {"Surname", "O'BRIEN"}, {"Address4", "ST. ALBANS"}});
            c.insert("Player", {{"TId", 1}, {"PId", 1}, {"Surname", "MCDONALD"}});
            c.insert("Player", {{"TId", 1}, {"PId", 2}, {"Surname", "SMITH-JONES"}});
            c.exec(QString("UPDATE %1 SET %2 = NULL WHERE %3").arg(k.table, k.column, k.row));
            m_database.reset();
            gDatabase = nullptr;
        }

        try {
            ASSERT_TRUE(mMain::Main());
        } catch (const Ended &) {
            FAIL() << "the start ended in the fatal report: "
                   << (m_prompt->asked().isEmpty() ? std::string()
                                                   : m_prompt->asked().back().message.text.toStdString());
        }
        ASSERT_NE(frmMain::Instance(), nullptr);
        EXPECT_TRUE(frmMain::Instance()->isVisible());

        SqlConnection &db = gDatabase->Db();
        EXPECT_EQ(db.scalar("SELECT Vrsn FROM Cntrl").toString(), "1.03");
        EXPECT_EQ(db.scalar(QString("SELECT typeof(%2) FROM %1 WHERE %3").arg(k.table, k.column, k.row)).toString(),
                  QString("null"));
        EXPECT_EQ(db.scalar(QString("SELECT %2 FROM %1 WHERE %3").arg(k.table, k.otherColumn, k.otherRow)).toString(),
                  QString(k.recased));
        EXPECT_EQ(db.scalar("SELECT Surname FROM Master WHERE MasterId = 2").toString(), "O'Brien");

        const QString file = gDatabase->DataDb();
        mMain::EndRun();
        QFile::remove(file);
    }
}
