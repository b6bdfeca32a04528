#include "EntrantsFixture.h"

#include "StoredRows.h"
#include "tournament_ui/frmTournament.h"
#include "ui/cntlDataList.h"

#include <QAction>
#include <QLineEdit>

using namespace WindowTest;

namespace {

class PlayerDetailsCancelTest : public EntrantsThroughMainWindowTest
{
protected:
    frmTournament *view() { return main->TournamentWindow(); }

    // A stored tournament with one entrant, opened through the open dialog.
    void openWithEntrant()
    {
        auto t = openTournament("Autumn Congress");
        entrant("Adams", "Ann", "150");
        db().exec("UPDATE Player SET DOB = '2010-03-05', Age = 14");
        m_control.SetTournament(nullptr);
        onNextModal([](QWidget &d) {
            find<cntlDataList>(&d, "lstGarvick")->SetSelName("Autumn Congress");
            click(&d, "cmdOk");
        });
        main->ToolbarButton("OpenTournament")->trigger();
        ASSERT_NE(view(), nullptr);
        find<cntlDataList>(view(), "lstPlayer")->SetSelName("Adams");
        ASSERT_TRUE(m_control.Tournament()->SelPlayer());
    }
};

}

// Whatever was typed into the dialog, Cancel leaves the entrant as stored,
// so a later save of the entrant (Withdraw) keeps its old details.
TEST_F(PlayerDetailsCancelTest, CancelledEditsAreNotSavedByALaterWithdraw)
{
    openWithEntrant();
    onNextModal([](QWidget &d) {
        QApplication::setActiveWindow(&d);
        for (const auto &[field, text] : {std::pair{"txtDOB", "01/01/2001"}, {"txtSurname", "Baker"},
                                          {"txtForename", "Bea"}, {"txtGrade", "99"}, {"txtELO", "1800"}}) {
            auto *edit = find<QLineEdit>(&d, field);
            edit->setFocus();
            replaceText(edit, text);
            press(edit, Qt::Key_Tab);
        }
        click(&d, "cmdCancel");
    });
    click(view(), "cmdUpdate");

    const std::shared_ptr<cPlayer> p = m_control.Tournament()->SelPlayer();
    EXPECT_EQ(p->DOB(), "05/03/2010");
    EXPECT_EQ(p->Surname(), "Adams");
    click(view(), "cmdWithdraw");
    EXPECT_EQ(rowsOf(db(), "SELECT Surname, Forename, DOB, Age, Grade, ELO, Withdrawn FROM Player"),
              std::vector<std::string>{"Adams|Ann|2010-03-05|14|150|NULL|1"});
}
