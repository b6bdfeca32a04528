/*
 * Checks the main window: its menus and toolbar as built, how its placement is saved to and read
 * from the user settings, and that closing it closes every other window. It also checks how the
 * window follows the print control's state and which dialogs its menu entries open. Placement is
 * stored as strings at 15 times the pixel values and is clamped to the primary screen's available
 * area when read back. The last test starts the whole program through RunningMain with no
 * tournament open.
 */
#include "QtPrint.h"
#include "RunningMain.h"
#include "TestEnv.h"
#include "FakePrintWindows.h"
#include "WindowTest.h"

#include "platform/UserSettings.h"
#include "platform/print/PrintControl.h"
#include "reports/mPrintCntrl.h"
#include "shell/frmMain.h"

#include <QDialog>
#include <QGuiApplication>
#include <QMenuBar>
#include <QScreen>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace {

QString placement(const QString &key)
{
    // Returns "<missing>" for an absent key, so a test can tell an unwritten value from an empty
    // one.
    return UserSettings::Get(frmMain::PlacementSection, key, QStringLiteral("<missing>"));
}

void setPlacement(const QString &left, const QString &top, const QString &width, const QString &height)
{
    // Writes raw strings, so tests can store values that are not numbers at all.
    UserSettings::Save(frmMain::PlacementSection, frmMain::MainLeft, left);
    UserSettings::Save(frmMain::PlacementSection, frmMain::MainTop, top);
    UserSettings::Save(frmMain::PlacementSection, frmMain::MainWidth, width);
    UserSettings::Save(frmMain::PlacementSection, frmMain::MainHeight, height);
}

QRect available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// One line per menu entry, submenus indented: name, caption, shortcut and
// whether it shows.
void describe(const QList<QAction *> &actions, const QString &indent, QStringList &out)
{
    // Recurses into each submenu with two more spaces of indent. A separator shows as an empty
    // caption, and "|hidden" is added only for entries that are not visible.
    for (QAction *a : actions) {
        out << indent + a->objectName() + '|' + a->text() + '|' + a->shortcut().toString()
                + (a->isVisible() ? "" : "|hidden");
        if (a->menu())
            describe(a->menu()->actions(), indent + "  ", out);
    }
}

}

class MainWindowTest : public TestEnv {};

TEST_F(MainWindowTest, MenusCarryEveryCaptionAndShortcut)
{
    frmMain w;
    EXPECT_EQ(w.windowTitle(), "Lorvath!");
    QStringList menus;
    describe(w.menuBar()->actions(), "", menus);
    const QStringList expected{
        "mnuFile|&File|",
        "  mnuFileNew|&New Tournament...|Ctrl+N",
        "  mnuFileOpen|&Open Tournament...|Ctrl+O",
        "  mnuFileCopy|&Copy Tournament...|",
        "  mnuFileDelete|&Delete Tournament...|",
        "  mnuFileSep4||",
        "  mnuPrint|&Print...|",
        "  mnuPPrintSetup|Print setup...|",
        "  mnuFileSep|||hidden",
        "  mnuFileMailLists|&eMail Lists||hidden",
        "    mnuFileMailListPlayers|All &Players|",
        "  mnuFileSep3||",
        "  mnuFileExit|E&xit|",
        "mnuTools|&Tools|",
        "  mnuTBCFMaster|Match Players to BCF Master List|",
        "  mnuTSep1||",
        "  mnuTRemoveAllPlayers|Remove all players from Tournament|",
        "  mnuTRefreshGrades|Refresh players grades for Tournament|",
        "  mnuTSep2||",
        "  mnuTExport|Export...|",
        "  mnuFileDB|Import|",
        "    mnuLoadClubList|Import new BCF Club List...|",
        "    mnuLoadBCFMasterList|Import new BCF Master List...|",
        "  mnuSep1||",
        "  mnuFileDBAdmin|Database administration|",
        "    mnuFileDBTidy|&Tidy|",
        "    mnuFileBar0||",
        "    mnuFileDBBackup|&Backup...|",
        "    mnuFileDBRestore|&Restore...|",
        "  mnuViewBar2||",
        "  mnuVOptions|&Options...|",
        "mnuView|&View|",
        "  mnuViewNotes|&Notes...||hidden",
        "  mnuVSep4|||hidden",
        "  mnuViewPlayers|&Master|Ctrl+M",
        "  mnuViewTournament|&Tournament|Ctrl+T",
        "  mnuViewBar0||",
        "  mnuViewToolbar|&Button bar|",
        "  mnuViewInfoBar|&Information Bar||hidden",
        "mnuHelp|&Help|",
        "  mnuHelpContents|&Contents||hidden",
        "  mnuHelpSearchForHelpOn|&Search For Help On...||hidden",
        "  mnuHelpBar0|||hidden",
        "  mnuHelpAbout|&About Lorvath!...|",
    };
    EXPECT_EQ(menus, expected);
}

TEST_F(MainWindowTest, ToolbarCarriesTheViewsAndButtonBarHidesIt)
{
    frmMain w;
    w.show();
    auto *toolbar = WindowTest::find<QToolBar>(&w, "Toolbar");
    QStringList buttons;
    for (QAction *a : toolbar->actions())
        buttons << (a->isSeparator() ? QString("|") : a->objectName() + '=' + a->iconText()
                                                          + (a->isVisible() ? "" : "(hidden)"));
    // Separators appear as "|". The icon texts keep their trailing spaces and must match exactly,
    // the hidden Contacts button included.
    EXPECT_EQ(buttons, QStringList({"|", "Players=Master           ", "Tournament=Tournament      ",
                                    "Contacts=Contacts        (hidden)", "|", "|",
                                    "OpenTournament=Open Tournament  "}));
    // The Players view starts as the checked button.
    EXPECT_TRUE(w.ToolbarButton("Players")->isChecked());

    // The views area stays empty until the views are added.
    EXPECT_EQ(WindowTest::find<QStackedWidget>(&w, "stkViews")->count(), 0);
    // All three status bars stay hidden on a freshly shown window.
    for (const char *bar : {"StatusBar2", "sbInfoBar", "StatusBar1"})
        EXPECT_FALSE(WindowTest::find<QStatusBar>(&w, bar)->isVisible()) << bar;

    auto *buttonBar = WindowTest::find<QAction>(&w, "mnuViewToolbar");
    // Triggering the checkable entry toggles it: the first trigger unchecks it and hides the
    // toolbar, the second shows the toolbar again.
    buttonBar->trigger();
    EXPECT_FALSE(buttonBar->isChecked());
    EXPECT_FALSE(toolbar->isVisible());
    buttonBar->trigger();
    EXPECT_TRUE(toolbar->isVisible());
}

TEST_F(MainWindowTest, FirstRunOpensAtTheDefaultsAndWritesThem)
{
    frmMain w;
    // Constructing the window with no saved placement writes the defaults. Width 12200 and height
    // 8100 divided by 15 give 813.3 and 540, so the window opens at 813 by 540 at the top left of
    // the available area, shrunk if the screen is smaller.
    EXPECT_EQ(placement(frmMain::MainLeft), "0");
    EXPECT_EQ(placement(frmMain::MainTop), "0");
    EXPECT_EQ(placement(frmMain::MainWidth), "12200");
    EXPECT_EQ(placement(frmMain::MainHeight), "8100");
    EXPECT_EQ(w.pos(), available().topLeft());
    EXPECT_EQ(w.size(), QSize(813, 540).boundedTo(available().size()));
}

TEST_F(MainWindowTest, PlacementIsSavedOnCloseAndRestored)
{
    {
        frmMain w;
        w.show();
        w.move(100, 50);
        w.resize(400, 300);
        w.close();
    }
    // Each pixel value is saved times 15: left 100 gives 1500, top 50 gives 750, width 400 gives
    // 6000 and height 300 gives 4500. A new window reads them back to the same position and size.
    EXPECT_EQ(placement(frmMain::MainLeft), "1500");
    EXPECT_EQ(placement(frmMain::MainTop), "750");
    EXPECT_EQ(placement(frmMain::MainWidth), "6000");
    EXPECT_EQ(placement(frmMain::MainHeight), "4500");
    frmMain again;
    EXPECT_EQ(again.pos(), QPoint(100, 50));
    EXPECT_EQ(again.size(), QSize(400, 300));
}

TEST_F(MainWindowTest, PlacementIsKeptWhenClosedMaximisedOrMinimised)
{
    // Closing in either state leaves the stored values as they were, not the 200, 100 the window
    // was moved to.
    for (Qt::WindowState state : {Qt::WindowMaximized, Qt::WindowMinimized}) {
        setPlacement("1500", "750", "6000", "4500");
        frmMain w;
        w.show();
        w.move(200, 100);
        w.setWindowState(state);
        w.close();
        EXPECT_EQ(placement(frmMain::MainLeft), "1500") << state;
        EXPECT_EQ(placement(frmMain::MainWidth), "6000") << state;
    }
}

TEST_F(MainWindowTest, BadPlacementFallsBackAndStaysOnScreen)
{
    const QRect screen = available();
    // Unreadable numbers fall back to position 0, 0 and size 813 by 540. A negative or zero size
    // keeps the valid 1500, 750 (100, 50 pixels) but takes the default size. A negative position
    // is pulled to 0, 0. A far position is pushed back so the window's right and bottom edges meet
    // the screen's. An oversized size becomes the whole available area.
    struct Case {
        QString left, top, width, height;
        QRect expected;
    } cases[] = {
        {"abc", "", "12x", "1e999", QRect(0, 0, 813, 540)},
        {"1500", "750", "-6000", "0", QRect(100, 50, 813, 540)},
        {"-30000", "-15000", "6000", "4500", QRect(0, 0, 400, 300)},
        {"9000000", "9000000", "6000", "4500",
         QRect(screen.right() + 1 - 400, screen.bottom() + 1 - 300, 400, 300)},
        {"0", "0", "999999", "999999", screen},
    };
    for (const Case &c : cases) {
        setPlacement(c.left, c.top, c.width, c.height);
        frmMain w;
        // The expectation gets the same clamping: its size is bounded by the screen, then it is
        // moved left and up if it overhangs the right or bottom edge.
        QRect expected = c.expected;
        expected.setSize(expected.size().boundedTo(screen.size()));
        if (expected.right() > screen.right())
            expected.moveRight(screen.right());
        if (expected.bottom() > screen.bottom())
            expected.moveBottom(screen.bottom());
        EXPECT_EQ(QRect(w.pos(), w.size()), expected) << c.left.toStdString() << " " << c.width.toStdString();
    }
}

TEST_F(MainWindowTest, ClosingUnloadsEveryOtherWindow)
{
    // Counts close events; the dialog that is never shown must still get one when the main window
    // closes.
    struct Counting : QDialog {
        int closes = 0;
        void closeEvent(QCloseEvent *e) override { ++closes; QDialog::closeEvent(e); }
    };
    Counting hidden;
    Counting shown;
    frmMain w;
    w.show();
    shown.show();
    w.close();
    EXPECT_EQ(hidden.closes, 1);
    EXPECT_EQ(shown.closes, 1);
    EXPECT_FALSE(shown.isVisible());
}

TEST_F(MainWindowTest, FollowsThePrintControlsState)
{
    frmMain w;
    PrintControl &doc = mPrintCntrl::spDoc();
    // Just constructing the window makes it the print document's owner and sets the document
    // title.
    EXPECT_EQ(doc.ownerWindow(), &w);
    EXPECT_EQ(doc.documentTitle(), "Lorvath!");
    w.show();
    const struct {
        int state;
        bool enabled, visible;
    } cases[] = {{1, false, true}, {0, true, true}, {2, false, true}, {4, false, true},
                 {3, false, false}, {7, false, false}, {0, true, true}};
    // Only state 0 leaves the window enabled. States 3 and 7 also hide it, the others only disable
    // it, and the final 0 shows that it comes back enabled and visible.
    for (const auto &c : cases) {
        emit doc.stateChanged(c.state);
        EXPECT_EQ(w.isEnabled(), c.enabled) << c.state;
        EXPECT_EQ(w.isVisible(), c.visible) << c.state;
    }
}

TEST_F(MainWindowTest, PrintSetupKeepsTheWindowDisabledWhileItRuns)
{
    struct Setup : FakePrintWindows {
        QWidget *window = nullptr;
        bool enabledDuring = true;
        // Records whether the main window was enabled at the moment the setup dialog runs, then
        // hands on to the fake.
        bool printerSetup(PrintControl &control) override
        {
            enabledDuring = window->isEnabled();
            return FakePrintWindows::printerSetup(control);
        }
    } windows;
    frmMain w;
    windows.window = &w;
    w.show();
    WindowTest::find<QAction>(&w, "mnuPPrintSetup")->trigger();
    EXPECT_EQ(windows.asked, QStringList{"setup"});
    EXPECT_FALSE(windows.enabledDuring);
    EXPECT_TRUE(w.isEnabled());
}

TEST_F(MainWindowTest, PrintAndExportOpenTheirDialogsOverTheWindow)
{
    // Each entry gets a fresh window; the handler checks the dialog's parent and cancels it so
    // trigger() returns.
    for (const auto &[item, dialog] : {std::pair{"mnuPrint", "frmPrint"}, std::pair{"mnuTExport", "frmExport"}}) {
        frmMain w;
        w.show();
        QString opened;
        WindowTest::onNextModal([&](QWidget &modal) {
            opened = modal.objectName();
            EXPECT_EQ(modal.parentWidget(), &w);
            WindowTest::click(&modal, "cmdCancel");
        });
        WindowTest::find<QAction>(&w, item)->trigger();
        EXPECT_EQ(opened, dialog);
        EXPECT_TRUE(w.isEnabled());
    }
}

// The program as a user starts it, on a database with no tournament open.
class MainWindowRunningTest : public RunningMain {};

// With no tournament open, the Tournament button offers the open dialog instead. Escaping that
// dialog must leave Players checked, no message shown and frmMaster as the current view.
TEST_F(MainWindowRunningTest, TournamentButtonWithNoTournamentOpenOffersOpenAndKeepsTheRegisterView)
{
    QApplication::setActiveWindow(&main());
    auto *toolbar = WindowTest::find<QToolBar>(&main(), "Toolbar");
    QAction *players = main().ToolbarButton("Players");
    QAction *tournament = main().ToolbarButton("Tournament");
    QString offered;
    WindowTest::onNextModal([&](QWidget &dialog) {
        offered = dialog.objectName();
        WindowTest::press(&dialog, Qt::Key_Escape);
    });
    QTest::mouseClick(toolbar->widgetForAction(tournament), Qt::LeftButton);
    EXPECT_EQ(offered, "frmTournamentOpen");
    EXPECT_EQ(m_prompt->messages(), QStringList());
    EXPECT_TRUE(players->isChecked());
    EXPECT_FALSE(tournament->isChecked());
    EXPECT_EQ(main().Views()->currentWidget()->objectName(), "frmMaster");
}
