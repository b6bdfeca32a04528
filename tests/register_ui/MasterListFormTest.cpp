#include "RunningMain.h"

#include "data/cControl.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"
#include "register_ui/frmMasterList.h"

#include <QLabel>

using namespace WindowTest;

// The selection form in the running program, over an open tournament and a
// register of two players. No command opens the form; the test does.
class MasterListFormTest : public RunningMain
{
protected:
    void SetUp() override
    {
        RunningMain::SetUp();
        db().exec("INSERT INTO Master (MasterId, Surname, Forename, Grade, GLett) VALUES"
                  " (1, 'Smith', 'Ann', 150, 'A'), (2, 'Brown', 'Cy', NULL, '')");
        tournament = std::make_shared<cTournament>();
        tournament->SetTitle("Spring");
        tournament->SetTType("B");
        tournament->Create();
        gControl->SetTournament(tournament);
    }

    // Opens the form, picks the letter tab, checks the panel shows the first
    // player under it, and presses OK; `then` runs while the form is up
    // after OK (it stays up when the entry is refused).
    void chooseAndOk(frmMasterList &form, const char *letterTab, const QString &shownSurname,
                     const std::function<void(QDialog &)> &then = {})
    {
        runModal(form, [&](QDialog &dialog) {
            click(&dialog, letterTab);
            EXPECT_EQ(find<QLabel>(&dialog, "lblSurname")->text(), shownSurname);
            click(&dialog, "cmdOk");
            if (then)
                then(dialog);
        });
    }
    qint64 storedEntrants() { return db().scalar("SELECT Count(*) FROM Player").toLongLong(); }

    std::shared_ptr<cTournament> tournament;
};

TEST_F(MasterListFormTest, APlayerIsEnteredOnceAndRefusedTheSecondTime)
{
    {
        frmMasterList form(&main());
        EXPECT_EQ(form.windowTitle(), "Player List");
        form.mDisplayMode = "DisplayForSelect";
        chooseAndOk(form, "tabChar_19", "Smith");   // "S"
        EXPECT_FALSE(form.mCancel);
        EXPECT_EQ(form.mPlayer, "1");
    }
    // Entered through the tournament's players, with the person's link and grade.
    ASSERT_EQ(tournament->Players()->Count(), 1);
    const auto entrant = tournament->Players()->item("1");
    EXPECT_EQ(entrant->MasterId(), "1");
    EXPECT_EQ(entrant->FullName(), "Ann Smith");
    EXPECT_EQ(entrant->LongPlay(), "150");
    EXPECT_EQ(storedEntrants(), 1);
    EXPECT_TRUE(m_prompt->asked().isEmpty());

    // The same person again: refused, the form stays up; Cancel then leaves.
    frmMasterList again(&main());
    again.mDisplayMode = "DisplayForSelect";
    chooseAndOk(again, "tabChar_19", "Smith", [&](QDialog &dialog) {
        EXPECT_EQ(m_prompt->lastMessage(), "Ann Smith is already entered in this tournament.");
        EXPECT_TRUE(dialog.isVisible());
        press(&dialog, Qt::Key_Escape);
    });
    EXPECT_TRUE(again.mCancel);
    EXPECT_EQ(again.mPlayer, "");
    EXPECT_EQ(tournament->Players()->Count(), 1);
    EXPECT_EQ(storedEntrants(), 1);

    // Another person is still welcome, under the next player id.
    frmMasterList other(&main());
    other.mDisplayMode = "DisplayForSelect";
    chooseAndOk(other, "tabChar_2", "Brown");   // "B"
    EXPECT_EQ(other.mPlayer, "2");
    EXPECT_EQ(storedEntrants(), 2);
}

TEST_F(MasterListFormTest, OkWithoutSelectModeOrWithoutAChoiceEntersNobody)
{
    frmMasterList viewing(&main());
    chooseAndOk(viewing, "tabChar_2", "Brown");
    EXPECT_FALSE(viewing.mCancel);
    EXPECT_EQ(viewing.mPlayer, "");

    // The list opens on its search tab, empty: there is no one to enter.
    frmMasterList empty(&main());
    empty.mDisplayMode = "DisplayForSelect";
    runModal(empty, [&](QDialog &dialog) {
        click(&dialog, "cmdOk");
        EXPECT_EQ(m_prompt->lastMessage(), "Select a player from the list.");
        click(&dialog, "cmdCancel");
    });
    EXPECT_TRUE(empty.mCancel);
    EXPECT_EQ(storedEntrants(), 0);
    EXPECT_EQ(tournament->Players()->Count(), 0);
}
