#include "FailingVfs.h"
#include "RunningMain.h"

#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/frmGradeClub.h"
#include "register_ui/frmMaster.h"
#include "StoredRows.h"
#include "ui/cntlDataList.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using namespace WindowTest;

namespace {

// The register view of the real main window over forty players under "B",
// on pages of 512 bytes so that their rows take several pages. The file
// layer under the program's connection fails the read a test chooses.
class RegisterFailedReadTest : public RunningMain
{
protected:
    void SetUp() override
    {
        RunningMain::SetUp();
        Transaction t(db());
        for (int i = 1; i <= Players; ++i)
            db().exec("INSERT INTO Master (MasterId, Surname, Forename, Address1, Address2) VALUES (?, ?, ?, ?, ?)",
                      {i, QStringLiteral("Baker%1").arg(i, 2, 10, QChar('0')), "Ann", "1 Long Lane", "Westbury"});
        t.commit();
        db().exec("PRAGMA page_size = 512");
        db().exec("VACUUM");
        view = frmMaster::Instance();
        ASSERT_TRUE(view);
        view->List();
    }

    int listed() { return find<QTableView>(find<cntlDataList>(view, "lstMaster"), "lstData")->model()->rowCount(); }

    static constexpr int Players = 40;
    frmMaster *view = nullptr;
    FailingVfs m_vfs;   // made before the program's connection opens through it
};

}

// A letter tab listed with one read failing anywhere on the way (the list,
// the player it makes current, the view's refresh): the user is told, the
// list is never a short one, and a player half read is never the current
// one that Update or Delete would save.
TEST_F(RegisterFailedReadTest, ALetterListedWithAFailedReadIsShownAndNeverShort)
{
    int emptied = 0;
    for (int k = 1; k < 200; ++k) {
        click(view, "tabChar_1");   // "A": nobody
        m_prompt->clear();
        db().exec("PRAGMA shrink_memory");   // what the tab lists comes from the file
        m_vfs.failRead(k);
        click(view, "tabChar_2");   // "B"
        m_vfs.disarm();
        const std::shared_ptr<cMaster> current = gControl->Master();
        const QString currentId = current ? current->MasterId() : QString();
        if (!m_vfs.failed()) {
            EXPECT_EQ(listed(), Players);
            EXPECT_EQ(currentId, "1");
            EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
            break;
        }
        ASSERT_EQ(m_prompt->messages().size(), 1) << "read " << k;
        EXPECT_TRUE(m_prompt->lastMessage().startsWith("3266: disk I/O error"))
            << "read " << k << ": " << m_prompt->lastMessage().toStdString();
        if (listed() == 0)
            ++emptied;
        else
            EXPECT_EQ(listed(), Players) << "read " << k;
        if (!currentId.isEmpty()) {
            EXPECT_EQ(current->Surname(), "Baker01") << "read " << k;
            EXPECT_EQ(current->Address2(), "Westbury") << "read " << k;
        } else {
            EXPECT_FALSE(view->cmdUpdate->isEnabled()) << "read " << k;
        }
    }
    EXPECT_GT(emptied, 0);
}

// A grade club chosen in the club picker with the club's read failing: the
// user is told, and the code, the club and the union stay as they were, so
// OK stores the grade club shown, never the new code beside the club before.
TEST_F(RegisterFailedReadTest, AGradeClubThatFailsToReadLeavesTheOneBefore)
{
    db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ABBY', 'Abbeyfield', '', 'EAST'),"
              " ('BRNT', 'Brentwood', '', 'WEST')");
    db().exec("UPDATE Master SET ClubCode = 'ABBY', ClubName = 'Abbeyfield', \"Union\" = 'E' WHERE MasterId = 1");
    frmGradeClub::Instance()->List()->DisplayList();   // the picker loaded at start-up lists the clubs now
    click(view, "tabChar_2");   // Baker01 current
    const auto stored = [this] { return rowsOf(db(), "SELECT ClubCode, ClubName, \"Union\" FROM Master WHERE MasterId = 1"); };
    int told = 0;
    for (int k = 1; k < 200; ++k) {
        bool failed = false;
        QStringList fields;
        onNextModal([&](QWidget &details) {
            onNextModal([&](QWidget &picker) {
                find<cntlDataList>(&picker, "lstClub")->SetSelKey("BRNT");
                m_prompt->clear();
                db().exec("PRAGMA shrink_memory");
                m_vfs.failRead(k);
                click(&picker, "cmdOk");
            });
            click(&details, "cmdGradeClub");
            m_vfs.disarm();
            failed = m_vfs.failed();
            fields << find<QLineEdit>(&details, "txtGradeCode")->text() << find<QLabel>(&details, "txtGradeClub")->text()
                   << find<QLineEdit>(&details, "txtUnion")->text();
            click(&details, "cmdOk");
        });
        click(view, "cmdUpdate");
        if (!failed) {
            EXPECT_EQ(fields, (QStringList{"BRNT", "Brentwood", "W"}));
            EXPECT_EQ(stored(), std::vector<std::string>{"BRNT|Brentwood|W"});
            EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
            break;
        }
        ASSERT_EQ(m_prompt->messages().size(), 1) << "read " << k;
        EXPECT_TRUE(m_prompt->lastMessage().startsWith("3266: disk I/O error"))
            << "read " << k << ": " << m_prompt->lastMessage().toStdString();
        EXPECT_EQ(fields, (QStringList{"ABBY", "Abbeyfield", "E"})) << "read " << k;
        EXPECT_EQ(stored(), std::vector<std::string>{"ABBY|Abbeyfield|E"}) << "read " << k;
        ++told;
    }
    EXPECT_GT(told, 0);
}
