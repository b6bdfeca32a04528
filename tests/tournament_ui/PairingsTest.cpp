/*
 * Drives the pairing and results dialog the way the organiser reaches it, through the real main
 * window, and checks what reaches the database and memory. Each test seeds entrants and Result
 * rows directly with the fixture helpers, then opens the tournament so scores are recalculated. It
 * then passes runDialog a set of steps whose keys, pastes and clicks go to whatever widget has the
 * focus. Checks inside the steps read the grid, the input box and the status bar. Checks
 * afterwards read the stored rows and scores, the in-memory results and the reports caught by
 * NotesRecorder.
 */
#include "PairingsFixture.h"

#include "reports/mPrintCntrl.h"
#include "shell/frmMain.h"
#include "tournament_ui/frmPairings.h"
#include "tournament_ui/frmTournament.h"
#include "ui/cntlDataList.h"

#include <QClipboard>
#include <QAction>
#include <QComboBox>
#include <QPushButton>
#include <QRegularExpression>
#include <QScrollBar>

using WindowTest::click;
using WindowTest::find;

namespace {

// Adds nothing to PairingsThroughMainTest; it only gives these tests their own fixture name.
class PairingsTest : public PairingsThroughMainTest
{
};

}

TEST_F(PairingsTest, RoundTypedFromTheKeyboardIsStoredAndScored)
{
    // With eight entrants, pin 8 is the withdrawn one; it is never paired here, so its stored
    // score ends as 0.
    addEntrants(8);
    openTournament();
    // In these tests the grid columns are Board 1, White pin 2, White name 3, Result 4, Black pin
    // 5 and Black name 6; Tab skips the name columns.
    const bool ok = runDialog([&](QDialog &d) {
        ASSERT_EQ(focused(), box(d));
        EXPECT_EQ(cell(d), "0,1");
        EXPECT_EQ(box(d)->text(), "1") << "an empty board offers the next board";
        EXPECT_EQ(box(d)->selectedText(), "1");
        key(Qt::Key_Tab);
        EXPECT_EQ(cell(d), "0,2");
        type("1");
        key(Qt::Key_Tab);
        // A result key sets the cell at once; the letter itself never stays in the box.
        type("w");
        EXPECT_EQ(box(d)->text(), "1 - 0") << "the key is dropped";
        key(Qt::Key_Tab);
        type("2");
        key(Qt::Key_Tab);
        // Tab from a Black pin wraps to the next line's Board, which again offers the next free
        // board number.
        EXPECT_EQ(cell(d), "1,1");
        EXPECT_EQ(box(d)->text(), "2");
        key(Qt::Key_Backtab);
        EXPECT_EQ(cell(d), "0,5") << "Shift+Tab from a Board goes to the previous line's Black pin";
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        // Second line: board 2 kept, pin 3 against pin 4, drawn; third line: pin 5 against pin 6,
        // Black wins.
        type("3");
        key(Qt::Key_Tab);
        type("D");
        key(Qt::Key_Tab);
        type("4");
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        type("5");
        key(Qt::Key_Tab);
        type("b");
        key(Qt::Key_Backtab);
        EXPECT_EQ(cell(d), "2,2");
        EXPECT_EQ(box(d)->text(), "  5");
        // The pin shows right-aligned in three places ("  3"), as the cell displays it.
        key(Qt::Key_Up);
        EXPECT_EQ(cell(d), "1,2") << "Up keeps the column";
        EXPECT_EQ(box(d)->text(), "  3");
        // Back to the third line, then on to the fourth: pin 7 with no Black pin, scored W, which
        // makes a bye.
        key(Qt::Key_Down);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        type("6");
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        type("7");
        key(Qt::Key_Tab);
        type("w");
        EXPECT_EQ(text(d, 0, 3), name(1));
        EXPECT_EQ(text(d, 3, 3), name(7));
        // Return closes the dialog by OK, which stores round 1.
        key(Qt::Key_Return);
    });
    EXPECT_TRUE(ok);
    // stored() writes player id 0 as "-", so the bye on board 4 reads "7--".
    EXPECT_EQ(stored(1), (QStringList{"1:1-2:W", "2:3-4:D", "3:5-6:B", "4:7--:W"}));
    // W gives White 1, D gives each 0.5, B gives Black 1; pin 7 gets 1 from the bye scored W; pin
    // 8 never played.
    EXPECT_EQ(storedScores(), (QStringList{"1=1", "2=0", "3=0.5", "4=0.5", "5=0", "6=1", "7=1", "8=0"}));

    // The results list printed from File > Print shows the new scores.
    WindowTest::onNextModal([&](QWidget &d) {
        // The print dialog's report list is picked by its shown text, and the HTML button writes
        // the page read below.
        auto *reports = find<QComboBox>(&d, "cmbPrint");
        reports->setCurrentIndex(reports->findText("Results List"));
        click(&d, "cmdHTML");
    });
    find<QAction>(m_main.get(), "mnuPrint")->trigger();
    const QString page = QString::fromUtf8(readFile(mPrintCntrl::WebPagePath()));
    // Grades were stored as 200 - pin, so Adams 199, Baker 198 and Dunn 196 sit between each name
    // and its score.
    for (const char *line : {"Adams, A\\.+ +199 +1 ", "Dunn, D\\.+ +196 +½\\s", "Baker, B\\.+ +198 +0 "})
        EXPECT_TRUE(page.contains(QRegularExpression(QString::fromUtf8(line)))) << line << "\n" << page.toStdString();
}

TEST_F(PairingsTest, ResultKeysSetTheResultAtOnceAndTypedResultsAreStored)
{
    // Two pairings with no results, so each key below changes an empty result.
    addEntrants(4);
    storeRow(1, 1, 1, 2, "");
    storeRow(1, 2, 3, 4, "");
    openTournament();
    runDialog([&](QDialog &d) {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        // Two Tabs from the first Board cell land on its Result cell.
        ASSERT_EQ(cell(d), "0,4");
        // item(1) is the pairing on the first grid line here, and item(2) the second, as the check
        // on the pasted result shows.
        const auto row = OpenTournament().Results()->item(1);
        // Each key with the text the box should then show and the code the pairing should hold at
        // once, before the box is left; Space clears both.
        const struct {
            Qt::Key key;
            Qt::KeyboardModifiers modifiers;
            QString shown;
            QString code;
        } cases[] = {
            {Qt::Key_W, Qt::NoModifier, "1 - 0", "W"},      {Qt::Key_B, Qt::NoModifier, "0 - 1", "B"},
            {Qt::Key_D, Qt::ShiftModifier, "\u00BD - \u00BD", "D"}, {Qt::Key_Z, Qt::NoModifier, "0 - 0", "Z"},
            {Qt::Key_N, Qt::NoModifier, "     ", "N"},      {Qt::Key_Space, Qt::NoModifier, "", ""},
        };
        for (const auto &c : cases) {
            key(c.key, c.modifiers);
            EXPECT_EQ(box(d)->text(), c.shown) << c.code.toStdString();
            EXPECT_EQ(row->Result(), c.code);
        }
        // Delete clears the result once the box is left.
        key(Qt::Key_D);
        // Delete empties only the box; the pairing keeps D until Tab leaves the cell.
        key(Qt::Key_Delete);
        EXPECT_EQ(box(d)->text(), "");
        key(Qt::Key_Tab);
        EXPECT_EQ(row->Result(), "");
        EXPECT_EQ(text(d, 0, 4), "");

        // A result typed as it is shown, here pasted (the blanks in it are
        // keys of their own), is stored as its code.
        key(Qt::Key_Down);
        // Tab after Delete moved the cursor to 0,5; Down and Shift+Tab reach the second line's
        // Result.
        key(Qt::Key_Backtab);
        ASSERT_EQ(cell(d), "1,4");
        QApplication::clipboard()->setText("0 - 1");
        key(Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(box(d)->text(), "0 - 1");
        key(Qt::Key_Tab);
        EXPECT_EQ(OpenTournament().Results()->item(2)->Result(), "B");

        // Anything else is refused on leaving: the box keeps it.
        key(Qt::Key_Backtab);
        // The box comes back ready for typing, so "1" replaces its text rather than being added to
        // it.
        type("1");
        key(Qt::Key_Tab);
        EXPECT_EQ(cell(d), "1,4");
        EXPECT_EQ(box(d)->text(), "1");
        EXPECT_FALSE(status(d).isEmpty());
        // A valid key still replaces the refused text, and Return closes by OK, so only Z on board
        // 2 is stored.
        key(Qt::Key_Z);
        key(Qt::Key_Return);
    });
    EXPECT_EQ(stored(1), (QStringList{"1:1-2:", "2:3-4:Z"}));
}

TEST_F(PairingsTest, PinsAndBoardsTheTableCannotHoldAreRefusedInTheCell)
{
    // Eight entrants, so pin 9 names no one and is refused along with the malformed pins.
    addEntrants(8);
    storeRow(1, 1, 1, 2, "W");
    storeRow(1, 2, 3, 4, "");
    openTournament();
    runDialog([&](QDialog &d) {
        const auto row = OpenTournament().Results()->item(1);
        key(Qt::Key_Tab);
        ASSERT_EQ(cell(d), "0,2");
        // Every refusal leaves the cursor in place, keeps the typed text selected for retyping,
        // puts a message in the status bar and leaves the stored White pin untouched.
        for (const QString bad : {"07", "9", "2.5", "70000", "x"}) {
            WindowTest::replaceText(box(d), bad);
            key(Qt::Key_Tab);
            EXPECT_EQ(cell(d), "0,2") << bad.toStdString();
            EXPECT_EQ(box(d)->text(), bad);
            EXPECT_EQ(box(d)->selectedText(), bad);
            EXPECT_FALSE(status(d).isEmpty()) << bad.toStdString();
            EXPECT_EQ(row->White()->Pin(), "1");
        }
        WindowTest::replaceText(box(d), "7");
        key(Qt::Key_Tab);
        EXPECT_EQ(cell(d), "0,4");
        EXPECT_TRUE(status(d).isEmpty());
        EXPECT_EQ(text(d, 0, 3), name(7));
        // Pin 7's player id is 107, so the pairing now holds the player and not a pin read as an
        // id.
        EXPECT_EQ(row->White()->PlayerId(), QString::number(id(7)));

        // An empty pin takes the player out of the pairing.
        key(Qt::Key_Backtab);
        // Shift+Tab from Result goes back to the White pin, skipping the name.
        key(Qt::Key_Delete);
        key(Qt::Key_Tab);
        EXPECT_EQ(row->White(), nullptr);
        EXPECT_EQ(text(d, 0, 3), "");

        key(Qt::Key_Backtab);
        key(Qt::Key_Backtab);
        ASSERT_EQ(cell(d), "0,1");
        for (const QString bad : {"2.5", "70000", "-", "b1"}) {
            WindowTest::replaceText(box(d), bad);
            key(Qt::Key_Tab);
            EXPECT_EQ(cell(d), "0,1") << bad.toStdString();
            EXPECT_EQ(row->Board(), "1");
        }
        // 32767 is accepted as a board, while 70000 was refused.
        WindowTest::replaceText(box(d), "32767");
        key(Qt::Key_Tab);
        EXPECT_EQ(row->Board(), "32767");

        // The first board for renumbering likewise, and so far that the
        // round's second pairing would pass the largest board; the box
        // can't be left empty.
        auto *first = find<QLineEdit>(&d, "txtFirstBoard");
        first->setFocus();
        WindowTest::replaceText(first, "");
        key(Qt::Key_Tab);
        QTest::qWait(20);
        EXPECT_EQ(focused(), first);
        first->setText("1");
        // Starting at 32767 would give the second pairing 32768, so it is refused like 40000 and
        // "abc"; the row keeps its board each time.
        for (const QString bad : {"40000", "32767", "abc"}) {
            first->setText(bad);
            click(&d, "cmdRenumber");
            EXPECT_FALSE(status(d).isEmpty()) << bad.toStdString();
            EXPECT_EQ(row->Board(), "32767") << bad.toStdString();
        }
        // Cancel drops every change above: White pin 1 and board 1 remain stored.
        click(&d, "cmdCancel");
    });
    EXPECT_EQ(stored(1), (QStringList{"1:1-2:W", "2:3-4:"}));
}

TEST_F(PairingsTest, BoardCommandsOrderNumberAndDropBlankLines)
{
    // After round 1, pins 1, 3, 5 and 7 have one point and 2, 4 and 6 none; round 2 is the current
    // round.
    addEntrants(8);
    // Round 1 leaves 1, 3, 5 and 7 (a bye) on one point.
    storeRow(1, 1, 1, 2, "W");
    storeRow(1, 2, 3, 4, "W");
    storeRow(1, 3, 5, 6, "W");
    storeRow(1, 4, 7, 0, "W");
    storeRow(2, 1, 7, 0, "");
    storeRow(2, 2, 2, 4, "W");
    storeRow(2, 3, 1, 3, "D");
    storeRow(2, 4, 5, 6, "B");
    db().exec("UPDATE Garvick SET CurrRound = 2");
    openTournament();
    runDialog([&](QDialog &d) {
        ASSERT_EQ(find<QComboBox>(&d, "cmbRound")->currentText(), "2");
        // Reorder writes at once: 1-3 (two one-pointers), then 5-6 (one and none), then 2-4 (none
        // each), with the bye last.
        click(&d, "cmdReorder");
        EXPECT_EQ(stored(2), (QStringList{"1:1-3:D", "2:5-6:B", "3:2-4:W", "4:7--:"})) << "byes last";
        EXPECT_EQ(QApplication::activeModalWidget(), &d) << "the dialog stays modal";
        EXPECT_EQ(columnOf(d, 2).mid(0, 4), (QStringList{"1", "5", "2", "7"}));
        click(&d, "cmdCancel");
    });
    // Ordering saved the scores of round 1 alone; Cancel puts back those of
    // every stored round.
    EXPECT_EQ(storedScores(), (QStringList{"1=1.5", "2=1", "3=1.5", "4=0", "5=1", "6=1", "7=1", "8=0"}));

    runDialog([&](QDialog &d) {
        auto *first = find<QLineEdit>(&d, "txtFirstBoard");
        // Renumbering from 10 gives the four pairings boards 10 to 13 and goes on numbering the
        // blank lines from 14.
        first->setText("10");
        click(&d, "cmdRenumber");
        EXPECT_EQ(stored(2), (QStringList{"10:1-3:D", "11:5-6:B", "12:2-4:W", "13:7--:"}));
        EXPECT_EQ(columnOf(d, 1).mid(0, 5), (QStringList{"10", "11", "12", "13", "14"})) << "blank lines too";

        // A pairing emptied in the grid goes with the blank lines.
        grid(d)->setCurrentIndex(grid(d)->model()->index(1, 2));
        // Delete on the White pin, two Tabs past Result to the Black pin, Delete again: the
        // pairing has no players left.
        key(Qt::Key_Delete);
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_Delete);
        click(&d, "cmdRemove");
        EXPECT_EQ(stored(2), (QStringList{"10:1-3:D", "12:2-4:W", "13:7--:"}));
        // The grid keeps BlankRowsFor(3) empty lines after the three pairings left.
        const int blanks = cResults::BlankRowsFor(3);
        EXPECT_EQ(grid(d)->model()->rowCount(), 3 + blanks);
        EXPECT_EQ(columnOf(d, 2).mid(3), QStringList(blanks, ""));
        click(&d, "cmdCancel");
    });
    // Removal and renumbering were stored before Cancel and stay; pin 6 loses the point of its
    // round-2 win over 5.
    EXPECT_EQ(stored(2), (QStringList{"10:1-3:D", "12:2-4:W", "13:7--:"}));
    EXPECT_EQ(storedScores(), (QStringList{"1=1.5", "2=1", "3=1.5", "4=0", "5=1", "6=0", "7=1", "8=0"}));
}

TEST_F(PairingsTest, ValidateReportsByesDoublePairingsAndMissingResults)
{
    // Rows: 1 against 2 with no result, 1 against 3, and pin 4 alone with W, which is the bye.
    addEntrants(5);
    storeRow(1, 1, 1, 2, "");
    storeRow(1, 2, 1, 3, "W");
    storeRow(1, 3, 4, 0, "W");
    openTournament();
    runDialog([&](QDialog &d) {
        click(&d, "cmdValidate");
        click(&d, "cmdCancel");
    });
    // Validate's report goes to the NotesRecorder installed by the fixture, one entry per report.
    ASSERT_EQ(m_notes.texts.size(), 1);
    const QString report = m_notes.texts[0];
    EXPECT_TRUE(report.contains("There is 1 bye.")) << report.toStdString();
    EXPECT_TRUE(report.contains(name(1) + " is in more than one pairing.")) << report.toStdString();
    EXPECT_TRUE(report.contains("No result for " + name(1) + " vs " + name(2) + ".")) << report.toStdString();
}

TEST_F(PairingsTest, CancelLeavesStoredRowsAndScoresAsTheyWere)
{
    addEntrants(4);
    storeRow(1, 1, 1, 2, "W");
    storeRow(1, 2, 3, 4, "D");
    openTournament();
    const QStringList scores = storedScores();
    ASSERT_EQ(scores, (QStringList{"1=1", "2=0", "3=0.5", "4=0.5"}));

    // A result changed and Esc: nothing stored, nothing kept in memory.
    EXPECT_FALSE(runDialog([&](QDialog &) {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_B);
        key(Qt::Key_Escape);
    }));
    EXPECT_EQ(stored(1), (QStringList{"1:1-2:W", "2:3-4:D"}));
    // The in-memory rows are put back too, not only the stored ones.
    EXPECT_EQ(inMemory(1), stored(1));
    EXPECT_EQ(storedScores(), scores);

    // Round 1 changed and left for round 2 (which writes round 1), round 2
    // typed and Cancel: the scores follow the stored rows only.
    EXPECT_FALSE(runDialog([&](QDialog &d) {
        key(Qt::Key_Tab);
        key(Qt::Key_Tab);
        key(Qt::Key_B);
        // Down in the round list moves to round 2, which stores round 1 with B first.
        QTest::keyClick(find<QComboBox>(&d, "cmbRound"), Qt::Key_Down);
        ASSERT_EQ(find<QComboBox>(&d, "cmbRound")->currentText(), "2");
        box(d)->setFocus();
        key(Qt::Key_Tab);
        type("2");
        key(Qt::Key_Tab);
        key(Qt::Key_W);
        key(Qt::Key_Tab);
        type("3");
        click(&d, "cmdCancel");
    }));
    // Round 1's changed result stayed stored, while the round 2 typed before Cancel is gone from
    // both the store and memory.
    EXPECT_EQ(stored(1), (QStringList{"1:1-2:B", "2:3-4:D"}));
    EXPECT_EQ(stored(2), QStringList());
    EXPECT_EQ(inMemory(2), QStringList());
    EXPECT_EQ(storedScores(), (QStringList{"1=0", "2=1", "3=0.5", "4=0.5"}));
}

TEST_F(PairingsTest, HeadingsSortAscendingThenDescendingWithEmptyCellsLast)
{
    // Boards are stored out of order; pin 12 is withdrawn and has a bye scored N.
    addEntrants(12);
    storeRow(1, 6, 1, 2, "B");
    storeRow(1, 2, 3, 4, "W");
    storeRow(1, 4, 5, 6, "");
    storeRow(1, 3, 7, 8, "Z");
    storeRow(1, 5, 9, 10, "D");
    storeRow(1, 1, 12, 0, "N");
    openTournament();
    runDialog([&](QDialog &d) {
        const auto button = [&](int k) { return find<QPushButton>(&d, QString("cmdButton_%1").arg(k)); };
        // The first line is board 1, pin 12's bye, shown italic and struck out.
        const QFont withdrawn = grid(d)->model()->index(0, 3).data(Qt::FontRole).value<QFont>();
        EXPECT_TRUE(withdrawn.italic() && withdrawn.strikeOut()) << "pin 12 is withdrawn";
        EXPECT_FALSE(grid(d)->model()->index(1, 3).data(Qt::FontRole).value<QFont>().strikeOut());
        EXPECT_EQ(button(1)->property("Tag").toString(), "7");
        EXPECT_EQ(columnOf(d, 1).mid(0, 7), (QStringList{"1", "2", "3", "4", "5", "6", ""}));
        // The line of board 3 is current, third from the top.
        key(Qt::Key_Down);
        key(Qt::Key_Down);
        ASSERT_EQ(text(d, 2, 1).trimmed(), "3");

        // Each heading button stores its sort in the Tag property: "7" and "8" on the two clicks,
        // empty on the other heading once another is chosen.
        click(button(4));
        EXPECT_EQ(button(4)->property("Tag").toString(), "7");
        EXPECT_EQ(button(1)->property("Tag").toString(), "");
        // N shows as blanks and an unentered result as nothing; both come after the real results,
        // N first.
        EXPECT_EQ(columnOf(d, 4).mid(0, 6),
                  (QStringList{"1 - 0", "\u00BD - \u00BD", "0 - 1", "0 - 0", "", ""}));
        EXPECT_EQ(columnOf(d, 2).mid(4, 2), (QStringList{"12", "5"})) << "no result and not entered come last";
        EXPECT_EQ(text(d, grid(d)->currentIndex().row(), 1).trimmed(), "3") << "the current line stays current";
        EXPECT_EQ(cell(d), "3,4");

        click(button(4));
        EXPECT_EQ(button(4)->property("Tag").toString(), "8");
        EXPECT_EQ(columnOf(d, 4).mid(0, 5), (QStringList{"0 - 0", "0 - 1", "\u00BD - \u00BD", "1 - 0", ""}));

        // A second heading starts ascending again, and its next click sorts it descending.
        click(button(1));
        EXPECT_EQ(button(1)->property("Tag").toString(), "7");
        click(button(1));
        EXPECT_EQ(columnOf(d, 1).mid(0, 7), (QStringList{"6", "5", "4", "3", "2", "1", ""}))
            << "empty boards last descending too";
        EXPECT_EQ(columnOf(d, 1).last(), "");

        const QStringList before = columnOf(d, 1);
        // Heading 7 sorts nothing and hands the focus back to the box.
        click(button(7));
        EXPECT_EQ(columnOf(d, 1), before) << "the filler heading sorts nothing";
        EXPECT_EQ(focused(), box(d));
        click(&d, "cmdCancel");
    });
}

TEST_F(PairingsTest, GridIsLeftOnlyAtItsEdgesAndNamesEditTheirPins)
{
    // Forty entrants and no rows: the grid has blank lines only, enough to scroll.
    addEntrants(40);
    openTournament();
    runDialog([&](QDialog &d) {
        const int last = grid(d)->model()->rowCount() - 1;
        // Up on the first line stays there; Shift+Tab from the first cell leaves the grid for the
        // Renumber button.
        key(Qt::Key_Up);
        EXPECT_EQ(cell(d), "0,1");
        key(Qt::Key_Backtab);
        EXPECT_EQ(focused()->objectName(), "cmdRenumber");
        key(Qt::Key_Tab);
        EXPECT_EQ(focused(), box(d));

        // A click on a name edits the pin on its left.
        const QRect nameCell = grid(d)->visualRect(grid(d)->model()->index(1, 6));
        // A click on a Black name edits the Black pin on its left, in column 5.
        QTest::mouseClick(grid(d)->viewport(), Qt::LeftButton, Qt::NoModifier, nameCell.center());
        EXPECT_EQ(cell(d), "1,5");
        EXPECT_EQ(focused(), box(d));

        // Scrolling commits the cell being typed.
        type("4");
        grid(d)->verticalScrollBar()->setValue(grid(d)->verticalScrollBar()->maximum());
        // Column 0 of the line holds the number that item() takes for that pairing.
        ASSERT_NE(OpenTournament().Results()->item(grid(d)->model()->index(1, 0).data().toInt())->Black(), nullptr);
        EXPECT_EQ(text(d, 1, 6), name(4));
        EXPECT_FALSE(box(d)->isVisible()) << "its line has left the view";

        grid(d)->setCurrentIndex(grid(d)->model()->index(last, 5));
        EXPECT_EQ(focused(), box(d));
        // Down on the last line stays put; Tab from its last pin leaves the grid for the Remove
        // button.
        key(Qt::Key_Down);
        EXPECT_EQ(cell(d), QString("%1,5").arg(last));
        key(Qt::Key_Tab);
        EXPECT_EQ(focused()->objectName(), "cmdRemove");
        click(&d, "cmdCancel");
    });
}

TEST_F(PairingsTest, CurrentRoundNotInTheListSelectsNoRound)
{
    addEntrants(4);
    // The tournament has three rounds, so current round 9 matches no entry in the round list.
    db().exec("UPDATE Garvick SET CurrRound = 9");
    openTournament();
    runDialog([&](QDialog &d) {
        EXPECT_EQ(find<QComboBox>(&d, "cmbRound")->currentIndex(), -1);
        EXPECT_EQ(grid(d)->model()->rowCount(), 0);
        EXPECT_FALSE(find<QPushButton>(&d, "cmdRenumber")->isEnabled());
        // Down from no selection picks round 1, which fills the grid and enables Renumber.
        QTest::keyClick(find<QComboBox>(&d, "cmbRound"), Qt::Key_Down);
        EXPECT_EQ(find<QComboBox>(&d, "cmbRound")->currentText(), "1");
        EXPECT_GT(grid(d)->model()->rowCount(), 0);
        EXPECT_TRUE(find<QPushButton>(&d, "cmdRenumber")->isEnabled());
        click(&d, "cmdOk");
    });
}
