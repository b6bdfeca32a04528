#include "FailingVfs.h"
#include "RunningMain.h"
#include "StoredRows.h"
#include "WindowTest.h"

#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmBCFMaster.h"
#include "register_ui/frmMaster.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableView>

#include <utility>

using WindowTest::click;
using WindowTest::find;

namespace {

// The captions of the buttons that show, left to right.
QString shownButtons(QWidget &form)
{
    QStringList shown;
    for (const char *name : {"cmdClear", "cmdStop", "cmdMatch", "cmdNoMatch"}) {
        auto *b = find<QPushButton>(&form, name);
        if (b->isVisible())
            shown << b->text() + (b->isEnabled() ? "" : "(off)");
    }
    return shown.join(' ');
}

}

class MatchTest : public RunningMain
{
protected:
    void SetUp() override
    {
        RunningMain::SetUp();
        db().exec("INSERT INTO BCFMast (Ref, Name, Grade, Cat, RGrade, RCat, Club1) VALUES "
                  "('100001A', 'Smith, John', 150, 'A', 140, 'B', 'ABBY'), "
                  "('100002B', 'Smith, Jane', 120, 'C', NULL, '', NULL), "
                  "('100003C', 'Smithers, Jo', 90, 'D', NULL, '', NULL), "
                  "('200001D', 'Young, Amy', 170, 'A', 160, 'A', NULL)");
        db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ABBY', 'Abbeyfield', '', '')");
        mMain::RefreshMainMenus();
    }
    void addPlayer(int id, const char *surname, const char *forename, const char *code, int grade)
    {
        db().exec("INSERT INTO Master (MasterId, Surname, Forename, Code, Grade, GLett) VALUES (?, ?, ?, ?, ?, 'E')",
                  {id, surname, forename, *code ? QVariant(code) : QVariant(), grade});
    }
    std::shared_ptr<cMaster> player(const char *id)
    {
        auto m = std::make_shared<cMaster>();
        m->Load(id);
        return m;
    }
    std::vector<std::string> codesAndGrades()
    {
        return rowsOf(db(), "SELECT Surname, Code, Grade, GLett, RGrade, RLett FROM Master ORDER BY MasterId");
    }
    // The register view's Match button, with the player selected in its list.
    void matchFromRegister(const char *id, const QString &surname)
    {
        frmMaster *view = frmMaster::Instance();
        ASSERT_NE(view, nullptr);
        view->List()->SetTab(surname);
        view->List()->DisplayList();
        view->List()->SetSelKey(id);
        ASSERT_TRUE(view->cmdMatch->isEnabled());
        click(view->cmdMatch);
    }
    // The names the dialog's list shows.
    QStringList listed(QWidget &form)
    {
        auto *grid = find<QTableView>(find<QWidget>(&form, "lstBCF"), "lstData");
        QStringList names;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            names << grid->model()->index(r, 1).data().toString();
        return names;
    }
};

TEST_F(MatchTest, OnePlayerMatchClearAndClose)
{
    addPlayer(1, "Smith", "John", "", 0);
    frmBCFMaster *loaded = frmBCFMaster::Instance();
    ASSERT_NE(loaded, nullptr) << "start-up loads the matcher";
    EXPECT_FALSE(loaded->isVisible());

    // An uncoded player: the list searched for "Smith, J"; Match waits for a row.
    WindowTest::onNextModal([this](QWidget &form) {
        EXPECT_EQ(form.windowTitle(), "Select from BCF Grading List");
        EXPECT_EQ(listed(form), (QStringList{"Smith, Jane", "Smith, John"}));
        EXPECT_EQ(find<QLabel>(&form, "lblName")->text(), "Smith, John");
        EXPECT_EQ(find<QLabel>(&form, "lblMsg")->text(), "Select the matching player from the BCF Master List.");
        auto *grid = find<QTableView>(find<QWidget>(&form, "lstBCF"), "lstData");
        grid->setCurrentIndex(grid->model()->index(1, 1));
        EXPECT_EQ(shownButtons(form), "Match Close");
        auto *clubs = find<QListWidget>(&form, "lstClubs");
        ASSERT_EQ(clubs->count(), 6);
        EXPECT_EQ(clubs->item(0)->text(), "Abbeyfield");
        click(&form, "cmdMatch");
    });
    matchFromRegister("1", "Smith");
    EXPECT_EQ(codesAndGrades(), std::vector<std::string>{"Smith|100001A|150|A|140|B"});
    EXPECT_EQ(find<QLabel>(frmMaster::Instance(), "lblCode")->text(), "100001A") << "the details tab shows the match";
    EXPECT_EQ(frmBCFMaster::Instance(), loaded) << "hidden between uses, not unloaded";

    // Coded now: its row is selected, and Clear drops the code only.
    WindowTest::onNextModal([](QWidget &form) {
        EXPECT_EQ(shownButtons(form), "Clear Match Close");
        EXPECT_EQ(find<QLabel>(find<QWidget>(&form, "cntlBCFMasterDetails"), "lblCode")->text(), "100001A");
        click(&form, "cmdClear");
    });
    EXPECT_TRUE(frmBCFMaster::MatchPlayer(player("1"), &main()));
    EXPECT_EQ(codesAndGrades(), std::vector<std::string>{"Smith||150|A|140|B"});

    WindowTest::onNextModal([](QWidget &form) { click(&form, "cmdNoMatch"); });
    EXPECT_FALSE(frmBCFMaster::MatchPlayer(player("1"), &main()));
    WindowTest::onNextModal([](QWidget &form) { WindowTest::press(&form, Qt::Key_Escape); });
    EXPECT_FALSE(frmBCFMaster::MatchPlayer(player("1"), &main()));
    EXPECT_EQ(codesAndGrades(), std::vector<std::string>{"Smith||150|A|140|B"});
}

// Coded players are refreshed without a dialog, each only from the list's
// entry with the player's own code: a code the list lacks changes nobody.
TEST_F(MatchTest, BatchOfCodedPlayersWaitsForNobody)
{
    addPlayer(1, "Young", "Amy", "200001D", 100);
    addPlayer(2, "Smith", "John", "999999Z", 80);   // not in the list
    addPlayer(3, "Smith", "Jane", "100002B", 110);
    gControl->SetMaster(player("3"));
    m_prompt->onMessage([](const MessageRequest &r) { ADD_FAILURE() << r.text.toStdString(); });

    QTimer noModal;
    QObject::connect(&noModal, &QTimer::timeout, [] {
        if (QWidget *modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "the batch waited on " << WindowTest::describe(modal).toStdString();
            modal->close();
        }
    });
    noModal.start(5);
    choose("mnuTBCFMaster");
    EXPECT_EQ(codesAndGrades(), (std::vector<std::string>{"Young|200001D|170|A|160|A", "Smith|999999Z|80|E|NULL|NULL",
                                                          "Smith|100002B|120|C|NULL|"}));
    ASSERT_TRUE(gControl->Master());
    EXPECT_EQ(gControl->Master()->MasterId(), "3");
    EXPECT_EQ(frmBCFMaster::Instance(), nullptr) << "unloaded after the batch";
}

TEST_F(MatchTest, BatchAsksForUncodedPlayersNextMatchAndStop)
{
    addPlayer(1, "Adams", "Al", "", 0);
    addPlayer(2, "Smith", "John", "", 0);
    addPlayer(3, "Young", "Amy", "", 0);
    QStringList seen;
    // Adams: Next >>>; Smith: the first listed entry matched; Young: Stop.
    // The dialog is the same window at every showing: each player is
    // answered once, and a batch that keeps asking is stopped.
    QString lastAnswered;
    QTimer answering;
    QElapsedTimer clock;
    clock.start();
    QObject::connect(&answering, &QTimer::timeout, [&] {
        frmBCFMaster *form = frmBCFMaster::Instance();
        if (!form || !form->isVisible())
            return;
        const QString name = find<QLabel>(form, "lblName")->text();
        if (clock.elapsed() > 5000) {
            ADD_FAILURE() << "still asking about " << name.toStdString();
            click(form, "cmdStop");
            return;
        }
        if (name == lastAnswered)
            return;
        lastAnswered = name;
        seen << name + ": " + shownButtons(*form);
        if (name.startsWith("Adams")) {
            click(form, "cmdNoMatch");
        } else if (name.startsWith("Smith")) {
            auto *grid = find<QTableView>(find<QWidget>(form, "lstBCF"), "lstData");
            grid->setCurrentIndex(grid->model()->index(0, 1));
            click(form, "cmdMatch");
        } else {
            click(form, "cmdStop");
        }
    });
    answering.start(5);
    choose("mnuTBCFMaster");
    answering.stop();
    EXPECT_EQ(seen, (QStringList{"Adams, Al: Stop Match(off) Next >>>", "Smith, John: Stop Match Next >>>",
                                 "Young, Amy: Stop Match Next >>>"}));
    EXPECT_EQ(codesAndGrades(), (std::vector<std::string>{"Adams|NULL|0|E|NULL|NULL", "Smith|100002B|120|C|NULL|",
                                                          "Young|NULL|0|E|NULL|NULL"}));

    // After a batch, one-player use brings back Match and Close.
    WindowTest::onNextModal([&](QWidget &form) {
        EXPECT_EQ(shownButtons(form), "Match(off) Close");
        click(&form, "cmdNoMatch");
    });
    frmBCFMaster::MatchPlayer(player("1"), &main());
}

namespace {

// Fails the k-th read of the file from the moment the match dialog starts
// to show: the list it fills, the entry its row change reads, the clubs
// the entry's panel names.
class FailOnShowing : public QObject
{
public:
    explicit FailOnShowing(FailingVfs &vfs) : m_vfs(vfs) {}
    void arm(int k) { m_k = k; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (m_k && event->type() == QEvent::Show && qobject_cast<frmBCFMaster *>(watched)) {
            gDatabase->Db().exec("PRAGMA shrink_memory");   // what the showing reads comes from the file
            m_vfs.failRead(std::exchange(m_k, 0));
        }
        return false;
    }

private:
    FailingVfs &m_vfs;
    int m_k = 0;
};

// What the dialog offered when the test pressed Match.
struct Offered {
    bool asked = false;
    bool failed = false;   // the armed read had failed by then
    bool matchOn = false;
    QString selected;      // the list's selected row
    QString shown;         // the code the entry's panel shows
};

}

// The match dialog with one read failing as it shows, reached through
// Tools > Match Players or through the register's Match, for Smith, who
// has no code. The entry held before is 200001D: the coded player just
// before Smith in the batch, or the player matched earlier in the register.
class MatchFailedReadTest : public MatchTest, public testing::WithParamInterface<const char *>
{
protected:
    void SetUp() override
    {
        MatchTest::SetUp();
        qApp->installEventFilter(&m_failOnShowing);
        addPlayer(1, batch() ? "Adams" : "Young", batch() ? "Al" : "Amy", batch() ? "200001D" : "", 0);
        addPlayer(2, "Smith", "John", "", 0);
        addPlayer(3, "Young", "Bo", "100003C", 80);
    }
    void TearDown() override
    {
        qApp->removeEventFilter(&m_failOnShowing);
        MatchTest::TearDown();
    }

    bool batch() const { return GetParam() == std::string("batch"); }

    // Smith with no code again and, in the register, Young matched just
    // before him: the dialog holds her entry when it shows for Smith.
    void beforeSmith()
    {
        db().exec("UPDATE Master SET Code = NULL, Grade = 0, GLett = 'E', RGrade = NULL, RLett = NULL "
                  "WHERE MasterId = 2 OR (MasterId = 1 AND ?)",
                  {!batch()});
        if (batch())
            return;
        ASSERT_TRUE(answerWithMatch([this] { matchFromRegister("1", "Young"); }).matchOn);
        ASSERT_EQ(rowsOf(db(), "SELECT Code FROM Master WHERE MasterId = 1"), std::vector<std::string>{"200001D"});
    }

    // Smith current in the register, then the way in.
    void matchSmith()
    {
        frmMaster *view = frmMaster::Instance();
        view->List()->SetTab("Smith");
        view->List()->DisplayList();
        view->List()->SetSelKey("2");
        if (batch())
            choose("mnuTBCFMaster");
        else
            click(view->cmdMatch);
    }

    // Runs the steps, answering the dialog the first time it shows: Match,
    // then Close (Next >>> in the batch) when Match took nothing.
    Offered answerWithMatch(const std::function<void()> &steps)
    {
        Offered offered;
        QTimer answering;
        QObject::connect(&answering, &QTimer::timeout, [&] {
            frmBCFMaster *form = frmBCFMaster::Instance();
            if (offered.asked || !form || !form->isVisible())
                return;
            m_vfs.disarm();
            offered = {true, m_vfs.failed(), find<QPushButton>(form, "cmdMatch")->isEnabled(),
                       find<cntlMasterList>(form, "lstBCF")->SelKey(),
                       find<QLabel>(find<QWidget>(form, "cntlBCFMasterDetails"), "lblCode")->text()};
            click(form, "cmdMatch");
            if (form->isVisible())
                click(form, "cmdNoMatch");
        });
        answering.start(5);
        steps();
        return offered;
    }

    std::vector<std::string> smith()
    {
        return rowsOf(db(), "SELECT Code, Grade, GLett, RGrade, RLett FROM Master WHERE MasterId = 2");
    }

    FailingVfs m_vfs;   // made before the program's connection opens through it
    FailOnShowing m_failOnShowing{m_vfs};
};

// Whatever read fails, Match stores only the entry selected and shown; a
// failed read in the row change leaves the dialog holding no entry, so
// Match stores nothing on Smith. The failure is shown, and the player the
// register holds is the one in the file.
TEST_P(MatchFailedReadTest, MatchAfterAFailedReadStoresOnlyTheEntryShown)
{
    const std::vector<std::string> before = smith();
    ASSERT_EQ(before, std::vector<std::string>{"NULL|0|E|NULL|NULL"});
    int heldNothing = 0;
    for (int k = 1; k < 200; ++k) {
        SCOPED_TRACE("read " + std::to_string(k));
        ASSERT_NO_FATAL_FAILURE(beforeSmith());
        m_prompt->clear();
        m_failOnShowing.arm(k);
        const Offered offered = answerWithMatch([this] { matchSmith(); });
        m_vfs.disarm();
        ASSERT_TRUE(offered.asked);

        if (offered.matchOn) {
            EXPECT_EQ(offered.shown, offered.selected);
            EXPECT_EQ(db().scalar("SELECT Code FROM Master WHERE MasterId = 2").toString(), offered.selected);
        } else {
            EXPECT_EQ(smith(), before);
        }
        const std::shared_ptr<cMaster> current = gControl->Master();
        ASSERT_TRUE(current);
        ASSERT_EQ(current->MasterId(), "2");
        const std::shared_ptr<cMaster> stored = player("2");
        EXPECT_EQ(current->BCFCode(), stored->BCFCode());
        EXPECT_EQ(current->LongPlay() + current->LongPlayLett(), stored->LongPlay() + stored->LongPlayLett());
        EXPECT_EQ(current->RapidPlay() + current->RapidPlayLett(), stored->RapidPlay() + stored->RapidPlayLett());
        EXPECT_EQ(find<QLabel>(frmMaster::Instance(), "lblCode")->text(), stored->BCFCode());

        if (!offered.failed) {
            EXPECT_TRUE(offered.matchOn);
            EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
            break;
        }
        ASSERT_EQ(m_prompt->messages().size(), 1);
        EXPECT_TRUE(m_prompt->lastMessage().startsWith("3266: disk I/O error")) << m_prompt->lastMessage().toStdString();
        // A row was selected, but its entry could not be read.
        if (!offered.matchOn && !offered.selected.isEmpty())
            ++heldNothing;
    }
    EXPECT_GT(heldNothing, 0);
}

INSTANTIATE_TEST_SUITE_P(WaysIn, MatchFailedReadTest, testing::Values("batch", "register"),
                         [](const testing::TestParamInfo<const char *> &info) { return std::string(info.param); });
