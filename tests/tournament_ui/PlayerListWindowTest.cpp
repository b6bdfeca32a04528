#include "EntrantsFixture.h"

#include "tournament_ui/cntlPlayerList.h"
#include "tournament_ui/frmTournament.h"

#include <QAbstractTextDocumentLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QStyle>
#include <QTableView>
#include <QTextBlock>
#include <QTextLayout>

using namespace WindowTest;

namespace {

// The player list window and the notes window as the organiser meets them
// from the tournament view of the real main window.
class TournamentWindowsLookTest : public EntrantsThroughMainWindowTest
{
protected:
    // Ctrl+N and a title: a new tournament, open in its view.
    frmTournament *newTournament()
    {
        onNextModal([&](QWidget &d) {
            QApplication::setActiveWindow(&d);
            auto *box = find<QLineEdit>(&d, "txtTitle");
            box->setFocus();
            typeText(box, "Club Championship");
            press(box, Qt::Key_Return);
        });
        QTest::keyClick(main.get(), Qt::Key_N, Qt::ControlModifier);
        return main->TournamentWindow();
    }
    static QTableView *gridOf(QWidget &window)
    {
        return find<cntlPlayerList>(&window, "lstPlayer")->findChild<QTableView *>("lstData");
    }
};

}

// Update, Withdraw and Remove act on the selected entrant: the window opens
// with that entrant's row highlighted and its pin in view.
TEST_F(TournamentWindowsLookTest, PlayerListOpensOnTheCurrentEntrantWithItsPinShown)
{
    frmTournament *view = newTournament();
    entrant("Adams", "Ann", "150", "1");
    const auto brown = entrant("Brown", "Bob", "180", "2");
    entrant("Clarke", "Cid", "120", "3");
    m_control.Tournament()->SetSelPlayer(brown);

    QString key, pinShown;
    bool highlighted = false;
    onNextModal([&](QWidget &list) {
        QApplication::setActiveWindow(&list);
        QTableView *grid = gridOf(list);
        const int row = grid->currentIndex().row();
        key = grid->model()->index(row, 0).data().toString();
        highlighted = grid->selectionModel()->isRowSelected(row, {});
        // What stands over the pin cell: the pin box when it is open, else
        // the cell itself.
        auto *box = find<QLineEdit>(&list, "txtInp");
        pinShown = box->isVisible() ? box->text() : grid->model()->index(row, 1).data().toString();
        click(&list, "cmdClose");
    });
    click(view, "cmdAdd");
    EXPECT_EQ(key, brown->PlayerId());
    EXPECT_TRUE(highlighted);
    EXPECT_EQ(pinShown.trimmed(), "2");
}

// The entrants' grid gives its Name column the room the window has: a long
// name shows whole instead of cut short beside empty space.
TEST_F(TournamentWindowsLookTest, PlayerListShowsALongNameWholeWhenTheWindowHasRoom)
{
    frmTournament *view = newTournament();
    entrant("Ó Súilleabháin", "Annemarie", "180", "1");
    const QString name = QStringLiteral("Ó Súilleabháin, Annemarie");

    int columnWidth = 0, needed = 0;
    onNextModal([&](QWidget &list) {
        QTableView *grid = gridOf(list);
        ASSERT_EQ(grid->model()->index(0, 2).data().toString(), name);
        // A cell's text stands inside a margin at each side.
        const int margin = grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, grid) + 1;
        needed = grid->fontMetrics().horizontalAdvance(name) + 2 * margin;
        columnWidth = grid->columnWidth(2);
        click(&list, "cmdClose");
    });
    click(view, "cmdAdd");
    EXPECT_GE(columnWidth, needed);
}

// Validate's report opens in a notes window wide enough for its "=" rule to
// stand on one line.
TEST_F(TournamentWindowsLookTest, ValidatesRuleStandsOnOneLineOfTheNotesWindow)
{
    frmTournament *view = newTournament();
    entrant("Adams", "Ann", "150", "1");
    entrant("Brown", "Bob", "180", "2");
    // The view lists them once the player list window closes.
    onNextModal([&](QWidget &list) { click(&list, "cmdClose"); });
    click(view, "cmdAdd");

    int ruleLines = 0;
    onNextModal([&](QWidget &pairings) {
        QApplication::setActiveWindow(&pairings);
        onNextModal([&](QWidget &notes) {
            auto *text = find<QPlainTextEdit>(&notes, "txtNotes");
            QTextBlock rule = text->document()->begin();
            while (rule.isValid() && !rule.text().startsWith('='))
                rule = rule.next();
            ASSERT_TRUE(rule.isValid()) << text->toPlainText().toStdString();
            EXPECT_EQ(rule.text(), QString(41, '='));
            ASSERT_TRUE(waitUntil([&] { return rule.layout()->lineCount() > 0; }));
            ruleLines = rule.layout()->lineCount();
            click(&notes, "cmdClose");
        });
        click(&pairings, "cmdValidate");
        click(&pairings, "cmdCancel");
    });
    click(view, "cmdTPairResult");
    EXPECT_EQ(ruleLines, 1);
}
