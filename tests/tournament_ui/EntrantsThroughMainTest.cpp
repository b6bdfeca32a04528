#include "EntrantsFixture.h"

#include "shell/frmMain.h"
#include "tournament_ui/cntlPlayerList.h"
#include "tournament_ui/frmTournament.h"
#include "ui/cntlDataList.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableView>

using namespace WindowTest;

namespace {

// An organiser's way from an empty tournament to entrants with pins, as a
// user takes it: through the real main window and its tournament view.
class EntrantsThroughMainTest : public EntrantsThroughMainWindowTest
{
protected:
    // Ctrl+N, a title, Enter: the new tournament is open in its view.
    void newTournament(const QString &title)
    {
        onNextModal([&](QWidget &d) {
            QApplication::setActiveWindow(&d);
            auto *box = find<QLineEdit>(&d, "txtTitle");
            box->setFocus();
            typeText(box, title);
            press(box, Qt::Key_Return);
        });
        QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);
        ASSERT_NE(main->TournamentWindow(), nullptr);
    }

    frmTournament *view() { return main->TournamentWindow(); }

    // A new tournament with two entrants, listed in its view: the view lists
    // them again once the player list window closes. Returns the list's grid.
    QTableView *twoEntrantsListed()
    {
        newTournament("Club Championship");
        entrant("Adams", "Ann", "150");
        entrant("Brown", "Bob", "180");
        onNextModal([&](QWidget &list) { click(&list, "cmdClose"); });
        click(view(), "cmdAdd");
        return find<cntlDataList>(view(), "lstPlayer")->findChild<QTableView *>();
    }

    // The tournament view's list as "pin|name" lines.
    QStringList tournamentList()
    {
        auto *grid = find<cntlDataList>(view(), "lstPlayer")->findChild<QTableView *>();
        QStringList out;
        for (int r = 0; r < grid->model()->rowCount(); ++r)
            out << grid->model()->index(r, 1).data().toString().trimmed() + '|'
                    + grid->model()->index(r, 2).data().toString();
        return out;
    }
};

}

TEST_F(EntrantsThroughMainTest, FromAnEmptyTournamentToEntrantsWithPins)
{
    for (const char *surname : {"Adams", "Baker", "Brown"})
        person(surname, "Reg");
    newTournament("Club Championship");
    auto t = m_control.Tournament();

    onNextModal([&](QWidget &list) {
        QApplication::setActiveWindow(&list);
        EXPECT_EQ(list.windowTitle(), "Player List");
        // Half from the register with ">>>".
        for (const char *tab : {"tabChar_1", "tabChar_2"}) {
            click(&list, tab);
            auto *registerView = find<QWidget>(&list, "lstMaster")->findChild<QTableView *>();
            for (int row = 0; row < registerView->model()->rowCount(); ++row) {
                registerView->setFocus();
                registerView->setCurrentIndex(registerView->model()->index(row, 1));
                click(&list, "cmdAdd");
            }
        }
        // Half typed in.
        for (const char *surname : {"Cole", "Dunn", "Evans"}) {
            onNextModal([&](QWidget &details) {
                QApplication::setActiveWindow(&details);
                auto *box = find<QLineEdit>(&details, "txtSurname");
                box->setFocus();
                typeText(box, surname);
                press(box, Qt::Key_Return);
            });
            click(&list, "cmdPlayerNew");
        }
        EXPECT_EQ(find<cntlPlayerList>(&list, "lstPlayer")->Rows(), 6);
        // Pins by name, then checked.
        onNextModal([&](QWidget &pins) {
            QApplication::setActiveWindow(&pins);
            click(&pins, "optName");
            click(&pins, "cmdApply");
            onNextModal([&](QWidget &notes) {
                EXPECT_EQ(find<QPlainTextEdit>(&notes, "txtNotes")->toPlainText(),
                          "All Pin numbers correctly allocated");
                click(&notes, "cmdClose");
            });
            click(&pins, "cmdValidate");
            click(&pins, "cmdClose");
        });
        click(&list, "cmdTPin");
        click(&list, "cmdClose");
    });
    click(view(), "cmdAdd");

    EXPECT_EQ(t->Players()->Count(), 6);
    EXPECT_EQ(db().scalar("SELECT count(MasterId) FROM Player").toInt(), 3);
    QStringList lines = tournamentList();
    std::sort(lines.begin(), lines.end(), [](const QString &a, const QString &b) {
        return a.section('|', 0, 0).toInt() < b.section('|', 0, 0).toInt();
    });
    EXPECT_EQ(lines, QStringList({"1|Adams, Reg", "2|Baker, Reg", "3|Brown, Reg", "4|Cole", "5|Dunn", "6|Evans"}));
}

TEST_F(EntrantsThroughMainTest, TheTournamentViewsPinsAndDoubleClickOpenTheirWindows)
{
    QTableView *grid = twoEntrantsListed();
    ASSERT_EQ(tournamentList().size(), 2);
    const QPoint at = grid->visualRect(grid->model()->index(0, 2)).center();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    ASSERT_TRUE(find<QPushButton>(view(), "cmdTPin")->isEnabled());

    onNextModal([&](QWidget &pins) {
        EXPECT_EQ(pins.windowTitle(), "Allocate Pin Numbers");
        click(&pins, "cmdApply");   // by grade
        click(&pins, "cmdClose");
    });
    click(view(), "cmdTPin");
    EXPECT_EQ(tournamentList(), QStringList({"1|Brown, Bob", "2|Adams, Ann"}));

    QString mode;
    onNextModal([&](QWidget &details) {
        mode = find<QPushButton>(&details, "cmdCancel")->text();
        click(&details, "cmdCancel");
    });
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    EXPECT_EQ(mode, "Close");
}

// Tab from the view's first button walks every enabled control in the order
// the view sets, the player list's grid among them, and comes back round.
TEST_F(EntrantsThroughMainTest, TabWalksTheTournamentViewInItsOrderAndComesRound)
{
    QTableView *grid = twoEntrantsListed();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {},
                      grid->visualRect(grid->model()->index(0, 2)).center());

    QApplication::setActiveWindow(main.get());
    const TabWalk walk = walkTab(view(), {"cmdTUpdate", "cmdTNextRound", "lstPlayer", "cmdAdd", "cmdUpdate",
                                          "cmdWithdraw", "cmdTPairResult", "cmdTPin", "fTournament", "cmdTLocked"});
    // Every button takes part; the details panel shows labels only here, so
    // it has nothing to stop on.
    EXPECT_EQ(walk.expected.size(), 10);
    EXPECT_FALSE(walk.expected.contains("fTournament"));
    EXPECT_EQ(walk.walked, walk.expected);
}
