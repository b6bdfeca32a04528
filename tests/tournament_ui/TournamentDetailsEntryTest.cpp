#include "EntrantsFixture.h"

#include "StoredRows.h"
#include "tournament_ui/frmTournament.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace WindowTest;

namespace {

// What the tournament details dialog takes from the keyboard, reached
// through the real main window's Update button.
class TournamentDetailsEntryTest : public EntrantsThroughMainWindowTest
{
protected:
    void SetUp() override
    {
        EntrantsThroughMainWindowTest::SetUp();
        openTournament("Autumn Congress");
        main->ToolbarButton("Tournament")->trigger();
        ASSERT_TRUE(main->TournamentWindow());
    }
    // Runs the update dialog with the action on it.
    void details(const std::function<void(QWidget &)> &action)
    {
        onNextModal([action](QWidget &d) {
            QApplication::setActiveWindow(&d);
            action(d);
        });
        click(main->TournamentWindow(), "cmdTUpdate");
    }
    QString label(const char *name) { return find<QLabel>(main->TournamentWindow(), name)->text(); }
};

}

// A date in another form is rewritten on the spot, whether the field is left
// or the entry is confirmed with Enter; the view shows what was stored.
// Three-digit rounds and default grades are taken and kept.
TEST_F(TournamentDetailsEntryTest, DatesAreRewrittenAtOnceAndThreeDigitNumbersAreKept)
{
    details([](QWidget &d) {
        auto *end = find<QLineEdit>(&d, "txtTDate");
        end->setFocus();
        replaceText(end, "14-12-2026");
        press(end, Qt::Key_Tab);
        EXPECT_EQ(end->text(), "14/12/2026");
        auto *grade = find<QLineEdit>(&d, "txtDefGrade");
        grade->setFocus();
        replaceText(grade, "100");
        EXPECT_EQ(grade->text(), "100");
        replaceText(find<QLineEdit>(&d, "txtRounds"), "101");
        auto *start = find<QLineEdit>(&d, "txtFDate");
        start->setFocus();
        replaceText(start, "12 December 2026");
        press(start, Qt::Key_Return);
    });
    EXPECT_EQ(rowsOf(db(), "SELECT TDate, TEnd, Rounds, DefGrade FROM Garvick"),
              std::vector<std::string>{"2026-12-12|2026-12-14|101|100"});
    EXPECT_EQ(label("lblFDate"), "12/12/2026");
    EXPECT_EQ(label("lblTDate"), "14/12/2026");
    EXPECT_EQ(label("lblDefGrade"), "100");
    EXPECT_EQ(label("lblRounds"), "101");

    // An imported default grade of 150 shows and saves back unchanged.
    db().exec("UPDATE Garvick SET DefGrade = 150");
    m_control.Tournament()->Load(m_control.Tournament()->TournId());
    details([this](QWidget &d) {
        EXPECT_EQ(find<QLineEdit>(&d, "txtDefGrade")->text(), "150");
        click(&d, "cmdOk");
        EXPECT_FALSE(d.isVisible()) << m_prompt->lastMessage().toStdString();
    });
    EXPECT_EQ(rowsOf(db(), "SELECT DefGrade FROM Garvick"), std::vector<std::string>{"150"});
}
