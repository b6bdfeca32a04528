/*
 * Checks the frmExport dialog through its widgets, found by object name, reading the file it
 * writes and the messages raised through m_prompt. SetUp stores two master-list people: Adams with
 * flag 1 set and Baker with none; ListTest supplies the flag labels. The dialog lives across
 * shown() calls within a test, so a second showing tests what it keeps from the first. TearDown
 * destroys it before the fixture's own teardown.
 */
#include "ListFixture.h"
#include "WindowTest.h"

#include "data/cDatabase.h"
#include "reports/ui/frmExport.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QRadioButton>

using namespace WindowTest;

namespace {

class ExportDialogTest : public ListTest
{
protected:
    void SetUp() override
    {
        ListTest::SetUp();
        person(1, {{"Surname", "Adams"}, {"Forename", "Ann"}, {"Special1", "Y"}});
        person(2, {{"Surname", "Baker"}, {"Forename", "Bob"}});
    }
    void TearDown() override
    {
        dialog.reset();
        ListTest::TearDown();
    }

    frmExport &shown()
    {
        if (!dialog)
            dialog = std::make_unique<frmExport>();
        // show() gives a hidden widget a new show event but does nothing to a visible one, so
        // hiding first makes each call a fresh showing.
        dialog->hide();
        dialog->show();
        return *dialog;
    }

    QAbstractButton *button(const QString &name) { return find<QAbstractButton>(dialog.get(), name); }
    QLineEdit *destination() { return find<QLineEdit>(dialog.get(), "txtDestination"); }

    void openCongress()
    {
        cTournament &t = openTournament();
        // The ampersand in the title checks how that character reaches the button text.
        t.SetTitle("Spring & Summer");
        // Adams is linked to master 1 with a score of 1; this is the row the tournament export
        // lists.
        linkedEntrant("Adams", "Ann", 1, [](cPlayer &p) { p.SetScore("1"); });
        loadTournament();
    }

    std::unique_ptr<frmExport> dialog;
};

TEST_F(ExportDialogTest, StartsOnTheRegisterWithTheDataFolderFileAndLabels)
{
    shown();
    EXPECT_EQ(destination()->text(), database().DataDir() + "Export.csv");
    EXPECT_TRUE(button("optAll")->isChecked());
    // The flag labels come from ListTest's SetUp. With no tournament open, the tournament choice
    // and its results box are disabled.
    EXPECT_EQ(button("optUser2")->text(), "Committee");
    EXPECT_FALSE(button("optTournament")->isEnabled());
    EXPECT_FALSE(button("chkResults")->isEnabled());
    for (const char *name : {"chkPersonal", "chkContact", "chkClub", "chkGrade", "chkUser", "chkResults"})
        EXPECT_FALSE(button(name)->isChecked()) << name;
}

TEST_F(ExportDialogTest, BrowseTakesTheChosenFileAndKeepsTheTextOnCancel)
{
    shown();
    const QString before = destination()->text();
    // A cancelled file choice keeps the typed destination.
    m_prompt->cancelFile();
    click(dialog.get(), "cmdBrowse");
    EXPECT_EQ(destination()->text(), before);

    m_prompt->chooseFile(path("chosen.csv"));
    click(dialog.get(), "cmdBrowse");
    EXPECT_EQ(destination()->text(), path("chosen.csv"));
    const FileDialogRequest &asked = m_prompt->asked().back().file;
    EXPECT_EQ(asked.title, "Export");
    EXPECT_EQ(asked.defaultExt, "csv");
    // The browse request starts from the current destination.
    EXPECT_EQ(asked.fileName, before);
    EXPECT_EQ(asked.filter, "Text file (*.csv)|*.csv|All Files (*.*)|*.*");
    EXPECT_TRUE(m_prompt->messages().isEmpty());
}

TEST_F(ExportDialogTest, OkWritesTheRegisterExportOfTheChosenFlag)
{
    shown();
    replaceText(destination(), path("typed.csv"));
    // Flag 1 limits the export to Adams. The personal box adds DOB, Age and Gender after the
    // names, with each field quoted and each line ended by CR LF.
    click(dialog.get(), "optUser1");
    click(dialog.get(), "chkPersonal");
    click(dialog.get(), "cmdOk");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->mCancel);
    EXPECT_EQ(readFile(path("typed.csv")), "\"Surname\",\"Forename\",\"DOB\",\"Age\",\"Gender\"\r\n"
                                           "\"Adams\",\"Ann\",\"\",\"\",\"\"\r\n");
    EXPECT_EQ(m_prompt->messages(), QStringList{"Export Completed."});
}

TEST_F(ExportDialogTest, TournamentChoiceEnablesResultsAndPersists)
{
    openCongress();
    shown();
    // A single & in a Qt button label marks a mnemonic, so the title's & shows as &&.
    EXPECT_EQ(button("optTournament")->text(), "Spring && Summer: Open");
    click(dialog.get(), "optTournament");
    EXPECT_TRUE(button("chkResults")->isEnabled());
    click(dialog.get(), "chkResults");
    replaceText(destination(), path("t.csv"));
    click(dialog.get(), "cmdOk");
    // The tournament export is unquoted, with an empty Performance Grade for an entrant who has
    // only a score.
    EXPECT_EQ(readFile(path("t.csv")), "Surname, Forename, Score, Performance Grade\r\nAdams,Ann,1,\r\n");

    // Showing the dialog again keeps the tournament choice, the ticked results box and the last
    // destination.
    shown();
    EXPECT_TRUE(button("optTournament")->isChecked());
    EXPECT_TRUE(button("chkResults")->isChecked());
    EXPECT_TRUE(button("chkResults")->isEnabled());
    EXPECT_EQ(destination()->text(), path("t.csv"));

    // Back on the register the ticked results box is disabled and unused.
    click(dialog.get(), "optAll");
    EXPECT_FALSE(button("chkResults")->isEnabled());
    EXPECT_TRUE(button("chkResults")->isChecked());
    click(dialog.get(), "cmdOk");
    // A register export with no detail box ticked lists both people by name only.
    EXPECT_EQ(readFile(path("t.csv")), "\"Surname\",\"Forename\"\r\n\"Adams\",\"Ann\"\r\n\"Baker\",\"Bob\"\r\n");
}

TEST_F(ExportDialogTest, TournamentChoiceWithTheTournamentClosedIsRefused)
{
    openCongress();
    shown();
    click(dialog.get(), "optTournament");
    replaceText(destination(), path("t.csv"));
    // Closing the tournament after it was chosen makes OK refuse: the dialog stays open and no
    // file appears.
    m_control.SetTournament(nullptr);
    click(dialog.get(), "cmdOk");
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_FALSE(QFile::exists(path("t.csv")));
    EXPECT_EQ(m_prompt->lastMessage(), "No tournament is open. Open a tournament to export its players.");
}

TEST_F(ExportDialogTest, FailedExportIsShownAndCancelWritesNothing)
{
    shown();
    replaceText(destination(), path("missing/out.csv"));
    // A folder that doesn't exist makes the export fail with exactly one message and no completion
    // message.
    click(dialog.get(), "cmdOk");
    ASSERT_EQ(m_prompt->messages().size(), 1);
    EXPECT_TRUE(m_prompt->lastMessage().startsWith("75: ")) << m_prompt->lastMessage().toStdString();

    shown();
    replaceText(destination(), path("c.csv"));
    // Cancel hides the dialog and sets mCancel, and nothing is written even with a destination
    // typed.
    click(dialog.get(), "cmdCancel");
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_TRUE(dialog->mCancel);
    EXPECT_FALSE(QFile::exists(path("c.csv")));
}

}
