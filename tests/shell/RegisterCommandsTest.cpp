/*
 * Drives the main window's register and database menu commands through choose() and checks their
 * results in the SQL tables with rowsOf, which joins each row's columns with "|". Modal dialogs
 * are answered by callbacks registered with WindowTest::onNextModal before the command runs, and
 * m_prompt supplies file choices and Yes/No answers and records the messages shown. The tests fall
 * into three groups. List imports fill BCFMast and Club and must never wipe a stored list. The
 * Options dialog saves the Cntrl row and recalculates ages. Backup, restore and tidy replace the
 * file, after which gControl, the tournament view and the club picker must be read again.
 */
#include "DamagedDatabase.h"
#include "DbfFixture.h"
#include "MenuStates.h"
#include "RunningMain.h"
#include "StoredRows.h"
#include "WindowTest.h"

#include "data/cControl.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"
#include "register_ui/frmGradeClub.h"
#include "tournament_ui/frmTournament.h"
#include "ui/cntlDataList.h"

#include <QCheckBox>
#include <QLabel>
#include <QStackedWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QStatusBar>

using WindowTest::click;
using WindowTest::find;

namespace {

// Pads a row with null QVariants up to 20 values, so a caller gives only the leading fields. For
// example, entry({ref, name}) yields those 2 values followed by 18 nulls.
QVariantList entry(QVariantList values)
{
    while (values.size() < 20)
        values << QVariant();
    return values;
}

}

class RegisterCommandsTest : public RunningMain
{
protected:
    std::vector<std::string> gradingList() { return rowsOf(db(), "SELECT Ref, Name FROM BCFMast ORDER BY Ref"); }
    std::vector<std::string> clubs() { return rowsOf(db(), "SELECT Code, Club FROM Club ORDER BY Code"); }

    // Chooses the menu item, types the path into the list dialog and presses OK.
    void import(const char *item, const QString &file)
    {
        // The callback must be registered before choose(), because the menu command blocks inside
        // the modal dialog. The callback then replaces the path and presses OK.
        WindowTest::onNextModal([file](QWidget &dialog) {
            WindowTest::replaceText(find<QLineEdit>(&dialog, "txtSelectDb"), file);
            click(&dialog, "cmdOK");
        });
        choose(item);
    }
};

// A damaged file or one without a usable row never costs the list already
// stored; a good one replaces it whole and enables the batch match.
TEST_F(RegisterCommandsTest, GradingListImportReplacesOnlyWithAGoodFile)
{
    writeDbf(path("new/Players.dbf"), gradingListFields(),
             {entry({QString("A100B"), QString("Smith, John")}), entry({QString("C200D"), QString("Jones, Ann")})});
    // A damaged file: a few header bytes followed by 60 filler bytes.
    writeFile(path("damaged/Players.dbf"), QByteArray("\x03\x7a\x01\x01", 4) + QByteArray(60, 'x'));

    // right(1) is the batch-match item, which stays disabled while no grading list is stored.
    EXPECT_EQ(menuStates(main()).right(1), "0");
    import("mnuLoadBCFMasterList", path("new/Players.dbf"));
    EXPECT_EQ(gradingList(), (std::vector<std::string>{"A100B|Smith, John", "C200D|Jones, Ann"}));
    EXPECT_EQ(menuStates(main()).right(1), "1") << "the batch match follows the stored list";
    EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();

    // Both a damaged file and a missing one must keep the two stored rows and report "not
    // imported".
    for (const char *bad : {"damaged/Players.dbf", "missing/Players.dbf"}) {
        m_prompt->clear();
        import("mnuLoadBCFMasterList", path(bad));
        EXPECT_EQ(gradingList().size(), 2u) << bad;
        EXPECT_TRUE(m_prompt->lastMessage().contains("not imported")) << bad << ": "
                                                                      << m_prompt->lastMessage().toStdString();
    }
    // The dialog's default name has no folder: it means nothing here.
    m_prompt->clear();
    // OK on the dialog's untouched text: that default name has no folder, so the command reports
    // that Players.dbf was not found.
    WindowTest::onNextModal([](QWidget &dialog) { click(&dialog, "cmdOK"); });
    choose("mnuLoadBCFMasterList");
    EXPECT_EQ(gradingList().size(), 2u);
    EXPECT_TRUE(m_prompt->lastMessage().contains("Players.dbf was not found")) << m_prompt->lastMessage().toStdString();
    EXPECT_EQ(menuStates(main()).right(1), "1");
}

TEST_F(RegisterCommandsTest, ClubListImportRefillsTheClubPicker)
{
    writeDbf(path("new/Club.dbf"), clubListFields(), {{QString("ABBY"), QString("Abbeyfield")}});
    import("mnuLoadClubList", path("new/Club.dbf"));
    EXPECT_EQ(clubs(), (std::vector<std::string>{"ABBY|Abbeyfield"}));
    // The club picker exists but stays hidden. Selecting by the name prefix "Abb" finds ABBY only
    // if the picker's list was filled again after the import.
    ASSERT_NE(frmGradeClub::Instance(), nullptr);
    EXPECT_FALSE(frmGradeClub::Instance()->isVisible());
    frmGradeClub::Instance()->List()->SetSelName("Abb");
    EXPECT_EQ(frmGradeClub::Instance()->List()->SelKey(), "ABBY") << "the picker lists the new clubs";

    // Cancel changes nothing and asks nothing.
    m_prompt->clear();
    WindowTest::onNextModal([](QWidget &dialog) { click(&dialog, "cmdCancel"); });
    choose("mnuLoadClubList");
    EXPECT_EQ(clubs().size(), 1u);
    EXPECT_TRUE(m_prompt->asked().isEmpty());
}

// A list file without a usable row would leave the organiser with no list.
TEST_F(RegisterCommandsTest, ListFilesWithoutRowsLeaveTheStoredListsAlone)
{
    // Rows are stored before the import so that a failed import can be told apart from an empty
    // table. The Players file holds one row and the Club file holds none.
    db().exec("INSERT INTO BCFMast (Ref, Name, Age) VALUES ('A100B', 'Smith, John', NULL)");
    db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ABBY', 'Abbeyfield', '', '')");
    writeDbf(path("empty/Players.dbf"), gradingListFields(), {entry({QString("GONE")})}, {0});
    writeDbf(path("empty/Club.dbf"), clubListFields(), {});
    import("mnuLoadBCFMasterList", path("empty/Players.dbf"));
    EXPECT_EQ(gradingList(), (std::vector<std::string>{"A100B|Smith, John"}));
    EXPECT_TRUE(m_prompt->lastMessage().contains("not imported")) << m_prompt->lastMessage().toStdString();
    m_prompt->clear();
    import("mnuLoadClubList", path("empty/Club.dbf"));
    EXPECT_EQ(clubs(), (std::vector<std::string>{"ABBY|Abbeyfield"}));
    EXPECT_TRUE(m_prompt->lastMessage().contains("not imported")) << m_prompt->lastMessage().toStdString();
}

class OptionsTest : public RegisterCommandsTest
{
protected:
    // Opens Options from the menu and runs the action on the dialog.
    void options(const std::function<void(QWidget &)> &action)
    {
        // Focus moves reach the fields only in the active window.
        WindowTest::onNextModal([action](QWidget &d) {
            QApplication::setActiveWindow(&d);
            action(d);
        });
        choose("mnuVOptions");
    }
    std::vector<std::string> settingsRow()
    {
        // The column order here fixes the order of the "|"-joined string that the tests compare.
        return rowsOf(db(), "SELECT AgeDate, MaxDisplayAge, MaxJuniorAge, BCFGradeChars, SurnameCase, "
                            "UserDefined1, UserDefined4 FROM Cntrl");
    }
    std::vector<std::string> ages() { return rowsOf(db(), "SELECT Surname, Age FROM Master ORDER BY Surname"); }
};

TEST_F(OptionsTest, OkSavesTheFieldsAndCancelNothing)
{
    const std::vector<std::string> stored = settingsRow();
    // The settings row as a fresh database holds it: no age date, 20 and 17 as the age limits, and
    // the default grade characters and labels.
    ASSERT_EQ(stored, (std::vector<std::string>{"NULL|20|17|ABCDEFR*|0|User Defined 1|User Defined 4"}));
    options([](QWidget &d) {
        EXPECT_EQ(d.windowTitle(), "Options");
        EXPECT_EQ(find<QLineEdit>(&d, "txtUD1")->text(), "User Defined 1");
        WindowTest::replaceText(find<QLineEdit>(&d, "txtUD1"), "Junior");
        click(&d, "cmdCancel");
    });
    EXPECT_EQ(settingsRow(), stored);
    // Cancel must leave both the stored row and the in-memory copy in gControl unchanged.
    EXPECT_EQ(gControl->UserDefined1(), "User Defined 1");

    options([](QWidget &d) {
        auto *date = find<QLineEdit>(&d, "txtAgeDate");
        auto *status = find<QStatusBar>(&d, "sbMsg");
        date->setFocus();
        EXPECT_EQ(status->currentMessage(), "Enter the date as DD/MM/YY at which ages are to be calculated");
        // "1-9-26" is rewritten when the field is left. It is shown as 01/09/2026 and stored in
        // the row as 2026-09-01.
        WindowTest::replaceText(date, "1-9-26");
        WindowTest::press(date, Qt::Key_Tab);
        EXPECT_EQ(date->text(), "01/09/2026") << "a valid date is rewritten on leaving";
        auto *display = find<QLineEdit>(&d, "txtMaxDisplayAge");
        // The status bar shows the hint for the field that has focus, so this message proves that
        // Tab moved focus on to txtMaxDisplayAge.
        EXPECT_EQ(status->currentMessage(), "Enter the maximum age to be displayed");
        WindowTest::replaceText(display, "18");
        auto *grades = find<QLineEdit>(&d, "txtBCFGradeChars");
        grades->setFocus();
        WindowTest::replaceText(grades, "abcd");
        find<QLineEdit>(&d, "txtUD4")->setFocus();
        // The grade letters are upper-cased when focus leaves the field. The row then holds them
        // as "ABCD " with a trailing blank.
        EXPECT_EQ(grades->text(), "ABCD");
        WindowTest::replaceText(find<QLineEdit>(&d, "txtUD4"), "Club member");
        click(find<QCheckBox>(&d, "chkCase"));
        click(&d, "cmdOk");
    });
    EXPECT_EQ(settingsRow(),
              (std::vector<std::string>{"2026-09-01|18|17|ABCD |1|User Defined 1|Club member"}));
    EXPECT_EQ(gControl->UserDefined4(), "Club member");
    EXPECT_EQ(gControl->SurnameCase(), 1);
}

// Text the settings row can't hold is refused where it is typed: the focus
// stays in the field and OK saves nothing until it is put right.
TEST_F(OptionsTest, FieldsThatCanNotBeStoredKeepTheFocus)
{
    const std::vector<std::string> stored = settingsRow();
    for (const char *field : {"txtAgeDate", "txtMaxDisplayAge", "txtMaxJuniorAge"}) {
        options([field](QWidget &d) {
            auto *box = find<QLineEdit>(&d, field);
            box->setFocus();
            // "31/02/2026" is a date that does not exist, and "12.5" is not a whole number, which
            // the age fields need.
            WindowTest::replaceText(box, field == std::string("txtAgeDate") ? "31/02/2026" : "12.5");
            WindowTest::press(box, Qt::Key_Tab);
            // Waits up to 1000 ms for focus to come back to the box, in case focus is returned
            // after the Tab key is handled.
            EXPECT_TRUE(WindowTest::waitUntil([&] { return d.focusWidget() == box; }, 1000)) << field;
            click(&d, "cmdOk");
            EXPECT_TRUE(d.isVisible()) << field;
            EXPECT_EQ(d.focusWidget(), box) << field;
            click(&d, "cmdCancel");
        });
        // Each field is tried in its own dialog, and the row must stay unchanged after every
        // attempt.
        EXPECT_EQ(settingsRow(), stored) << field;
    }
}

// A date with a month name is taken and kept as dd/mm/yyyy; a refused one
// keeps the focus without the next box ever having it.
TEST_F(OptionsTest, AgeDateTakesMonthNamesAndARefusalNeverPassesTheFocusOn)
{
    // Counts the FocusIn events that reach the watched widget. Returning false lets every event
    // through unchanged.
    struct FocusInCount : QObject {
        int count = 0;
        bool eventFilter(QObject *, QEvent *event) override
        {
            count += event->type() == QEvent::FocusIn;
            return false;
        }
    };
    options([](QWidget &d) {
        auto *date = find<QLineEdit>(&d, "txtAgeDate");
        auto *next = find<QLineEdit>(&d, "txtMaxDisplayAge");
        FocusInCount nextFocused;
        // The filter object lives on the callback's stack, so it is removed before the callback
        // returns.
        next->installEventFilter(&nextFocused);
        date->setFocus();
        WindowTest::replaceText(date, "31/02/2026");
        WindowTest::press(date, Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), date);
        // A count of zero shows that the refusal kept focus in place instead of passing it on and
        // pulling it back.
        EXPECT_EQ(nextFocused.count, 0);
        EXPECT_EQ(find<QStatusBar>(&d, "sbMsg")->currentMessage(),
                  "Enter the date as DD/MM/YY at which ages are to be calculated");
        EXPECT_EQ(date->text(), "31/02/2026");

        WindowTest::replaceText(date, "1 Sep 2024");
        WindowTest::press(date, Qt::Key_Tab);
        EXPECT_EQ(date->text(), "01/09/2024");
        EXPECT_EQ(QApplication::focusWidget(), next);
        next->removeEventFilter(&nextFocused);
        click(&d, "cmdOk");
    });
    // The month-name date is stored in the same yyyy-mm-dd form as a numeric one.
    EXPECT_EQ(rowsOf(db(), "SELECT AgeDate FROM Cntrl"), std::vector<std::string>{"2024-09-01"});
}

TEST_F(OptionsTest, RecalcAgesNeedsADateAndKeepsWhatItSavedAfterCancel)
{
    // The birth dates sit just either side of 1 September. With the age date 01/09/2026, Adams
    // (born 2010-09-02) is 15 and Brown (born 2010-08-31) is 16, while Clark has no birth date.
    db().exec("INSERT INTO Master (MasterId, Surname, Forename, DOB, Age) VALUES "
              "(1, 'Adams', 'Ann', '2010-09-02', 3), (2, 'Brown', 'Bob', '2010-08-31', 3), "
              "(3, 'Clark', 'Cy', NULL, 40)");
    options([](QWidget &d) {
        // With the date box empty, Recalc must refuse, prompt for a date and leave the dialog open
        // with the ages untouched.
        WindowTest::replaceText(find<QLineEdit>(&d, "txtAgeDate"), "");
        click(&d, "cmdCalcAges");
        EXPECT_TRUE(d.isVisible());
        click(&d, "cmdCancel");
    });
    EXPECT_EQ(ages(), (std::vector<std::string>{"Adams|3", "Brown|3", "Clark|40"}));
    EXPECT_TRUE(m_prompt->lastMessage().contains("Enter the date")) << m_prompt->lastMessage().toStdString();

    options([](QWidget &d) {
        WindowTest::replaceText(find<QLineEdit>(&d, "txtAgeDate"), "01/09/2026");
        WindowTest::replaceText(find<QLineEdit>(&d, "txtUD1"), "Lost on Cancel");
        // Recalc saves the age date and recalculates at once, so the later Cancel keeps both.
        // Clark's age becomes NULL. The UserDefined1 text typed in the same dialog is not saved.
        click(&d, "cmdCalcAges");
        click(&d, "cmdCancel");
    });
    EXPECT_EQ(ages(), (std::vector<std::string>{"Adams|15", "Brown|16", "Clark|NULL"}));
    EXPECT_EQ(rowsOf(db(), "SELECT AgeDate, UserDefined1 FROM Cntrl"),
              (std::vector<std::string>{"2026-09-01|User Defined 1"}));
    // gControl hands the age date back in dd/mm/yyyy form, while the row stores it as yyyy-mm-dd.
    EXPECT_EQ(gControl->AgeDate(), "01/09/2026");
}

// After Restore or Tidy nothing shown or held may come from the file that
// was replaced: the settings row, the open tournament and the club picker
// are read again.
class DatabaseCommandsTest : public RegisterCommandsTest
{
protected:
    void SetUp() override
    {
        // Every test here starts with tournament 1 open through the menu and the club picker
        // loaded again, so that ABBY is the only club it lists.
        RegisterCommandsTest::SetUp();
        db().exec("INSERT INTO Garvick (TId, Title, Tourn, Rounds, CurrRound, Locked) "
                  "VALUES (1, 'Spring Congress', 'Open', 5, 1, 0)");
        db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('ABBY', 'Abbeyfield', '', '')");
        openFromMenu("1");
        frmGradeClub::Unload();
        frmGradeClub::Load(&main());
    }
    // File > Open Tournament..., the tournament chosen, Open.
    void openFromMenu(const QString &id)
    {
        // Selects the tournament by key in lstGarvick and presses OK, then requires that both a
        // tournament and its window exist.
        WindowTest::onNextModal([id](QWidget &dialog) {
            find<cntlDataList>(&dialog, "lstGarvick")->SetSelKey(id);
            click(&dialog, "cmdOk");
        });
        choose("mnuFileOpen");
        ASSERT_TRUE(gControl->Tournament());
        ASSERT_TRUE(main().TournamentWindow());
    }
    QString shownTitle()
    {
        frmTournament *view = main().TournamentWindow();
        // Returns empty when there is no tournament window or when it is not the current view, so
        // a stale hidden window is never read as shown.
        return view && main().Views()->currentWidget() == view ? find<QLabel>(view, "lblTitle")->text() : QString();
    }
    QStringList pickerClubs()
    {
        // Tries each of two codes in turn. SelKey matches the code only when the picker lists it,
        // so the result is exactly the listed subset.
        cntlDataList *list = frmGradeClub::Instance()->List();
        QStringList codes;
        for (const char *code : {"ABBY", "NEWC"}) {
            list->SetSelKey(code);
            if (list->SelKey() == code)
                codes << code;
        }
        return codes;
    }
};

TEST_F(DatabaseCommandsTest, RestoreBringsBackTheBackupEverywhere)
{
    // Players and a result are stored before the backup, so that the restore has pairing rows to
    // read back.
    db().exec("INSERT INTO Player (TId, PId, Surname, Forename, Pin, Grade) VALUES (1, 1, 'Ash', 'A', 1, 150), "
              "(1, 2, 'Birch', 'B', 2, 140)");
    db().exec("INSERT INTO Result (TId, \"Round\", Board, White, Black, Result) VALUES (1, 1, 1, 1, 2, 'w')");
    m_prompt->chooseFile(path("T1.bak"));
    choose("mnuFileDBBackup");
    EXPECT_EQ(m_prompt->lastMessage(), "The backup has successfully completed");

    // Every change after the backup must be undone by the restore: the title, the added club and
    // UserDefined1. The picker is reloaded and the tournament reopened so that what is shown
    // reflects these changes first.
    db().exec("UPDATE Garvick SET Title = 'Renamed'");
    db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES ('NEWC', 'New club', '', '')");
    gControl->SetUserDefined1("Changed");
    gControl->Update();
    frmGradeClub::Unload();
    frmGradeClub::Load(&main());
    openFromMenu("1");
    ASSERT_EQ(shownTitle(), "Renamed");
    ASSERT_EQ(pickerClubs(), (QStringList{"ABBY", "NEWC"}));
    // Comparing object addresses shows whether the restore built a new cTournament or kept the old
    // one.
    const cTournament *before = gControl->Tournament().get();

    m_prompt->clear();
    m_prompt->chooseFile(path("T1.bak"));
    m_prompt->answer(PromptAnswer::Yes);
    choose("mnuFileDBRestore");
    EXPECT_EQ(m_prompt->lastMessage(), "The restore has successfully completed");

    ASSERT_TRUE(gControl->Tournament());
    EXPECT_NE(gControl->Tournament().get(), before) << "the open tournament's state was kept from the old file";
    EXPECT_EQ(gControl->Tournament()->Title(), "Spring Congress");
    // The pairing row read again names the entrants read again.
    cTournament &open = *gControl->Tournament();
    // The White and Black pointers must be the very player objects in the Players list that was
    // read again, not entries left over from before the restore.
    const auto played = std::find_if(open.Results()->begin(), open.Results()->end(),
                                      [](const auto &row) { return row->White() && row->Black(); });
    ASSERT_NE(played, open.Results()->end());
    EXPECT_EQ((*played)->White(), open.Players()->Find("1"));
    EXPECT_EQ((*played)->Black(), open.Players()->Find("2"));
    EXPECT_EQ(shownTitle(), "Spring Congress");
    EXPECT_EQ(gControl->UserDefined1(), "User Defined 1");
    EXPECT_EQ(pickerClubs(), QStringList{"ABBY"});
    EXPECT_EQ(rowsOf(db(), "SELECT Title FROM Garvick"), std::vector<std::string>{"Spring Congress"});
    // left(2) covers copy and delete, which are enabled while a tournament is open.
    EXPECT_EQ(menuStates(main()).left(2), "11");
}

TEST_F(DatabaseCommandsTest, RestoreOfATournamentTheBackupLacksClosesIt)
{
    m_prompt->chooseFile(path("T1.bak"));
    choose("mnuFileDBBackup");
    // Tournament 2 is added after the backup, so the restored file lacks the tournament that is
    // open.
    db().exec("INSERT INTO Garvick (TId, Title, Tourn, Rounds, CurrRound, Locked) VALUES (2, 'Later', 'Open', 5, 1, 0)");
    openFromMenu("2");

    m_prompt->chooseFile(path("T1.bak"));
    m_prompt->answer(PromptAnswer::Yes);
    choose("mnuFileDBRestore");
    EXPECT_FALSE(gControl->Tournament());
    EXPECT_EQ(main().TournamentWindow(), nullptr);
    EXPECT_TRUE(main().ToolbarButton("Players")->isChecked()) << "the register view is current";
    // With no tournament open, copy and delete are disabled again.
    EXPECT_EQ(menuStates(main()).left(2), "00");
}

TEST_F(DatabaseCommandsTest, TidyAndCancelledCommandsKeepTheProgramWorking)
{
    const cTournament *before = gControl->Tournament().get();
    // A cancelled restore picker and a No to the tidy question replace nothing, so the same
    // tournament object must remain.
    m_prompt->cancelFile();
    choose("mnuFileDBRestore");
    m_prompt->answer(PromptAnswer::No);
    choose("mnuFileDBTidy");
    EXPECT_EQ(gControl->Tournament().get(), before) << "nothing was replaced, nothing is read again";

    m_prompt->clear();
    m_prompt->answer(PromptAnswer::Yes);
    choose("mnuFileDBTidy");
    EXPECT_TRUE(m_prompt->lastMessage().startsWith("Database Compact completed.")) << m_prompt->lastMessage().toStdString();
    ASSERT_TRUE(gControl->Tournament());
    EXPECT_EQ(gControl->Tournament()->Title(), "Spring Congress");
    EXPECT_EQ(pickerClubs(), QStringList{"ABBY"});
    // Settings are saved after the tidy to show that the program writes to the new file and not to
    // a file it held before.
    gControl->SetUserDefined2("Still saved");
    gControl->Update();
    EXPECT_EQ(rowsOf(db(), "SELECT UserDefined2 FROM Cntrl"), std::vector<std::string>{"Still saved"});
}

TEST_F(DatabaseCommandsTest, RestoreRefusesADamagedBackupAndReportsWhatCannotBeReadAgain)
{
    m_prompt->chooseFile(path("T1.bak"));
    choose("mnuFileDBBackup");
    // The damaged copy is derived from the database, with "Club" passed to damagedCopyOf. The data
    // file's bytes are kept so the test can check that a refused restore leaves them alone.
    const QString damaged = damagedCopyOf(db(), path("damaged.bak"), "Club");
    const QByteArray before = readFile(gDatabase->DataDb());

    m_prompt->clear();
    m_prompt->chooseFile(damaged);
    m_prompt->answer(PromptAnswer::Yes);
    choose("mnuFileDBRestore");
    EXPECT_TRUE(m_prompt->lastMessage().contains("the file is damaged (")) << m_prompt->lastMessage().toStdString();
    EXPECT_EQ(readFile(gDatabase->DataDb()), before);
    EXPECT_EQ(shownTitle(), "Spring Congress");

    // Whole, but the open tournament can't be read from it: two entrants
    // under one number. The tournament closes; the program goes on.
    {
        // Edits the good backup so that tournament 1 has two Player rows with PId 1. The scope
        // closes the connection before the restore opens the file.
        SqlConnection backup;
        backup.openExisting(path("T1.bak"));
        backup.exec("INSERT INTO Player (TId, PId, Surname) VALUES (1, 1, 'Adams'), (1, 1, 'Brown')");
    }
    m_prompt->clear();
    m_prompt->chooseFile(path("T1.bak"));
    m_prompt->answer(PromptAnswer::Yes);
    choose("mnuFileDBRestore");
    // The second message confirms the restore, and the third reports that the tournament could not
    // be read.
    ASSERT_EQ(m_prompt->messages().size(), 3);
    EXPECT_EQ(m_prompt->messages()[1], "The restore has successfully completed");
    EXPECT_TRUE(m_prompt->messages()[2].startsWith("457")) << m_prompt->messages()[2].toStdString();
    EXPECT_FALSE(gControl->Tournament());
    EXPECT_EQ(main().TournamentWindow(), nullptr);
    EXPECT_TRUE(main().ToolbarButton("Players")->isChecked());
    // The restore itself stands: both clashing Player rows are in the file even though the
    // tournament could not be opened from it.
    EXPECT_EQ(rowsOf(db(), "SELECT Count(*) FROM Player"), std::vector<std::string>{"2"});
}
