/*
 * Tests two kinds of dialog. The first is the grade-club picker frmGradeClub: one instance, loaded
 * hidden under the main window at start-up, is shown again for each pick and returns its outcome
 * in mCancel and mClub. The second is the pair of list-file dialogs, frmLoadBCFList and
 * frmLoadClubList, which return mCancel and the chosen file in mAction. GradeClubTest fills the
 * Club table and reloads the picker so it lists the new rows; LoadListTest runs each dialog
 * modally with a scripted action.
 */
#include "DbfFixture.h"
#include "RunningMain.h"
#include "WindowTest.h"

#include "register_ui/frmGradeClub.h"
#include "register_ui/frmLoadList.h"
#include "ui/cntlDataList.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTableView>

using WindowTest::click;
using WindowTest::find;

class GradeClubTest : public RunningMain
{
protected:
    void addClubs()
    {
        db().exec("INSERT INTO Club (Code, Club, County, \"Union\") VALUES "
                  "('ABBY', 'Abbeyfield Chess Club', 'NORF', 'EAST'), "
                  "('BRKW', 'Brookwood & District', 'SURR', 'SOUTH'), "
                  "('BRIS', 'Bristol Cabot', 'AVON', 'WEST')");
        // Unloading and loading the picker again makes it read the clubs just inserted.
        frmGradeClub::Unload();
        frmGradeClub::Load(&main());
    }
    // Shows the picker as the details panels do, runs the action on it and
    // gives back what it returned.
    std::pair<bool, QString> pick(const QString &start, const std::function<void(frmGradeClub &)> &action)
    {
        frmGradeClub &picker = frmGradeClub::Load();
        // mClub is both input and output: it carries the caller's text in, the picker preselects
        // from it, and it holds the result afterwards.
        picker.mClub = start;
        WindowTest::runModal(picker, [&](QDialog &) { action(picker); });
        return {picker.mCancel, picker.mClub};
    }
};

TEST_F(GradeClubTest, LoadedHiddenAtStartAndKeptBetweenShowings)
{
    frmGradeClub *picker = frmGradeClub::Instance();
    ASSERT_NE(picker, nullptr);
    EXPECT_FALSE(picker->isVisible());
    EXPECT_EQ(picker->parentWidget(), &main());
    EXPECT_EQ(picker->windowTitle(), "BCF Club List");

    addClubs();
    // With the start text "Bro", OK returns the code BRKW and mCancel is false.
    EXPECT_EQ(pick("Bro", [](frmGradeClub &p) { click(&p, "cmdOk"); }), std::make_pair(false, QString("BRKW")));
    EXPECT_FALSE(frmGradeClub::Instance()->isVisible());
    EXPECT_EQ(frmGradeClub::Instance(), &frmGradeClub::Load()) << "hidden, not unloaded";

    // A double click takes the row as OK does; Clear returns no club; Cancel
    // and Esc keep the caller's text.
    EXPECT_EQ(pick("Bris", [](frmGradeClub &p) {
                  // A single click first makes the preselected row current under the mouse, and
                  // the double click then accepts it.
                  auto *grid = find<QTableView>(&p, "lstData");
                  const QRect cell = grid->visualRect(grid->currentIndex());
                  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
                  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
              }),
              std::make_pair(false, QString("BRIS")));
    EXPECT_EQ(pick("Abb", [](frmGradeClub &p) { click(&p, "cmdClear"); }), std::make_pair(false, QString()));
    EXPECT_EQ(pick("Abb", [](frmGradeClub &p) { click(&p, "cmdCancel"); }), std::make_pair(true, QString("Abb")));
    EXPECT_EQ(pick("Abb", [](frmGradeClub &p) { WindowTest::press(&p, Qt::Key_Escape); }),
              std::make_pair(true, QString("Abb")));
    // Enter (the default button) takes the preselected club.
    EXPECT_EQ(pick("abb", [](frmGradeClub &p) { WindowTest::press(&p, Qt::Key_Return); }),
              std::make_pair(false, QString("ABBY")));
}

TEST_F(GradeClubTest, WithNoClubSelectedOkCanNotClearTheGradeClub)
{
    // This test stores no clubs, so nothing is preselected and OK starts disabled.
    EXPECT_EQ(pick("Abb", [](frmGradeClub &p) {
                  EXPECT_FALSE(find<QPushButton>(&p, "cmdOk")->isEnabled());
                  auto *grid = find<QTableView>(&p, "lstData");
                  // Clicks near the grid's top-left corner, where there is no row.
                  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
                  QTest::mouseDClick(grid->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
                  EXPECT_TRUE(p.isVisible()) << "a double click on the empty list returned a club";
                  WindowTest::press(&p, Qt::Key_Return);
                  EXPECT_TRUE(p.isVisible()) << "Enter returned a club";
                  click(&p, "cmdCancel");
              }),
              std::make_pair(true, QString("Abb")));
}

TEST_F(GradeClubTest, CannotBeMadeLowerThanItsButtonsNeed)
{
    frmGradeClub &picker = frmGradeClub::Load();
    picker.show();
    // The requested height of 50 is overridden by a minimum; the test expects at least 2600/15,
    // which is 173 by integer division.
    picker.resize(picker.width(), 50);
    EXPECT_GE(picker.height(), 2600 / 15);
    auto *ok = find<QPushButton>(&picker, "cmdOk");
    // The OK button must still lie inside the window after it has been shrunk.
    EXPECT_LE(ok->geometry().bottom(), picker.height()) << "the buttons are cut off";
    picker.hide();
}

class LoadListTest : public RunningMain
{
protected:
    // Runs a list dialog with the action and gives back (mCancel, mAction).
    template <class Dialog>
    std::pair<bool, QString> run(const std::function<void(Dialog &)> &action)
    {
        // Each run builds a fresh dialog on the stack, with the main window as its parent.
        Dialog dialog(&main());
        WindowTest::runModal(dialog, [&](QDialog &) { action(dialog); });
        // The results are read after the modal run ends, while the dialog still exists.
        return {dialog.mCancel, dialog.mAction};
    }
};

TEST_F(LoadListTest, DefaultNamesCaptionsAndCancel)
{
    EXPECT_EQ(run<frmLoadBCFList>([](frmLoadBCFList &d) {
                  EXPECT_EQ(d.windowTitle(), "Select New BCF Master List");
                  // OK with the untouched box returns the default file name.
                  click(&d, "cmdOK");
              }),
              std::make_pair(false, QString("Players.dbf")));
    EXPECT_EQ(run<frmLoadClubList>([](frmLoadClubList &d) {
                  EXPECT_EQ(d.windowTitle(), "Select New BCF Club List");
                  // Return in the file-name box accepts the dialog as OK does.
                  WindowTest::press(find<QLineEdit>(&d, "txtSelectDb"), Qt::Key_Return);
              }),
              std::make_pair(false, QString("clubs.dbf")));
    EXPECT_TRUE(run<frmLoadClubList>([](frmLoadClubList &d) { click(&d, "cmdCancel"); }).first);
    EXPECT_TRUE(run<frmLoadBCFList>([](frmLoadBCFList &d) { WindowTest::press(&d, Qt::Key_Escape); }).first);
}

TEST_F(LoadListTest, EmptyBoxKeepsTheDialogOpen)
{
    const auto result = run<frmLoadBCFList>([](frmLoadBCFList &d) {
        auto *box = find<QLineEdit>(&d, "txtSelectDb");
        // The box is emptied, so OK must refuse: the dialog stays open and the focus goes back to
        // the box.
        WindowTest::replaceText(box, "");
        click(&d, "cmdOK");
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(d.focusWidget(), box);
        click(&d, "cmdCancel");
    });
    EXPECT_TRUE(result.first);
}

// Browsing keeps a chosen file in the box only when the dBase reader opens
// it; a cancelled file dialog changes nothing.
TEST_F(LoadListTest, BrowseChecksTheFileThroughTheDbaseReader)
{
    // Three files to choose: a real dBase table, a file with the right extension but the wrong
    // content, and a text file.
    writeDbf(path("lists/CLUB.DBF"), clubListFields(), {{QString("ABBY"), QString("Abbeyfield")}});
    writeFile(path("lists/broken.dbf"), "not a dBase table at all");
    writeFile(path("lists/clubs.txt"), "\"ABBY\",\"Abbeyfield\",\"\",\"\"\n");
    const struct {
        const char *chosen;   // nullptr: the file dialog is cancelled
        QString box;
    } cases[] = {
        {"lists/CLUB.DBF", path("lists/CLUB.DBF")},
        {"lists/broken.dbf", ""},
        {"lists/clubs.txt", ""},
        {nullptr, "clubs.dbf"},
    };
    for (const auto &c : cases) {
        if (c.chosen)
            m_prompt->chooseFile(path(c.chosen));
        else
            m_prompt->cancelFile();
        // Earlier requests are cleared so that exactly one file dialog is counted for each case.
        m_prompt->clear();
        QString box;
        run<frmLoadClubList>([&](frmLoadClubList &d) {
            click(&d, "cmdBrowse");
            box = find<QLineEdit>(&d, "txtSelectDb")->text();
            click(&d, "cmdCancel");
        });
        // A file that opens keeps its full path in the box; the other two files leave it empty;
        // cancelling keeps the default.
        EXPECT_EQ(box, c.box) << (c.chosen ? c.chosen : "cancelled");
        ASSERT_EQ(m_prompt->asked().size(), 1);
        const FileDialogRequest &asked = m_prompt->asked()[0].file;
        // Every case must ask for the same default name and extension, with a filter that includes
        // *.DBF.
        EXPECT_EQ(asked.fileName, "Club.dbf");
        EXPECT_EQ(asked.defaultExt, "dbf");
        EXPECT_TRUE(asked.filter.contains("*.DBF")) << asked.filter.toStdString();
    }
}
