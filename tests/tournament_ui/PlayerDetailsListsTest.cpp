/*
 * Builds an entrant from a register person, then edits it in a Player Details dialog: the
 * grading-list matcher runs first, then the grade club picker, and the test checks the stored
 * Master and Player rows that result.
 */
#include "EntrantsFixture.h"
#include "StoredRows.h"

#include "register_ui/frmBCFMaster.h"
#include "register_ui/frmGradeClub.h"
#include "tournament_ui/frmPlayerDetails.h"
#include "ui/cntlDataList.h"

#include <QLabel>
#include <QTableView>

using namespace WindowTest;

// An entrant's federation code and grades come from the grading-list match
// of its register person, and its grade club from the club picker.
TEST_F(EntrantsTest, PlayerDetailsPickTheGradeClubAndMatchTheRegisterPerson)
{
    db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ABBY', 'Abbeyfield', '', ''), "
              "('BRKW', 'Brookwood', '', '')");
    db().exec("INSERT INTO BCFMast (Ref, Name, Grade, Cat, RGrade, RCat) VALUES ('100001A', 'Smith, Bob', 150, 'A', 140, 'B')");
    auto t = openTournament();
    std::shared_ptr<cMaster> smith = person("Smith");
    std::shared_ptr<cPlayer> entrant = t->Players()->AddFromMaster(t->TournId(), *smith);
    ASSERT_TRUE(entrant);

    // Mode "2" with mPlayer set edits that entrant, and because AddFromMaster created it, it has a
    // register person for Select... to match.
    frmPlayerDetails dialog;
    dialog.mDisplayMode = "2";
    dialog.mPlayer = entrant;
    runModal(dialog, [&](QDialog &) {
        // Each onNextModal is armed just before the click that opens its dialog, so the handler
        // runs inside that dialog's modal loop. Only one BCFMast row exists, so the match can only
        // be 100001A.
        onNextModal([](QWidget &matcher) {
            EXPECT_EQ(matcher.objectName(), "frmBCFMaster");
            click(&matcher, "cmdMatch");
        });
        click(&dialog, "cmdSelect");
        onNextModal([](QWidget &picker) {
            EXPECT_EQ(picker.objectName(), "frmGradeClub");
            // "Brook" is enough to select Brookwood, as the label check below confirms.
            static_cast<frmGradeClub &>(picker).List()->SetSelName("Brook");
            click(&picker, "cmdOk");
        });
        click(&dialog, "cmdGradeClub");
        EXPECT_EQ(find<QLabel>(&dialog, "txtGradeClub")->text(), "Brookwood");

        click(&dialog, "cmdOk");
    });
    // The match writes the code and both grade pairs onto the register person, and Ok copies the
    // code, the grade and the picked club onto the entrant.
    EXPECT_EQ(rowsOf(db(), "SELECT Code, Grade, GLett, RGrade, RLett FROM Master"),
              std::vector<std::string>{"100001A|150|A|140|B"});
    EXPECT_EQ(rowsOf(db(), "SELECT Code, ClubCode, ClubName, Grade, GLett FROM Player"),
              std::vector<std::string>{"100001A|BRKW|Brookwood|150|A"});
    // The matcher and the picker are unloaded through their own Unload after the checks.
    frmBCFMaster::Unload();
    frmGradeClub::Unload();
}
