#include "RunningMain.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "records/cMaster.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmGradeClub.h"
#include "ui/cntlDataList.h"
#include "register_ui/frmMaster.h"
#include "shell/frmMain.h"
#include "shell/mMain.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <QToolBar>
#include <QTreeWidget>

using namespace WindowTest;

// The register view as the program starts it: the real main window over a
// database with a few players, one of them in two tournaments.
class RegisterViewTest : public RunningMain
{
protected:
    void SetUp() override
    {
        RunningMain::SetUp();
        gControl->SetAgeDate("01/09/2024");
        gControl->SetMaxDisplayAge("20");
        db().exec("INSERT INTO Master (MasterId, Surname, Forename) VALUES (1, ?, 'Hans'), (2, 'Brown', 'Cy'),"
                  " (3, 'Baker', 'Al')",
                  {QString::fromUtf8("Müller")});
        db().exec("INSERT INTO Garvick (TId, Title, TDate, TEnd) VALUES (1, 'Spring', '2024-03-01', '2024-03-02'),"
                  " (2, 'Autumn', '2024-10-01', '2024-10-02')");
        db().exec("INSERT INTO Player (TId, PId, MasterId, Surname, Forename, NumGames) VALUES"
                  " (1, 1, 1, 'Muller', 'Hans', 0), (2, 4, 1, 'Muller', 'Hans', 0)");
        shell = frmMain::Instance();
        view = frmMaster::Instance();
        ASSERT_TRUE(view);
        QApplication::setActiveWindow(shell);
    }

    QVariant stored(const char *column, int id)
    {
        return gDatabase->Db().scalar(QStringLiteral("SELECT %1 FROM Master WHERE MasterId = ?").arg(column), {id});
    }
    // The offscreen platform activates no window by itself; focus moves
    // (and a field's leave) need the dialog active.
    static void activate(QWidget &dialog, const char *firstField)
    {
        QApplication::setActiveWindow(&dialog);
        find(&dialog, firstField)->setFocus();
    }
    // Into the field and out of it with Tab, as a user types an entry.
    static void enter(QWidget &dialog, const char *field, const QString &text)
    {
        auto *edit = find<QLineEdit>(&dialog, field);
        edit->setFocus();
        replaceText(edit, text);
        press(edit, Qt::Key_Tab);
    }
    QString shown(const char *label) { return find<QLabel>(view, label)->text(); }
    void clickToolbar(const char *key)
    {
        auto *bar = find<QToolBar>(shell, "Toolbar");
        QTest::mouseClick(bar->widgetForAction(shell->ToolbarButton(key)), Qt::LeftButton);
    }
    void search(const QString &text)
    {
        click(view, "tabChar_0");
        auto *box = find<QLineEdit>(view, "txtSearch");
        box->setText(text);
        press(box, Qt::Key_Return);
    }

    frmMain *shell = nullptr;
    frmMaster *view = nullptr;
};

TEST_F(RegisterViewTest, StartsOnTheRegisterAndCtrlMOrMasterComesBackToIt)
{
    EXPECT_EQ(shell->Views()->currentWidget(), view);
    EXPECT_TRUE(shell->ToolbarButton("Players")->isChecked());
    // No current player yet: nothing to update, delete or match.
    EXPECT_FALSE(view->cmdUpdate->isEnabled());
    EXPECT_FALSE(view->cmdDelete->isEnabled());
    EXPECT_TRUE(view->cmdMatch->isVisibleTo(view));
    EXPECT_FALSE(view->cmdMatch->isEnabled());

    auto *other = new QWidget;
    shell->Views()->addWidget(other);
    shell->Views()->setCurrentWidget(other);
    press(shell, Qt::Key_M, Qt::ControlModifier);
    EXPECT_EQ(shell->Views()->currentWidget(), view);
    shell->Views()->setCurrentWidget(other);
    clickToolbar("Players");
    EXPECT_EQ(shell->Views()->currentWidget(), view);
}

TEST_F(RegisterViewTest, LettersAndAccentedSearchMakeThePlayerCurrent)
{
    click(view, "tabChar_2");   // "B"
    EXPECT_EQ(gControl->Master()->Surname(), "Baker");
    EXPECT_EQ(shown("lblSurname"), "Baker");
    EXPECT_TRUE(view->cmdUpdate->isEnabled());
    // With no grading list stored there is nothing to match against.
    EXPECT_FALSE(view->cmdMatch->isVisibleTo(view));

    search(QString::fromUtf8("MÜLLER"));
    EXPECT_EQ(gControl->Master()->MasterId(), "1");
    EXPECT_EQ(shown("lblForename"), "Hans");
    search("O'Brien");
    EXPECT_EQ(gControl->Master()->MasterId(), "");
    EXPECT_FALSE(view->cmdDelete->isEnabled());
}

TEST_F(RegisterViewTest, HistoryTabShowsTheCurrentPlayersTournaments)
{
    search("Brown");
    find<QTabWidget>(view, "tbMaster")->setCurrentIndex(1);
    auto *tree = find<QTreeWidget>(view, "treHist");
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "No Tournaments played");

    search(QString::fromUtf8("müller"));
    ASSERT_EQ(tree->topLevelItemCount(), 2);
    EXPECT_EQ(tree->topLevelItem(0)->text(0), "01/10/2024 - 02/10/2024 Autumn");
    EXPECT_EQ(tree->topLevelItem(1)->text(0), "01/03/2024 - 02/03/2024 Spring");
}

TEST_F(RegisterViewTest, AddUpdateAndDeleteThroughTheDialog)
{
    click(view, "tabChar_19");   // "S"
    onNextModal([&](QWidget &dialog) {
        EXPECT_EQ(dialog.windowTitle(), "Master Details");
        click(&dialog, "cmdOk");   // no surname yet
        EXPECT_EQ(m_prompt->lastMessage(), "Surname must be entered");
        EXPECT_TRUE(dialog.isVisible());
        // A player not stored yet can't be matched: the match saves at once.
        EXPECT_FALSE(find<QPushButton>(&dialog, "cmdSelect")->isEnabled());
        activate(dialog, "txtSurname");
        replaceText(find<QLineEdit>(&dialog, "txtSurname"), "   ");
        press(find<QLineEdit>(&dialog, "txtSurname"), Qt::Key_Return);
        EXPECT_EQ(m_prompt->messages().size(), 2);
        EXPECT_TRUE(dialog.isVisible());
        enter(dialog, "txtForename", "anne marie");
        EXPECT_EQ(find<QLineEdit>(&dialog, "txtForename")->text(), "Anne Marie");
        enter(dialog, "txtSurname", "smith");
        enter(dialog, "txtDOB", "01/01/1990");
        EXPECT_EQ(find<QLabel>(&dialog, "txtAge")->text(), "20+");
        click(&dialog, "cmdOk");
    });
    click(view, "cmdNew");
    ASSERT_EQ(gControl->Master()->MasterId(), "4");
    EXPECT_EQ(view->List()->SelKey(), "4");
    EXPECT_EQ(stored("Surname", 4).toString(), "Smith");
    // Above the display limit the age is still the one of the date of birth.
    EXPECT_EQ(stored("Age", 4).toInt(), 34);

    // Enter on the list updates; a date left and then cancelled is not kept.
    onNextModal([&](QWidget &dialog) {
        activate(dialog, "txtDOB");
        enter(dialog, "txtDOB", "02/02/2002");
        click(&dialog, "cmdCancel");
    });
    QApplication::setActiveWindow(shell);
    press(find<QTableView>(view, "lstData"), Qt::Key_Return);
    EXPECT_EQ(gControl->Master()->DOB(), "01/01/1990");

    onNextModal([&](QWidget &dialog) {
        activate(dialog, "txtSurname");
        enter(dialog, "txtSurname", "Smyth");
        enter(dialog, "txtPostCode", "ab1 2cd");
        click(&dialog, "cmdOk");
    });
    click(view, "cmdUpdate");
    EXPECT_EQ(stored("Surname", 4).toString(), "Smyth");
    EXPECT_EQ(stored("Postcode", 4).toString(), "AB1 2CD");
    EXPECT_EQ(stored("DOB", 4).toString(), "1990-01-01");
    EXPECT_EQ(shown("lblSurname"), "Smyth");

    onNextModal([&](QWidget &dialog) {
        EXPECT_TRUE(find<QLabel>(&dialog, "lblMsg")->isVisible());
        EXPECT_EQ(find<QPushButton>(&dialog, "cmdOk")->text(), "Delete");
        click(&dialog, "cmdOk");
    });
    click(view, "cmdDelete");
    EXPECT_TRUE(stored("Surname", 4).isNull());
    EXPECT_EQ(gControl->Master()->MasterId(), "");
    EXPECT_EQ(m_prompt->messages().size(), 2);   // no question for a player in no tournament
}

TEST_F(RegisterViewTest, DeletingAPlayerWhoPlayedAsksFirst)
{
    search(QString::fromUtf8("Mü"));
    m_prompt->answer(PromptAnswer::No);
    click(view, "cmdDelete");
    EXPECT_EQ(m_prompt->lastMessage(),
              "The Player has been included in a Tournament. Do you still want to delete the player?");
    EXPECT_EQ(stored("Surname", 1).toString(), QString::fromUtf8("Müller"));
}

TEST_F(RegisterViewTest, GradeClubComesFromTheClubPicker)
{
    db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ABBY', 'Abbeyfield Chess Club', 'NORF', 'EAST')");
    // The picker loaded at start-up reads the list again, as after an import.
    frmGradeClub::Instance()->List()->DisplayList();
    search("Brown");
    onNextModal([&](QWidget &dialog) {
        onNextModal([&](QWidget &picker) {
            find<cntlDataList>(&picker, "lstClub")->SetSelKey("ABBY");
            click(&picker, "cmdOk");
        });
        click(&dialog, "cmdGradeClub");
        EXPECT_EQ(find<QLabel>(&dialog, "txtGradeClub")->text(), "Abbeyfield Chess Club");
        EXPECT_EQ(find<QLineEdit>(&dialog, "txtUnion")->text(), "E");   // one letter of "EAST"
        // Clear takes the grade club away and leaves the union.
        onNextModal([&](QWidget &picker) { click(&picker, "cmdClear"); });
        click(&dialog, "cmdGradeClub");
        EXPECT_EQ(find<QLabel>(&dialog, "txtGradeClub")->text(), "");
        EXPECT_EQ(find<QLineEdit>(&dialog, "txtUnion")->text(), "E");
        onNextModal([&](QWidget &picker) {
            find<cntlDataList>(&picker, "lstClub")->SetSelKey("ABBY");
            click(&picker, "cmdOk");
        });
        click(&dialog, "cmdGradeClub");
        click(&dialog, "cmdOk");
    });
    click(view, "cmdUpdate");
    EXPECT_EQ(stored("ClubCode", 2).toString(), "ABBY");
    EXPECT_EQ(stored("ClubName", 2).toString(), "Abbeyfield Chess Club");
    EXPECT_EQ(shown("lblGradeClub"), "Abbeyfield Chess Club");
}

// Tab from the letter strip walks the search row, the list, the buttons and
// the tabs in the order the view sets, and comes back round to the strip.
TEST_F(RegisterViewTest, TabWalksTheRegisterViewInItsOrderAndComesRound)
{
    search("Baker");
    ASSERT_TRUE(view->cmdUpdate->isEnabled());
    ASSERT_TRUE(find<QWidget>(view, "cmdSearch")->isEnabled());
    QApplication::setActiveWindow(shell);
    const TabWalk walk = walkTab(view, {"tabChar", "txtSearch", "cmdSearch", "lstData", "cmdNew", "cmdUpdate",
                                        "cmdDelete", "cmdMatch", "tbMaster"});
    EXPECT_EQ(walk.walked, walk.expected);
}
