#pragma once

// The main program as a user starts it on a fresh home (no database yet),
// with the services its own start installs, and the ways a user reaches
// its windows: keys, clicks, menus.

#include "OwnTempFolder.h"
#include "StoredRows.h"
#include "TestEnv.h"
#include "WindowTest.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/AppInfo.h"
#include "records/cMaster.h"
#include "records/cPlayer.h"
#include "records/cTournament.h"
#include "register_ui/cntlMasterList.h"
#include "register_ui/frmBCFMaster.h"
#include "register_ui/frmMaster.h"
#include "reports/ui/QtPrintWindows.h"
#include "shell/frmMain.h"
#include "shell/frmNewDb.h"
#include "shell/mMain.h"
#include "tournament_ui/frmTournament.h"
#include "ui/WindowServices.h"
#include "ui/cntlDataList.h"

#include <QAction>
#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QTableView>
#include <QTextBrowser>

#include <optional>

class JourneyFixture : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        m_tmp.emplace(path("tmp"));
        AppInfo::setProgramDir(path("program"));
        // The base club list ships beside the program.
        writeFile(path("program/club.txt"), readFile(QStringLiteral(LORVATH_SHIPPED_CLUB_LIST)));
        // As the program's own start installs them: the progress and notes
        // windows and the busy pointer.
        InstallWindowServices();
        installPrintWindows(&m_printWindows);
    }
    void TearDown() override
    {
        mMain::EndRun();
        installPrintWindows(nullptr);
        RemoveWindowServices();
        AppInfo::setProgramDir({});
        m_tmp.reset();
        TestEnv::TearDown();
    }

    frmMain &shell() { return *frmMain::Instance(); }
    SqlConnection &db() { return gDatabase->Db(); }
    std::vector<std::string> rows(const QString &sql) { return rowsOf(db(), sql); }

    // The offscreen platform activates no window by itself; focus moves
    // (and a field's leave checks) need the window active.
    static void activate(QWidget &window) { QApplication::setActiveWindow(&window); }
    // Into the field, the text typed over what it holds, and out with Tab.
    static void enter(QWidget &dialog, const char *field, const QString &text)
    {
        auto *edit = WindowTest::find<QWidget>(&dialog, field);
        edit->setFocus();
        WindowTest::replaceText(edit, text);
        WindowTest::press(edit, Qt::Key_Tab);
    }
    // A drop-down list without an edit box takes the entry that begins with
    // the letter typed.
    static void pick(QWidget &dialog, const char *field, const QString &letter, const QString &entry = {})
    {
        auto *box = WindowTest::find<QComboBox>(&dialog, field);
        box->setFocus();
        WindowTest::typeText(box, letter);
        EXPECT_EQ(box->currentText(), entry.isEmpty() ? letter : entry) << field;
        WindowTest::press(box, Qt::Key_Tab);
    }

    // Chooses a menu item of the main window by its control name.
    void choose(const char *item) { WindowTest::find<QAction>(&shell(), QLatin1String(item))->trigger(); }
    // A click on a row of a list's grid.
    static void clickRow(QTableView *grid, int row)
    {
        const QRect cell = grid->visualRect(grid->model()->index(row, 1));
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
    }
    // A click on the first row of the grid that shows this name.
    static void clickRowNamed(QTableView *grid, const QString &name)
    {
        for (int row = 0; row < grid->model()->rowCount(); ++row)
            for (int column = 0; column < grid->model()->columnCount(); ++column)
                if (grid->model()->index(row, column).data().toString().contains(name)) {
                    grid->scrollTo(grid->model()->index(row, column));
                    const QRect cell = grid->visualRect(grid->model()->index(row, column));
                    QTest::mouseClick(grid->viewport(), Qt::LeftButton, Qt::NoModifier, cell.center());
                    return;
                }
        FAIL() << "no row shows " << name.toStdString();
    }
    // A key to whatever has the focus, as the keyboard sends it.
    static void key(Qt::Key k) { WindowTest::press(QApplication::focusWidget(), k); }
    static void typed(const QString &text) { WindowTest::typeText(QApplication::focusWidget(), text); }
    // The notes window's report of the button pressed, line by line.
    QStringList reportOf(QWidget &window, const char *button)
    {
        QString report;
        // A progress window of the step before may still be going.
        EXPECT_TRUE(WindowTest::waitUntil([&] { return QApplication::activeModalWidget() == &window; }))
            << WindowTest::describe(QApplication::activeModalWidget()).toStdString();
        WindowTest::onNextModal([&](QWidget &notes) {
            report = WindowTest::find<QPlainTextEdit>(&notes, "txtNotes")->toPlainText();
            WindowTest::click(&notes, "cmdClose");
        });
        WindowTest::click(&window, button);
        return report.split('\n', Qt::SkipEmptyParts);
    }

    frmTournament *tournamentView() { return shell().TournamentWindow(); }

    // The first start on a fresh home: no database, so the first-run dialog
    // asks, and New makes an empty one with the base club list.
    void firstStart()
    {
        ASSERT_FALSE(QFile::exists(dataDir() + "Garvick.mdb"));
        bool asked = false;
        WindowTest::onNextModal([&](QWidget &w) {
            asked = qobject_cast<frmNewDb *>(&w) != nullptr;
            ASSERT_TRUE(asked) << WindowTest::describe(&w).toStdString();
            WindowTest::click(&w, "cmdNew");
        });
        ASSERT_TRUE(mMain::Main());
        EXPECT_TRUE(asked);
        ASSERT_NE(frmMain::Instance(), nullptr);
        EXPECT_TRUE(shell().isVisible());
        EXPECT_TRUE(QFile::exists(dataDir() + "Garvick.mdb"));
        EXPECT_EQ(db().scalar("SELECT Count(*) FROM Master").toInt(), 0);
        EXPECT_GT(db().scalar("SELECT Count(*) FROM Club").toInt(), 0) << "the base club list is loaded";
        EXPECT_EQ(db().scalar("SELECT Count(*) FROM BCFMast").toInt(), 0);
        EXPECT_EQ(shell().Views()->currentWidget(), frmMaster::Instance()) << "it opens on the register";
        activate(shell());
    }

    // Close the program and start it again on the same home: the database is
    // there, so no dialog asks anything.
    void startAgain()
    {
        mMain::EndRun();
        ASSERT_EQ(frmMain::Instance(), nullptr);
        ASSERT_TRUE(mMain::Main());
        ASSERT_NE(frmMain::Instance(), nullptr);
        activate(shell());
    }

    std::optional<OwnTempFolder> m_tmp;
    QtPrintWindows m_printWindows;
};
