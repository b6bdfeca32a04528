/*
 * Tests frmPlayerList, the window that sets the register list beside the tournament's entrant
 * grid. The tests cover entering register people, typing pins, searching names as they are typed,
 * removal and withdrawal, and new entrants and pin allocation opened from the window. Each test
 * opens the window modally through inPlayerList, which closes it afterwards unless the steps
 * already did. The helpers read the grids' QTableView models directly, and the outcome is checked
 * against the tournament object, the control's current Master and the stored rows.
 */
#include "EntrantsFixture.h"

#include "tournament_ui/cntlPlayerList.h"
#include "tournament_ui/frmPlayerList.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>
#include <QTableView>
#include <QTimer>

using namespace WindowTest;

namespace {

class PlayerListTest : public EntrantsTest
{
protected:
    // The grid's lines as "pin|name", top to bottom.
    static QStringList lines(cntlPlayerList *grid)
    {
        // Column 1 holds the pin and column 2 the name. Pins come back padded to three characters,
        // so an empty pin reads "   " and pin 1 reads "  1".
        auto *view = grid->findChild<QTableView *>();
        QStringList out;
        for (int r = 0; r < view->model()->rowCount(); ++r)
            out << view->model()->index(r, 1).data().toString() + '|' + view->model()->index(r, 2).data().toString();
        return out;
    }
    static QTableView *view(QWidget *list) { return list->findChild<QTableView *>(); }
    // A single click first makes the row current, then a double click at the same point triggers
    // the row's action; both aim at the centre of the row's column 1 cell.
    static void doubleClick(QTableView *grid, int row)
    {
        const QPoint at = grid->visualRect(grid->model()->index(row, 1)).center();
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, at);
    }
    static bool enabled(QWidget *window, const char *name) { return find<QPushButton>(window, name)->isEnabled(); }
    // Opens the player list window and runs the test's steps in it.
    void inPlayerList(const std::function<void(frmPlayerList &)> &steps)
    {
        // The window is a local, so it is destroyed once the steps return. The visibility check
        // lets steps that already closed the window skip cmdClose.
        frmPlayerList window;
        runModal(window, [&](QDialog &) {
            QApplication::setActiveWindow(&window);
            steps(window);
            if (window.isVisible())
                click(&window, "cmdClose");
        });
    }
};

}

TEST_F(PlayerListTest, RegisterPlayersAreEnteredOnceWithAddOrADoubleClick)
{
    auto t = openTournament();
    auto adams = person("Adams", "Ann");
    auto baker = person("Baker", "Bob");
    auto brown = person("Brown", "Cy");
    // Baker is entered before the window opens, so the register lists one person who is already in
    // the tournament.
    t->Players()->EnterFromMaster(t->TournId(), *baker);

    inPlayerList([&](frmPlayerList &w) {
        // The register opens on its search tab with nothing listed.
        for (const char *name : {"cmdMasterView", "cmdMasterUpdate", "cmdMasterDelete", "cmdMatch", "cmdAdd"})
            EXPECT_FALSE(enabled(&w, name)) << name;
        EXPECT_TRUE(enabled(&w, "cmdMasterNew"));

        // The B tab lists Baker and Brown, and its first row, Baker, becomes the control's current
        // Master.
        click(&w, "tabChar_2");   // "B"
        auto *register_ = view(find<QWidget>(&w, "lstMaster"));
        ASSERT_EQ(register_->model()->rowCount(), 2);
        EXPECT_EQ(gControl->Master()->MasterId(), baker->MasterId());
        EXPECT_FALSE(enabled(&w, "cmdAdd"));   // already entered
        // Double-clicking Baker, who is already entered, adds nothing: the count stays 1.
        doubleClick(register_, 0);
        EXPECT_EQ(t->Players()->Count(), 1);

        register_->setFocus();
        // Down moves the register to Brown, the current Master follows the row, and Add turns on
        // because Brown is not entered yet.
        press(register_, Qt::Key_Down);
        EXPECT_EQ(gControl->Master()->MasterId(), brown->MasterId());
        ASSERT_TRUE(enabled(&w, "cmdAdd"));
        click(&w, "cmdAdd");
        // Once added, Brown is the tournament's selected player, the entrant grid selects his new
        // row and Add turns off again.
        EXPECT_FALSE(enabled(&w, "cmdAdd"));
        ASSERT_NE(t->SelPlayer(), nullptr);
        EXPECT_EQ(t->SelPlayer()->MasterId(), brown->MasterId());
        auto *grid = find<cntlPlayerList>(&w, "lstPlayer");
        EXPECT_EQ(grid->SelKey(), t->SelPlayer()->PlayerId());
        EXPECT_EQ(grid->SelName(), "Brown, Cy");

        click(&w, "tabChar_1");   // "A"
        // On the A tab, a double click enters Adams. A second double click on the same row does
        // not enter him again, so the grid lists three entrants in entry order, all with empty
        // pins.
        doubleClick(register_, 0);
        EXPECT_EQ(grid->SelName(), "Adams, Ann");
        doubleClick(register_, 0);
        EXPECT_EQ(lines(grid), QStringList({"   |Baker, Bob", "   |Brown, Cy", "   |Adams, Ann"}));
    });
    // Three Player rows with three distinct MasterIds: no person was entered twice.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 3);
    EXPECT_EQ(db().scalar("SELECT count(DISTINCT MasterId) FROM Player").toInt(), 3);
}

TEST_F(PlayerListTest, PinsTypedInTheGridGoToTheirOwnRow)
{
    auto t = openTournament();
    entrant("Adams");
    entrant("Brown");
    entrant("Cole");
    inPlayerList([&](frmPlayerList &w) {
        auto *grid = find<cntlPlayerList>(&w, "lstPlayer");
        auto *box = find<QLineEdit>(grid, "txtInp");
        // Clicking the name cell of the selected first row opens the pin box txtInp over it and
        // gives it focus.
        grid->SetSelKey("1");
        QTest::mouseClick(view(grid)->viewport(), Qt::LeftButton, {},
                          view(grid)->visualRect(view(grid)->model()->index(0, 2)).center());
        ASSERT_TRUE(box->hasFocus());

        // Refused pins keep the box on its row and store nothing.
        for (const char *refused : {"2.5", "40000", "0", "-3", "1,5"}) {
            // Each refused value (a fraction, one above 32767, zero, a negative and one with a
            // comma) keeps Down from leaving row 0, keeps focus in the box and leaves Adams's pin
            // empty.
            replaceText(box, refused);
            press(box, Qt::Key_Down);
            EXPECT_EQ(grid->Row(), 0) << refused;
            EXPECT_TRUE(box->hasFocus()) << refused;
            EXPECT_EQ(t->Players()->item("1")->Pin(), "") << refused;
        }
        EXPECT_EQ(find<QStatusBar>(&w, "sbMsg")->currentMessage(), "A pin is a whole number from 1 to 32767");

        // " 07" is accepted with its leading space and zero, and Down commits it and moves to
        // Brown's row with the box still usable.
        replaceText(box, " 07");
        press(box, Qt::Key_Down);
        EXPECT_EQ(grid->Row(), 1);
        EXPECT_EQ(t->SelPlayer()->Surname(), "Brown");
        // Typed on Brown's row, committed by a click on Cole's: Brown's pin.
        replaceText(box, "3");
        QTest::mouseClick(view(grid)->viewport(), Qt::LeftButton, {},
                          view(grid)->visualRect(view(grid)->model()->index(2, 2)).center());
        EXPECT_EQ(t->SelPlayer()->Surname(), "Cole");
        // Tab commits and stays on the row.
        replaceText(box, "1");
        press(box, Qt::Key_Tab);
        EXPECT_EQ(t->SelPlayer()->Surname(), "Cole");
        // Tab commits Cole's pin 1, keeps the row and hides the box.
        EXPECT_FALSE(box->isVisible());
        // A pin still in the box when the window closes is kept.
        grid->SetSelKey("1");
        // The qualified call runs cntlEditGrid's own SetFocus rather than any override in
        // cntlPlayerList, which gets the box ready on Adams's row again.
        grid->cntlEditGrid::SetFocus();
        replaceText(box, "2");
        // Escape does not discard the typed "2": once the window closes, Adams's stored pin is 2.
        press(box, Qt::Key_Escape);
    });
    // Adams's 2 replaced his earlier pin, Brown kept the 3 committed by the click, and Cole kept
    // the 1 committed by Tab; the in-memory entrant agrees with the stored row.
    EXPECT_EQ(storedPins(), QStringList({"Adams:2", "Brown:3", "Cole:1"}));
    EXPECT_EQ(t->Players()->item("1")->Pin(), "2");
}

TEST_F(PlayerListTest, TypingSearchesTheNamesUntilFiveSecondsPass)
{
    openTournament();
    for (const char *name : {"Adams", "Smith", "Smythe", "Brown"})
        entrant(name);
    // The entrant helper gives each of these the forename Ann, as the selected names "Smith, Ann"
    // and "Brown, Ann" show.
    inPlayerList([&](frmPlayerList &w) {
        auto *grid = find<cntlPlayerList>(&w, "lstPlayer");
        // The grid is ordered by name for the search. tmrQuery is the timer that runs for 5000 ms
        // while a search is under way.
        click(grid, "cmdButton_2");   // by name
        auto *timer = grid->findChild<QTimer *>("tmrQuery");
        grid->SetFocus();
        // "s" selects the first name from S onwards, Smith.
        typeText(view(grid), "s");
        EXPECT_EQ(grid->SelName(), "Smith, Ann");
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), 5000);
        // The search moved the row, so Smith's pin is open for the next key.
        auto *box = find<QLineEdit>(grid, "txtInp");
        // Because the row moved, focus is now in the pin box, so "m" goes into the box and the
        // search text stays "s". Clearing the box leaves no pin typed.
        ASSERT_EQ(QApplication::focusWidget(), box);
        typeText(box, "m");
        EXPECT_EQ(box->text(), "m");
        EXPECT_EQ(grid->SearchText(), "s");
        replaceText(box, "");

        // Focus goes back to the grid before each key, because a search that moves the row opens
        // the pin box.
        grid->SetFocus();
        press(view(grid), Qt::Key_Backspace);
        EXPECT_EQ(grid->SearchText(), "");
        grid->SetFocus();
        typeText(view(grid), "b");
        EXPECT_EQ(grid->SelName(), "Brown, Ann");
        grid->SetFocus();
        // Ctrl+L empties the search text, so "z" starts a fresh search.
        press(view(grid), Qt::Key_L, Qt::ControlModifier);
        EXPECT_EQ(grid->SearchText(), "");
        typeText(view(grid), "z");   // after every name: the last one before it
        EXPECT_EQ(grid->SelName(), "Smythe, Ann");
        // A letter typed with its combining mark is one character to Backspace.
        grid->SetFocus();
        // "u" followed by the combining diaeresis U+0308 counts as one character, so one Backspace
        // removes both and leaves "z".
        typeText(view(grid), "u\u0308");
        press(view(grid), Qt::Key_Backspace);
        EXPECT_EQ(grid->SearchText(), "z");
        grid->SetFocus();
        press(view(grid), Qt::Key_Escape);   // empties the search, keeps the window
        EXPECT_EQ(grid->SearchText(), "");
        EXPECT_TRUE(w.isVisible());
    });
}

TEST_F(PlayerListTest, RemoveAsksNamingTheGamesLostAndRemovesEntrantAndGamesTogether)
{
    auto t = openTournament();
    entrant("Adams");
    entrant("Brown");
    entrant("Cole");
    for (const char *row : {"1, 1, 1, 2, 'W'", "2, 1, 3, 1, 'D'", "2, 2, 2, 0, 'W'"})
        db().exec(QString("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (%1, %2)")
                      .arg(t->TournId(), row));
    // The three rows are round, board, White, Black and result; Adams (1) is in two games, and
    // Brown (2) is in the round 2 board 2 game.
    t->Results()->LoadAllResults();
    // The count is taken after loading, so the end can check that the in-memory results lost the
    // same three rows as the table.
    const int rowsBefore = t->Results()->Count();

    inPlayerList([&](frmPlayerList &w) {
        auto *grid = find<cntlPlayerList>(&w, "lstPlayer");
        grid->SetSelKey("1");
        // Answering No leaves all three entrants and all three Result rows in place.
        m_prompt->answer(PromptAnswer::No);
        click(&w, "cmdRemove");
        EXPECT_EQ(m_prompt->lastMessage(),
                  "Adams, Ann has played 2 games in this Tournament. Removing the player deletes those games, "
                  "and with it the opponent's result.\nDo you want to remove Adams, Ann from the Tournament?");
        EXPECT_EQ(t->Players()->Count(), 3);
        EXPECT_EQ(db().scalar("SELECT count(*) FROM Result").toInt(), 3);

        m_prompt->answer(PromptAnswer::Yes);
        click(&w, "cmdRemove");
        // Yes removes Adams and both his games, and Brown becomes the selected entrant.
        EXPECT_EQ(lines(grid), QStringList({"   |Brown, Ann", "   |Cole, Ann"}));
        EXPECT_EQ(t->SelPlayer()->Surname(), "Brown");

        // An entrant without games is asked about plainly.
        click(&w, "cmdWithdraw");
        // The withdrawn entrant's name cell is drawn struck out.
        EXPECT_TRUE(t->Players()->item("2")->Withdrawn());
        EXPECT_TRUE(view(grid)->model()->index(0, 2).data(Qt::FontRole).value<QFont>().strikeOut());
        // A reinstatement the engine refuses is shown and leaves the entrant withdrawn.
        db().exec("CREATE TRIGGER Refused BEFORE UPDATE ON Player BEGIN SELECT RAISE(ABORT, 'disk full'); END");
        m_prompt->clear();
        click(&w, "cmdWithdraw");
        // The trigger is dropped straight after the click. The prompt was cleared before it, so
        // the message checked is the refusal's own.
        db().exec("DROP TRIGGER Refused");
        EXPECT_TRUE(m_prompt->lastMessage().contains(": disk full")) << m_prompt->lastMessage().toStdString();
        EXPECT_TRUE(t->Players()->item("2")->Withdrawn());
        // The first Remove takes Cole after the plain question. The second removes the entrant
        // then selected, Brown, and the grid is left empty.
        grid->SetSelKey("3");
        m_prompt->answer(PromptAnswer::Yes);
        click(&w, "cmdRemove");
        EXPECT_EQ(m_prompt->lastMessage(), "Do you want to remove Cole, Ann from the Tournament?");
        m_prompt->answer(PromptAnswer::Yes);
        click(&w, "cmdRemove");
        // With no entrants left, every per-entrant button is off and only New stays on.
        EXPECT_TRUE(lines(grid).isEmpty());
        for (const char *name : {"cmdPlayerView", "cmdPlayerUpdate", "cmdRemove", "cmdWithdraw", "cmdTPin"})
            EXPECT_FALSE(enabled(&w, name)) << name;
        EXPECT_TRUE(enabled(&w, "cmdPlayerNew"));
    });
    // All three Result rows are gone: Adams's two games and then Brown's one.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Result").toInt(), 0);
    EXPECT_EQ(t->Results()->Count(), rowsBefore - 3);
}

TEST_F(PlayerListTest, NewEntrantsAndPinsFromTheListShowInItsGrid)
{
    auto t = openTournament();
    // Brown, graded 150, is the only entrant before the new one is typed in.
    entrant("Brown", "Bob", "150");
    inPlayerList([&](frmPlayerList &w) {
        auto *grid = find<cntlPlayerList>(&w, "lstPlayer");
        // The surname is typed in lower case and shows as "Adams". With no forename given, the
        // grid shows the surname alone.
        onNextModal([&](QWidget &details) {
            QApplication::setActiveWindow(&details);
            EXPECT_EQ(details.windowTitle(), "Player Details");
            auto *surname = find<QLineEdit>(&details, "txtSurname");
            surname->setFocus();
            typeText(surname, "adams");
            press(surname, Qt::Key_Tab);
            replaceText(find<QLineEdit>(&details, "txtGrade"), "180");
            click(&details, "cmdOk");
        });
        // The new entrant is selected both in the grid and in the tournament.
        click(&w, "cmdPlayerNew");
        EXPECT_EQ(grid->SelName(), "Adams");
        EXPECT_EQ(t->SelPlayer()->Surname(), "Adams");

        // cmdTPin opens the pin dialog, and Apply numbers by grade, so Adams (180) gets pin 1
        // ahead of Brown (150).
        onNextModal([&](QWidget &pins) {
            EXPECT_EQ(pins.windowTitle(), "Allocate Pin Numbers");
            click(&pins, "cmdApply");   // by grade
            // The list window's grid follows at once, under the dialog.
            EXPECT_EQ(lines(grid), QStringList({"  1|Adams", "  2|Brown, Bob"}));
            click(&pins, "cmdClose");
        });
        click(&w, "cmdTPin");
        // After the pin dialog closes, the selection is still Adams.
        EXPECT_EQ(grid->SelName(), "Adams");
    });
}
