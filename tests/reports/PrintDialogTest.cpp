/*
 * Drives the print dialog frmPrint through its widgets as a user would, on top of the report
 * fixture's database and fake output windows. One dialog is kept in the fixture and reshown by
 * shown(), so choices made in one step of a test are still there in the next unless the test
 * undoes them. Helpers find controls by object name, read the report list, tell which option frame
 * is visible and pick entries with the keyboard. The tests cover how the list follows the open
 * tournament, which options and outputs each report offers, what survives a rebuild, and what
 * happens when a report can't be made or fails.
 */
#include "ReportFixture.h"
#include "WindowTest.h"

#include "common/mCommon.h"
#include "reports/ui/frmPrint.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>

using namespace WindowTest;

namespace {

// Object names of the option frames, one for each report that has options; group() reports which
// of them are visible.
const QStringList Groups{"fPlayerList", "fPairingList", "fResultList", "fCrossTable", "fPairingCards"};

// Holds one frmPrint for the whole test, so a choice made before a hide is still set after the
// next show.
class PrintDialogTest : public ReportTest
{
protected:
    void TearDown() override
    {
        // The dialog goes first, while gControl and the database it was built against are still in
        // place; the base TearDown clears them.
        dialog.reset();
        ReportTest::TearDown();
    }

    // A tournament of five rounds in round 3, with two entrants and a game.
    void openCongress(const QString &currentRound = QStringLiteral("3"))
    {
        // Five rounds give the round list entries beyond the current one; the ampersand in the
        // title checks that labels double it.
        cTournament &t = openTournament(QStringLiteral("5"));
        t.SetTitle(QStringLiteral("Spring & Summer"));
        t.SetCurrRound(currentRound);
        const int a = entrant(QStringLiteral("Adams"), QStringLiteral("Ann"), QStringLiteral("150"));
        const int b = entrant(QStringLiteral("Brown"), QStringLiteral("Bob"), QStringLiteral("140"));
        // Round 1, board 1: a draw between the two entrants, the only game stored.
        row(1, 1, a, b, QStringLiteral("D"));
        // Reloads players and results so the open tournament holds the rows just stored.
        loadTournament();
    }

    frmPrint &shown()
    {
        // Created on first use, after the test has set up its tournament state.
        if (!dialog)
            dialog = std::make_unique<frmPrint>();
        // Qt ignores show() on a widget that is already visible, so hiding first makes every call
        // a real show; the tests rely on the lists being rebuilt from the open tournament at that
        // point.
        dialog->hide();
        dialog->show();
        return *dialog;
    }

    // Both look inside the dialog, so shown() must have run first.
    QComboBox *combo(const QString &name) { return find<QComboBox>(dialog.get(), name); }
    QAbstractButton *button(const QString &name) { return find<QAbstractButton>(dialog.get(), name); }
    QStringList items(const QString &name)
    {
        // Texts in list order, separator entries included.
        QStringList texts;
        for (int i = 0; i < combo(name)->count(); ++i)
            texts << combo(name)->itemText(i);
        return texts;
    }
    // The option group on show, or "" for none.
    QString group()
    {
        // Every visible frame is added, so two at once come back as a comma list and fail a
        // single-name comparison; none joins to an empty string.
        QStringList on;
        for (const QString &name : Groups)
            if (find(dialog.get(), name)->isVisible())
                on << name;
        return on.join(',');
    }
    // Picks an entry of the report list with the keyboard.
    void choose(int index)
    {
        // Home and Down go through the combo's own key handling, so the dialog reacts as to a
        // user's pick; separators count as entries and can be landed on.
        QComboBox *list = combo("cmbPrint");
        press(list, Qt::Key_Home);
        for (int i = 0; i < index; ++i)
            press(list, Qt::Key_Down);
        // A failed ASSERT leaves only this helper; it catches an index the keys could not reach.
        ASSERT_EQ(list->currentIndex(), index);
    }
    // An entry missing from the list gives -1, the keys stop at index 0 and the assertion fails.
    void choose(const QString &entry) { choose(items("cmbPrint").indexOf(entry)); }

    std::unique_ptr<frmPrint> dialog;
};

TEST_F(PrintDialogTest, ReportListAndRoundsFollowTheOpenTournament)
{
    // A user-defined group name with an ampersand, which the option's label must show doubled so
    // Qt draws it rather than taking it as a mnemonic.
    m_control.SetUserDefined1(QStringLiteral("Juniors & Cadets"));
    shown();
    EXPECT_EQ(dialog->windowTitle(), "Print");
    // Without a tournament only the player list is offered, and nothing is chosen yet.
    EXPECT_EQ(items("cmbPrint"), QStringList{"Player List"});
    EXPECT_EQ(combo("cmbPrint")->currentIndex(), -1);
    EXPECT_FALSE(button("optTournament")->isEnabled());
    EXPECT_EQ(button("optTournament")->text(), "Current Tournament");
    EXPECT_EQ(button("optUser1")->text(), "Juniors && Cadets");

    openCongress();
    shown();
    // With a tournament the list has eight entries; the dashed lines are separator entries, and
    // they count in the indexes used by the tests below.
    EXPECT_EQ(items("cmbPrint"), (QStringList{"Player List", "-----------", "Pairing List", "Results List",
                                              "Cross Table", "-----------", "Pairing Cards", "Wall Chart"}));
    EXPECT_TRUE(button("optTournament")->isEnabled());
    // The label is the title, a colon, a line break and the tournament's name, with the ampersand
    // doubled.
    EXPECT_EQ(button("optTournament")->text(), "Spring && Summer:\nOpen");
    // One entry for each of the five rounds, with the tournament's current round chosen.
    EXPECT_EQ(items("cmbRound"), (QStringList{"1", "2", "3", "4", "5"}));
    EXPECT_EQ(combo("cmbRound")->currentText(), "3");

    // A current round the tournament doesn't have leaves none chosen.
    tournament().SetCurrRound(QStringLiteral("7"));
    shown();
    EXPECT_EQ(combo("cmbRound")->currentIndex(), -1);

    // The fixed size makes room for the longest title.
    tournament().SetTitle(QString(40, 'W'));
    shown();
    choose("Player List");
    // Lets the pending layout run so that the sizes read below are the laid-out ones.
    QApplication::processEvents();
    QAbstractButton *option = button("optTournament");
    EXPECT_GE(option->width(), option->sizeHint().width());
    EXPECT_GE(option->height(), option->sizeHint().height());
}

TEST_F(PrintDialogTest, EachReportShowsItsOptionsAndOutputs)
{
    openCongress();
    shown();
    // Before any choice: no options and nothing to press.
    EXPECT_EQ(group(), "");
    // All three output buttons stay disabled until a report is chosen.
    EXPECT_FALSE(button("cmdHTML")->isEnabled());
    EXPECT_FALSE(button("cmdPreview")->isEnabled());
    EXPECT_FALSE(button("cmdPrint")->isEnabled());

    // For each list index: the option frame that should show and whether HTML, Preview and Print
    // are enabled. Indexes 1 and 5 are separators and enable nothing; the pairing cards have no
    // web page, and the wall chart has no option frame.
    const struct {
        int entry;
        QString group;
        bool html, preview, print;
    } cases[] = {
        {0, "fPlayerList", true, true, true},     {1, "", false, false, false},
        {2, "fPairingList", true, true, true},    {3, "fResultList", true, true, true},
        {4, "fCrossTable", true, true, true},     {5, "", false, false, false},
        {6, "fPairingCards", false, true, true},  {7, "", false, true, true},
    };
    for (const auto &c : cases) {
        choose(c.entry);
        EXPECT_EQ(group(), c.group) << c.entry;
        EXPECT_EQ(button("cmdHTML")->isEnabled(), c.html) << c.entry;
        EXPECT_EQ(button("cmdPreview")->isEnabled(), c.preview) << c.entry;
        EXPECT_EQ(button("cmdPrint")->isEnabled(), c.print) << c.entry;
    }
}

TEST_F(PrintDialogTest, ChoicesAreKeptWhileTheReportListIsRebuilt)
{
    openCongress();
    shown();
    // Defaults of a fresh dialog, before any choice is made.
    EXPECT_TRUE(button("optAll")->isChecked());
    EXPECT_TRUE(button("optName")->isChecked());
    EXPECT_TRUE(button("optByPin")->isChecked());
    EXPECT_TRUE(button("chkUserDetails")->isChecked());
    EXPECT_EQ(items("cmbCardType").size(), 1);
    EXPECT_EQ(items("cmbRounds"), QStringList{"9 Rounds"});

    choose("Results List");
    // The results list starts with no tie-break chosen.
    EXPECT_TRUE(button("optNone")->isChecked());
    click(dialog.get(), "optSum");
    // Escape hides the dialog and leaves mCancel false.
    press(combo("cmbPrint"), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_FALSE(dialog->mCancel);

    shown();
    // Reshowing keeps the chosen report, its option frame and the Sum choice, which Options()
    // returns as TieBreakMethod::Sum.
    EXPECT_EQ(combo("cmbPrint")->currentText(), "Results List");
    EXPECT_EQ(group(), "fResultList");
    EXPECT_TRUE(button("optSum")->isChecked());
    EXPECT_EQ(dialog->Options().tieBreak, TieBreakMethod::Sum);

    // Closed tournament: its reports are gone, the player list is chosen.
    click(dialog.get(), "cmdCancel");
    m_control.SetTournament(nullptr);
    shown();
    EXPECT_EQ(combo("cmbPrint")->currentText(), "Player List");
    EXPECT_EQ(group(), "fPlayerList");
    // The tie-break choice outlives the rebuild even though the report it belongs to is gone from
    // the list.
    EXPECT_TRUE(button("optSum")->isChecked());
}

TEST_F(PrintDialogTest, CrossTableOrderDecidesBetweenPinAndPosition)
{
    openCongress();
    shown();
    // Cross Table opens in pin order, so the pin/position pair is disabled.
    choose("Cross Table");
    EXPECT_FALSE(button("optPPin")->isEnabled());
    // For each order clicked: whether position is checked (pin being the opposite) and whether the
    // pair can be changed. Only score order checks position and enables the pair; the second score
    // case shows it coming back after name order disabled it.
    const struct {
        QString order;
        bool byPosition, enabled;
    } cases[] = {{"optByScore", true, true}, {"optByName", false, false}, {"optByScore", true, true},
                 {"optByGrade", false, false}, {"optByPin", false, false}};
    for (const auto &c : cases) {
        click(dialog.get(), c.order);
        EXPECT_EQ(button("optPPos")->isChecked(), c.byPosition) << c.order.toStdString();
        EXPECT_EQ(button("optPPin")->isChecked(), !c.byPosition) << c.order.toStdString();
        EXPECT_EQ(button("optPPin")->isEnabled(), c.enabled) << c.order.toStdString();
        EXPECT_EQ(button("optPPos")->isEnabled(), c.enabled) << c.order.toStdString();
    }
}

TEST_F(PrintDialogTest, CountyIsOfferedForTheMasterListOnly)
{
    // A second user group, so that optUser2 exists to switch to.
    m_control.SetUserDefined2(QStringLiteral("Seniors"));
    openCongress();
    shown();
    choose("Player List");
    // County order is picked first, so switching the selection has to move the order away from it.
    click(dialog.get(), "optCounty");
    click(dialog.get(), "optTournament");
    // With the tournament selected, county is disabled and the order falls back to name.
    EXPECT_FALSE(button("optCounty")->isEnabled());
    EXPECT_TRUE(button("optName")->isChecked());
    EXPECT_EQ(dialog->Options().selection, PrintOptions::Selection::Tournament);
    click(dialog.get(), "optUser2");
    EXPECT_TRUE(button("optCounty")->isEnabled());
    EXPECT_EQ(dialog->Options().selection, PrintOptions::Selection::User2);
}

TEST_F(PrintDialogTest, ReportThatCantBeMadeIsExplainedAndTheDialogStays)
{
    // Each case gives the report to choose, a step that takes away what that report needs, and the
    // single message expected on Preview.
    const struct {
        QString entry;
        std::function<void()> then;
        QString message;
    } cases[] = {
        {"Results List", [this] { m_control.SetTournament(nullptr); },
         "No tournament is open. Open a tournament to print the Results List."},
        {"Player List",
         [this] {
             // The selection is set to the tournament before the tournament is closed; reshowing
             // keeps Player List chosen, so the gap is only found when Preview is pressed.
             click(dialog.get(), "optTournament");
             m_control.SetTournament(nullptr);
             shown();
         },
         "No tournament is open. Open a tournament to print the Player List."},
        {"Pairing List", [this] { combo("cmbRound")->setCurrentIndex(-1); },
         "No round is chosen. Choose a round to print the Pairing List."},
    };
    for (const auto &c : cases) {
        // The dialog is kept across cases, so each case reopens the tournament and shows it again.
        openCongress();
        shown();
        choose(c.entry);
        c.then();
        // Only the messages from this click are counted.
        m_prompt->clear();
        click(dialog.get(), "cmdPreview");
        EXPECT_EQ(m_prompt->messages(), QStringList{c.message}) << c.entry.toStdString();
        EXPECT_TRUE(dialog->isVisible()) << c.entry.toStdString();
        // No output window was asked for, and the busy state is undone even though the report
        // stopped.
        EXPECT_TRUE(m_windows.asked.isEmpty()) << c.entry.toStdString();
        EXPECT_EQ(mCommon::BusyDepth(), 0);
        // Back to all players, which undoes the second case's tournament selection before the next
        // case.
        click(dialog.get(), "optAll");
    }
}

TEST_F(PrintDialogTest, ResultsListGoesOutWithTheChosenTieBreak)
{
    openCongress();
    // With the printer pointed at a file, cmdPrint writes a PDF whose pages can be counted.
    const QString printed = path("printed.pdf");
    mPrintCntrl::spDoc().printer().setOutputFileName(printed);
    // Each output button and the window the fake output records for it; printing opens none.
    const struct {
        QString button;
        QString window;
    } cases[] = {{"cmdHTML", "web"}, {"cmdPreview", "preview"}, {"cmdPrint", ""}};
    for (const auto &c : cases) {
        m_windows.asked.clear();
        shown();
        choose("Results List");
        // Sonneborn-Berger is chosen each time, because the web page and the recalculation are
        // checked after the loop.
        click(dialog.get(), "optSB");
        click(dialog.get(), c.button);
        EXPECT_FALSE(dialog->isVisible()) << c.button.toStdString();
        EXPECT_EQ(m_windows.asked, c.window.isEmpty() ? QStringList() : QStringList{c.window}) << c.button.toStdString();
        EXPECT_EQ(mCommon::BusyDepth(), 0);
    }
    EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
    EXPECT_TRUE(QString::fromUtf8(readFile(mPrintCntrl::WebPagePath())).contains("Tie break via Sonneborn-Berger"));
    // A two-entrant list previews as one page and prints as one page.
    EXPECT_EQ(m_windows.previewedPages, 1);
    EXPECT_EQ(pdfPageCount(readFile(printed)), 1);
    // The recalculation used the dialog's method: a draw with a player on
    // a half scores a quarter.
    EXPECT_EQ(tournament().Players()->item(1)->TieBreak(), "0.25");
}

TEST_F(PrintDialogTest, CrossTableAndPairingListGoOutWithTheirChoices)
{
    openCongress();
    shown();
    choose("Cross Table");
    // Score order with player codes puts a Code column into the cross table header.
    click(dialog.get(), "optByScore");
    click(dialog.get(), "chkPlayerCodes");
    click(dialog.get(), "cmdHTML");
    EXPECT_FALSE(dialog->isVisible());
    QString page = QString::fromUtf8(readFile(mPrintCntrl::WebPagePath()));
    EXPECT_TRUE(page.contains("Pos Player                    Grade    Code     1     2")) << page.toStdString();

    shown();
    choose("Pairing List");
    // Round 1 is picked on the combo directly, in place of the current round 3.
    combo("cmbRound")->setCurrentIndex(0);
    click(dialog.get(), "cmdHTML");
    EXPECT_FALSE(dialog->isVisible());
    page = QString::fromUtf8(readFile(mPrintCntrl::WebPagePath()));
    EXPECT_TRUE(page.contains("Round: 1")) << page.toStdString();
    EXPECT_TRUE(page.contains("Adams, Ann")) << page.toStdString();
    // Both outputs went to the web window and neither raised a message.
    EXPECT_EQ(m_windows.asked, (QStringList{"web", "web"}));
    EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();
}

TEST_F(PrintDialogTest, EnterPressesTheFocusedButtonElsePrint)
{
    openCongress();
    const QString printed = path("printed.pdf");
    mPrintCntrl::spDoc().printer().setOutputFileName(printed);
    // Each case gives the widget to focus, the window expected and whether the PDF file appears.
    const struct {
        QString focus;
        QString window;
        bool printedOut;
    } cases[] = {
        {"cmdPrint", "", true},
        {"cmdPreview", "preview", false},
        {"cmdHTML", "web", false},
        {"cmdCancel", "", false},
        // Away from the buttons, Enter is Print again.
        {"cmbPrint", "", true},
    };
    for (const auto &c : cases) {
        // Removing the file first makes its existence show what this iteration printed.
        QFile::remove(printed);
        m_windows.asked.clear();
        shown();
        // Qt gives keyboard focus only inside the active window, so the dialog is made active
        // before the focus is set.
        QApplication::setActiveWindow(dialog.get());
        choose("Results List");
        QWidget *focus = find(dialog.get(), c.focus);
        focus->setFocus();
        // Return on a button presses it; on Cancel the dialog closes with nothing written.
        press(focus, Qt::Key_Return);
        EXPECT_FALSE(dialog->isVisible()) << c.focus.toStdString();
        EXPECT_EQ(m_windows.asked, c.window.isEmpty() ? QStringList() : QStringList{c.window}) << c.focus.toStdString();
        EXPECT_EQ(QFile::exists(printed), c.printedOut) << c.focus.toStdString();
    }
}

TEST_F(PrintDialogTest, WithoutAPrinterPrintOffersThePrintDialogAndAFailedPrintIsNotKept)
{
    // The fixture's printer is a PDF writer without a file, as on a
    // machine with no printer.
    openCongress();
    // Shows the dialog, picks the results list and presses Print; every use hides the dialog.
    const auto print = [this] {
        shown();
        choose("Results List");
        click(dialog.get(), "cmdPrint");
        EXPECT_FALSE(dialog->isVisible());
    };
    // The print dialog closed without a choice: nothing printed, no message.
    m_windows.setupAnswer = false;
    print();
    // With the printer lacking an output, Print asks for the printer setup first.
    EXPECT_EQ(m_windows.asked, QStringList{"setup"});
    EXPECT_TRUE(m_prompt->messages().isEmpty()) << m_prompt->lastMessage().toStdString();

    // Confirmed without an output: the printer can't start, and says so.
    m_windows.setupAnswer = true;
    print();
    // Exactly one message: the failure is reported once.
    ASSERT_EQ(m_prompt->messages().size(), 1);
    EXPECT_EQ(m_prompt->lastMessage(), "482: Printer error");

    // The PDF output chosen next time: the report goes there.
    m_windows.setupPdf = path("printed.pdf");
    // setupPdf makes the fake setup choose a PDF file; the message count stays at one from the
    // step before, because the prompt is not cleared.
    print();
    EXPECT_EQ(m_prompt->messages().size(), 1) << m_prompt->lastMessage().toStdString();
    EXPECT_EQ(pdfPageCount(readFile(m_windows.setupPdf)), 1);
    // Setup is asked for on every Print, the successful one included.
    EXPECT_EQ(m_windows.asked, (QStringList{"setup", "setup", "setup"}));
    EXPECT_EQ(mCommon::BusyDepth(), 0);
}

TEST_F(PrintDialogTest, ReportThatFailsIsReportedWithTheDialogHidden)
{
    openCongress();
    // A folder where the web page should be written.
    QDir().mkpath(mPrintCntrl::WebPagePath());
    shown();
    choose("Results List");
    click(dialog.get(), "cmdHTML");
    EXPECT_FALSE(dialog->isVisible());
    ASSERT_EQ(m_prompt->messages().size(), 1);
    // The message starts with its number and the path in native separators.
    EXPECT_TRUE(m_prompt->lastMessage().startsWith("75: '" + QDir::toNativeSeparators(mPrintCntrl::WebPagePath()) + "' could not be written")) << m_prompt->lastMessage().toStdString();
    // No web window is opened for a page that was not written, and the busy state is reset.
    EXPECT_TRUE(m_windows.asked.isEmpty());
    EXPECT_EQ(mCommon::BusyDepth(), 0);
}

TEST_F(PrintDialogTest, MainWindowOpensOneDialogThatKeepsItsChoices)
{
    openCongress();
    // Parent for the dialog; destroying it later must take the dialog with it.
    auto owner = std::make_unique<QWidget>();
    frmPrint *first = nullptr;
    // The callback runs when the next modal window opens, while ShowDialog is still in its modal
    // loop; Cancel then lets the call return.
    onNextModal([&](QWidget &modal) {
        first = qobject_cast<frmPrint *>(&modal);
        ASSERT_NE(first, nullptr);
        EXPECT_EQ(first->parentWidget(), owner.get());
        EXPECT_EQ(frmPrint::Instance(), first);
        // Progressive is chosen and then cancelled, to see whether the choice survives.
        click(&modal, "optPro");
        click(&modal, "cmdCancel");
    });
    frmPrint::ShowDialog(owner.get());
    ASSERT_NE(first, nullptr);

    // The second call must reuse the same dialog, with Progressive still chosen after the Cancel.
    onNextModal([&](QWidget &modal) {
        EXPECT_EQ(&modal, first);
        EXPECT_EQ(first->Options().tieBreak, TieBreakMethod::Progressive);
        press(find<QComboBox>(&modal, "cmbPrint"), Qt::Key_Escape);
    });
    frmPrint::ShowDialog(owner.get());

    // Deleting the owner deletes the dialog as its child, after which Instance() no longer points
    // at it.
    owner.reset();
    EXPECT_EQ(frmPrint::Instance(), nullptr);
}

}
