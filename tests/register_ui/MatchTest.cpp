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
