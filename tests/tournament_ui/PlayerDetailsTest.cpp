/*
 * Drives frmPlayerDetails on its own in each display mode these tests use: "1" types in a new
 * entrant, "2" updates an existing one, an unset mode only views it and "5" deletes it. Each test
 * sets mDisplayMode and mPlayer before runModal and works the widgets inside the modal loop.
 * Afterwards it checks mCancel, the tournament's in-memory players and, through storedColumn, the
 * stored Player rows.
 */
#include "EntrantsFixture.h"

#include "tournament_ui/frmPlayerDetails.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

using namespace WindowTest;

namespace {

class PlayerDetailsTest : public EntrantsTest
{
protected:
    // Reads one column of one stored Player row. The column name is pasted into the SQL text by
    // arg, so it must be a real column name, while the id is bound as a parameter.
    QVariant storedColumn(const QString &column, const QString &playerId)
    {
        return db().scalar(QString("SELECT %1 FROM Player WHERE PId = ?").arg(column), {playerId});
    }
};

}

TEST_F(PlayerDetailsTest, ANewEntrantIsTypedInCheckedAndBecomesTheSelectedPlayer)
{
    auto t = openTournament();
    // "First" takes player id 1, so the entrant typed in below is expected as id "2".
    entrant("First");
    frmPlayerDetails dialog;
    // Mode "1" shows the text frame for a new entrant, with Select disabled and Master hidden,
    // because no register person exists yet.
    dialog.mDisplayMode = "1";
    runModal(dialog, [&](QDialog &) {
        QApplication::setActiveWindow(&dialog);
        EXPECT_TRUE(find<QWidget>(&dialog, "frmText")->isVisible());
        EXPECT_FALSE(find<QPushButton>(&dialog, "cmdSelect")->isEnabled());
        EXPECT_FALSE(find<QPushButton>(&dialog, "cmdMaster")->isVisible());
        auto *code = find<QLineEdit>(&dialog, "txtCode");
        code->setFocus();
        press(code, Qt::Key_Tab);
        // Names are typed in lower case, and the checks afterwards expect "Smith" and "Smith, Ann
        // Marie", so each word is capitalised.
        typeText(find<QLineEdit>(&dialog, "txtForename"), "ann marie");
        press(find<QLineEdit>(&dialog, "txtForename"), Qt::Key_Tab);
        typeText(find<QLineEdit>(&dialog, "txtSurname"), "smith");

        auto *dob = find<QLineEdit>(&dialog, "txtDOB");
        dob->setFocus();
        // 31/02/2010 is not a real date, so leaving the field is refused: focus stays in the field
        // and the status panel names the format.
        typeText(dob, "31/02/2010");
        press(dob, Qt::Key_Tab);
        EXPECT_TRUE(dob->hasFocus());
        EXPECT_EQ(find<QLabel>(&dialog, "sbMsgPanel1")->text(), "Date of Birth must be entered in DD/MM/YYYY format");
        // "5/3/10" is accepted and rewritten as 05/03/2010 when the field is left, and it is
        // stored as 2010-03-05.
        replaceText(dob, "5/3/10");
        press(dob, Qt::Key_Tab);
        EXPECT_EQ(dob->text(), "05/03/2010");

        auto *grade = find<QLineEdit>(&dialog, "txtGrade");
        grade->setFocus();
        // "1.5" is not taken as a grade, so Tab leaves focus in the grade field until "150"
        // replaces it.
        typeText(grade, "1.5");
        press(grade, Qt::Key_Tab);
        EXPECT_TRUE(grade->hasFocus());
        replaceText(grade, "150");
        press(grade, Qt::Key_Tab);
        auto *letter = find<QComboBox>(&dialog, "cmbGLett");
        // After a good grade, Tab moves to the grade letter combo, where typing "B" selects B.
        EXPECT_TRUE(letter->hasFocus());
        typeText(letter, "B");
        EXPECT_EQ(letter->currentText(), "B");
        auto *club = find<QComboBox>(&dialog, "cmbClub");
        club->setFocus();
        EXPECT_EQ(find<QLabel>(&dialog, "sbMsgPanel1")->text(), "Select or Enter Player's club");
        typeText(club, "Hastings");
        // Return in the club combo accepts the dialog; mCancel being false afterwards confirms it
        // was not cancelled.
        press(club, Qt::Key_Return);
    });
    EXPECT_FALSE(dialog.mCancel);
    // The new entrant becomes the tournament's SelPlayer and is the same object as
    // Players()->item("2").
    ASSERT_NE(t->SelPlayer(), nullptr);
    EXPECT_EQ(t->SelPlayer()->PlayerId(), "2");
    EXPECT_EQ(t->Players()->item("2"), t->SelPlayer());
    EXPECT_EQ(t->SelPlayer()->DisplayName(false), "Smith, Ann Marie");
    EXPECT_EQ(storedColumn("Surname", "2").toString(), "Smith");
    EXPECT_EQ(storedColumn("DOB", "2").toString(), "2010-03-05");
    EXPECT_EQ(storedColumn("Grade", "2").toInt(), 150);
    EXPECT_EQ(storedColumn("GLett", "2").toString(), "B");
    EXPECT_EQ(storedColumn("Club", "2").toString(), "Hastings");
    // Typed in rather than matched, the entrant has no register link.
    EXPECT_TRUE(storedColumn("MasterId", "2").isNull());
}

TEST_F(PlayerDetailsTest, NoSurnameKeepsTheDialogOpen)
{
    openTournament();
    frmPlayerDetails dialog;
    dialog.mDisplayMode = "1";
    runModal(dialog, [&](QDialog &) {
        QApplication::setActiveWindow(&dialog);
        typeText(find<QLineEdit>(&dialog, "txtForename"), "Ann");
        // Ok without a surname shows the message, keeps the dialog open and puts focus on the
        // surname field; Cancel then closes it, and no Player row is stored.
        click(&dialog, "cmdOk");
        EXPECT_EQ(m_prompt->lastMessage(), "Surname must be entered");
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_TRUE(find<QLineEdit>(&dialog, "txtSurname")->hasFocus());
        click(&dialog, "cmdCancel");
    });
    EXPECT_TRUE(dialog.mCancel);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 0);
}

TEST_F(PlayerDetailsTest, AnUpdatePushedToTheRegisterKeepsTheDateOfBirthAge)
{
    // The same update runs once for each prompt answer, and each pass opens its own tournament,
    // person and entrant.
    for (const PromptAnswer answer : {PromptAnswer::Yes, PromptAnswer::No}) {
        SCOPED_TRACE(answer == PromptAnswer::Yes ? "Yes" : "No");
        auto t = openTournament();
        // The person shows "20+" as age, while 34 is the stored age that both rows keep after the
        // update.
        auto person = this->person("Jones", "Bob", "01/01/1990");
        ASSERT_EQ(person->Age(), "20+");
        auto p = t->Players()->EnterFromMaster(t->TournId(), *person);

        frmPlayerDetails dialog;
        dialog.mDisplayMode = "2";
        dialog.mPlayer = p;
        // The answer is set before the dialog runs, because Ok on a linked entrant asks whether to
        // push the changes to the register.
        m_prompt->answer(answer);
        runModal(dialog, [&](QDialog &) {
        QApplication::setActiveWindow(&dialog);
            EXPECT_EQ(find<QLabel>(&dialog, "txtAge")->text(), "20+");
            EXPECT_TRUE(find<QPushButton>(&dialog, "cmdSelect")->isEnabled());
            EXPECT_TRUE(find<QPushButton>(&dialog, "cmdMaster")->isVisible());
            replaceText(find<QLineEdit>(&dialog, "txtSurname"), "Jonas");
            click(&dialog, "cmdOk");
        });
        EXPECT_FALSE(dialog.mCancel);
        EXPECT_EQ(m_prompt->lastMessage(), "Do you want to update the master details with these changes?");
        EXPECT_EQ(storedColumn("Surname", p->PlayerId()).toString(), "Jonas");
        // The entrant stores the new surname and age 34 whatever the answer; only the register's
        // surname depends on it.
        EXPECT_EQ(storedColumn("Age", p->PlayerId()).toInt(), 34);

        // A fresh cMaster loaded by id reads the register row back from the database rather than
        // from the in-memory person.
        cMaster back;
        back.Load(person->MasterId());
        EXPECT_EQ(back.Surname(), answer == PromptAnswer::Yes ? "Jonas" : "Jones");
        EXPECT_EQ(back.StoredAge(), "34");
    }
}

TEST_F(PlayerDetailsTest, ViewAndDeleteShowLabelsAndAnUnlinkedEntrantAsksNothing)
{
    auto t = openTournament();
    auto a = entrant("Adams", "Bob", "150");
    auto b = entrant("Brown", "Cy");
    // This Result row pairs White 1 (Adams) with Black 2 (Brown) in round 1, so deleting Adams has
    // a game to remove.
    db().exec("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (?, 1, 1, 1, 2, 'W')",
              {t->TournId()});
    // Loading the results brings the inserted row into memory, so the delete must clear it there
    // as well as in the table.
    t->Results()->LoadAllResults();

    // With no display mode set, the dialog only views: labels instead of text fields, no Ok, and a
    // Close button. Escape closes it as cancelled.
    frmPlayerDetails view;
    view.mPlayer = a;
    runModal(view, [&](QDialog &) {
        QApplication::setActiveWindow(&view);
        EXPECT_TRUE(find<QWidget>(&view, "frmLabel")->isVisible());
        EXPECT_FALSE(find<QWidget>(&view, "frmText")->isVisible());
        EXPECT_EQ(find<QLabel>(&view, "lblGrade")->text(), "150");
        EXPECT_FALSE(find<QPushButton>(&view, "cmdOk")->isVisible());
        EXPECT_FALSE(find<QPushButton>(&view, "cmdMaster")->isVisible());
        EXPECT_EQ(find<QPushButton>(&view, "cmdCancel")->text(), "Close");
        press(&view, Qt::Key_Escape);
    });
    EXPECT_TRUE(view.mCancel);

    // Brown was typed in without a register person, so in mode "2" Select stays disabled and Ok
    // asks nothing.
    frmPlayerDetails update;
    update.mDisplayMode = "2";
    update.mPlayer = b;
    runModal(update, [&](QDialog &) {
        QApplication::setActiveWindow(&update);
        EXPECT_FALSE(find<QPushButton>(&update, "cmdSelect")->isEnabled());
        click(&update, "cmdOk");
    });
    EXPECT_TRUE(m_prompt->asked().isEmpty());

    frmPlayerDetails remove;
    // Mode "5" shows labels with a warning, and the Ok button reads Delete.
    remove.mDisplayMode = "5";
    remove.mPlayer = a;
    runModal(remove, [&](QDialog &) {
        QApplication::setActiveWindow(&remove);
        EXPECT_TRUE(find<QWidget>(&remove, "frmLabel")->isVisible());
        EXPECT_EQ(find<QLabel>(&remove, "lblWarning")->text(),
                  "Check that this is the player you want to delete and then click on the 'Delete' button");
        EXPECT_EQ(find<QPushButton>(&remove, "cmdOk")->text(), "Delete");
        click(&remove, "cmdOk");
    });
    EXPECT_FALSE(remove.mCancel);
    // Deleting Adams leaves one entrant and no Result row, and no in-memory result still names a
    // White or Black player.
    EXPECT_EQ(t->Players()->Count(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Result").toInt(), 0);
    for (const auto &row : *t->Results())
        EXPECT_FALSE(row->White() || row->Black());
}
