#include "FailingVfs.h"
#include "PairingsFixture.h"

#include "data/cControl.h"
#include "platform/ScriptedPrompt.h"
#include "records/cMaster.h"
#include "register_ui/frmGradeClub.h"
#include "tournament_ui/frmTournamentDetails.h"

#include <QLabel>
#include <QPushButton>
#include <QTimer>

using WindowTest::click;

namespace {

// The finished congress on pages of 512 bytes, so that its entrants and its
// pairing rows take several pages each and a read can fail part-way through
// them. The file layer under the program's connection fails the read a
// test chooses; the tests walk that read from the first on until the whole
// command runs through, as a failure could come at any of them.
class TournamentFailedReadTest : public PairingsThroughMainTest
{
protected:
    void SetUp() override
    {
        PairingsThroughMainTest::SetUp();
        finishedCongress();
        db().exec("PRAGMA page_size = 512");
        db().exec("VACUUM");
        mainWindow();
    }

    // The k-th read of the file from now on fails. The pages the
    // connection holds are let go first, so that what a command reads
    // comes from the file.
    void failRead(int k)
    {
        m_prompt->clear();
        db().exec("PRAGMA shrink_memory");
        m_vfs.failRead(k);
    }
    // Whether the armed read failed; nothing fails after this.
    bool readFailed()
    {
        m_vfs.disarm();
        return m_vfs.failed();
    }
    // The user was told once, with the engine's number and text.
    void expectToldOfTheFailedRead(int k)
    {
        ASSERT_EQ(m_prompt->messages().size(), 1) << "read " << k;
        EXPECT_TRUE(m_prompt->lastMessage().startsWith("3266: disk I/O error"))
            << "read " << k << ": " << m_prompt->lastMessage().toStdString();
    }

    QStringList storedRounds()
    {
        QStringList rows;
        for (int round = 1; round <= 5; ++round)
            rows << stored(round);
        return rows;
    }
    static QStringList roundsInMemory()
    {
        QStringList rows;
        for (int round = 1; round <= 5; ++round)
            rows << inMemory(round);
        return rows;
    }

    FailingVfs m_vfs;   // made before the fixture's connection opens through it
};

}

// Pairings and Results with one read failing while it reads the rounds (or
// while OK writes the round), then OK: the user is told, OK stores nothing
// read part-way, and the stored rounds, the stored figures and the rounds
// the open tournament holds are as before.
TEST_F(TournamentFailedReadTest, ARoundReadCutShortIsShownAndNeverSaved)
{
    ASSERT_TRUE(openThroughDialog());
    const QStringList rounds = storedRounds(), figures = storedFigures();
    ASSERT_EQ(roundsInMemory(), rounds);
    int told = 0;
    for (int k = 1; k < 200; ++k) {
        failRead(k);
        const bool ok = runPairings([](QDialog &d) {
            click(&d, "cmdOk");
            if (QApplication::activeModalWidget() == &d)
                click(&d, "cmdCancel");
        });
        const bool failed = readFailed();
        EXPECT_EQ(storedRounds(), rounds) << "read " << k;
        EXPECT_EQ(storedFigures(), figures) << "read " << k;
        EXPECT_EQ(roundsInMemory(), rounds) << "read " << k;
        if (!failed) {
            EXPECT_TRUE(ok);
            EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
            break;
        }
        expectToldOfTheFailedRead(k);
        ++told;
    }
    EXPECT_GT(told, 3);
}

// Opening the tournament with one read failing while its row, entrants or
// pairing rows are read: the user is told and the tournament is not opened,
// so no entrant list read part-way can reach a later save; nothing stored
// changes. A read failing once it has opened (the view's refresh) leaves it
// open, whole. Once every read succeeds, it opens whole.
TEST_F(TournamentFailedReadTest, ATournamentReadCutShortIsShownAndNotOpened)
{
    // The figures stored as opening the whole tournament stores them.
    openTournament();
    OpenTournament().Players()->RecalcAll(5);
    m_control.SetTournament(nullptr);
    const QStringList rounds = storedRounds(), figures = storedFigures();
    const auto expectWholeIfOpen = [&](int k) {
        EXPECT_EQ(storedRounds(), rounds) << "read " << k;
        EXPECT_EQ(storedFigures(), figures) << "read " << k;
        if (m_control.Tournament()) {
            EXPECT_EQ(OpenTournament().Players()->Count(), 14) << "read " << k;
            EXPECT_EQ(roundsInMemory(), rounds) << "read " << k;
        }
    };
    int notOpened = 0;
    for (int k = 1; k < 200; ++k) {
        failRead(k);
        const bool opened = openThroughDialog();
        const bool failed = readFailed();
        expectWholeIfOpen(k);
        if (!failed) {
            EXPECT_TRUE(opened);
            EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
            break;
        }
        expectToldOfTheFailedRead(k);
        if (!m_control.Tournament()) {
            EXPECT_FALSE(opened) << "read " << k;
            ++notOpened;
        }
    }
    EXPECT_GT(notOpened, 3);
}

// Copy and Delete with one read failing while the chosen tournament and its
// details load: the tournament open before stays open, whole, so a later OK
// in Pairings and Results stores its rounds as they are.
TEST_F(TournamentFailedReadTest, CopyOrDeleteWithAReadCutShortKeepsTheOpenTournamentWhole)
{
    ASSERT_TRUE(openThroughDialog());
    const QStringList rounds = storedRounds();
    for (const char *command : {"cmdCopy", "cmdDelete"}) {
        SCOPED_TRACE(command);
        int told = 0;
        for (int k = 1; k < 200; ++k) {
            failRead(k);
            // The details, when they come up, are cancelled.
            QTimer cancelDetails;
            QObject::connect(&cancelDetails, &QTimer::timeout, [] {
                if (auto *details = qobject_cast<frmTournamentDetails *>(QApplication::activeModalWidget()))
                    click(details, "cmdCancel");
            });
            cancelDetails.start(5);
            WindowTest::onNextModal([&](QWidget &d) {
                WindowTest::find<cntlDataList>(&d, "lstGarvick")->SetSelName("Club");
                click(&d, command);
                if (QApplication::activeModalWidget() == &d)
                    click(&d, "cmdCancel");
            });
            mainWindow().ToolbarButton("OpenTournament")->trigger();
            const bool failed = readFailed();
            ASSERT_TRUE(m_control.Tournament()) << "read " << k;
            EXPECT_EQ(OpenTournament().Players()->Count(), 14) << "read " << k;
            EXPECT_EQ(roundsInMemory(), rounds) << "read " << k;
            if (!failed)
                break;
            expectToldOfTheFailedRead(k);
            ++told;
        }
        EXPECT_GT(told, 0);
        // The rounds held are stored again as they are.
        runPairings([](QDialog &d) { click(&d, "cmdOk"); });
        EXPECT_EQ(storedRounds(), rounds);
    }
}

// Player List with one read failing as a register row is chosen: the user
// is told, and the person selected before is no longer current, so ">>>"
// never enters that one in place of the row shown (nor do Match, Update or
// Delete act on it).
TEST_F(TournamentFailedReadTest, PlayerListNeverActsOnThePersonBeforeAFailedRead)
{
    db().exec("INSERT INTO Master (MasterId, Surname, Forename) VALUES (1, 'Reed', 'Rob'), (2, 'Ross', 'Ray')");
    ASSERT_TRUE(openThroughDialog());
    int told = 0;
    WindowTest::onNextModal([&](QWidget &list) {
        click(&list, "tabChar_18");   // "R"
        auto *rows = WindowTest::find<QTableView>(WindowTest::find<QWidget>(&list, "lstMaster"), "lstData");
        ASSERT_EQ(rows->model()->rowCount(), 2);
        for (int k = 1; k < 200; ++k) {
            rows->setCurrentIndex(rows->model()->index(0, 1));   // Reed, read whole
            ASSERT_EQ(m_control.Master()->MasterId(), "1");
            failRead(k);
            rows->setCurrentIndex(rows->model()->index(1, 1));   // Ross
            const bool failed = readFailed();
            click(&list, "cmdAdd");   // ">>>"
            if (!failed) {
                EXPECT_EQ(m_control.Master()->MasterId(), "2");
                EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
                break;
            }
            expectToldOfTheFailedRead(k);
            ++told;
            EXPECT_EQ(m_control.Master()->MasterId(), "") << "read " << k;
            for (const char *b : {"cmdMasterView", "cmdMasterUpdate", "cmdMasterDelete", "cmdMatch", "cmdAdd"})
                EXPECT_FALSE(WindowTest::find<QPushButton>(&list, b)->isEnabled()) << b << ", read " << k;
        }
        click(&list, "cmdClose");
    });
    click(mainWindow().TournamentWindow(), "cmdAdd");
    EXPECT_GT(told, 0);
    // Ross alone entered from the register, once read whole.
    EXPECT_EQ(db().queryText("SELECT MasterId FROM Player WHERE MasterId > 0")[0], QVector<QString>{"2"});
    EXPECT_EQ(OpenTournament().Players()->Count(), 15);
}

// An entrant's grade club chosen in the club picker with the club's read
// failing: the user is told, and the code and the club stay as they were,
// so OK stores the grade club shown, never the new code beside the club
// before.
TEST_F(TournamentFailedReadTest, AnEntrantsGradeClubThatFailsToReadLeavesTheOneBefore)
{
    db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ABBY', 'Abbeyfield', '', ''),"
              " ('BRNT', 'Brentwood', '', '')");
    db().exec("UPDATE Player SET ClubCode = 'ABBY', ClubName = 'Abbeyfield'");
    ASSERT_TRUE(openThroughDialog());
    ASSERT_TRUE(OpenTournament().SelPlayer());
    const QString id = OpenTournament().SelPlayer()->PlayerId();
    const auto stored = [&] {
        const auto columns = db().queryText("SELECT ClubCode, ClubName FROM Player WHERE PId = ?", {id.toInt()});
        return columns[0] + columns[1];
    };
    int told = 0;
    for (int k = 1; k < 200; ++k) {
        bool failed = false;
        QStringList fields;
        WindowTest::onNextModal([&](QWidget &details) {
            WindowTest::onNextModal([&](QWidget &picker) {
                WindowTest::find<cntlDataList>(&picker, "lstClub")->SetSelKey("BRNT");
                failRead(k);
                click(&picker, "cmdOk");
            });
            click(&details, "cmdGradeClub");
            failed = readFailed();
            fields << WindowTest::find<QLabel>(&details, "txtGradeCode")->text()
                   << WindowTest::find<QLabel>(&details, "txtGradeClub")->text();
            click(&details, "cmdOk");
        });
        click(mainWindow().TournamentWindow(), "cmdUpdate");
        if (!failed) {
            EXPECT_EQ(fields, (QStringList{"BRNT", "Brentwood"}));
            EXPECT_EQ(stored(), (QVector<QString>{"BRNT", "Brentwood"}));
            EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
            break;
        }
        expectToldOfTheFailedRead(k);
        ++told;
        EXPECT_EQ(fields, (QStringList{"ABBY", "Abbeyfield"})) << "read " << k;
        EXPECT_EQ(stored(), (QVector<QString>{"ABBY", "Abbeyfield"})) << "read " << k;
    }
    EXPECT_GT(told, 0);
    frmGradeClub::Unload();
}
