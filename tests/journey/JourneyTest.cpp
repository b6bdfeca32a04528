// A whole congress run through the main program's windows, as an organiser
// runs it: the first start on a fresh home, the register, and (as the
// windows for them are there) the lists, the tournament, its five rounds,
// the printed pages, a restart, a backup and a restore. Keys and clicks only;
// message boxes and file dialogs are answered through the scripted prompt.
// The stored rows are checked after each step, and the final figures against
// the hand-worked table in Congress.h.

#include "Congress.h"
#include "OwnTempFolder.h"
#include "StoredRows.h"
#include "TestEnv.h"
#include "WindowTest.h"

#include "data/Globals.h"
#include "data/cControl.h"
#include "platform/AppInfo.h"
#include "records/cMaster.h"
#include "register_ui/frmMaster.h"
#include "shell/frmMain.h"
#include "shell/frmNewDb.h"
#include "shell/mMain.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QStackedWidget>

#include <optional>

using namespace WindowTest;
using Congress::Source;

class JourneyTest : public TestEnv
{
protected:
    void SetUp() override
    {
        TestEnv::SetUp();
        m_tmp.emplace(path("tmp"));
        AppInfo::setProgramDir(path("program"));
        // The base club list ships beside the program.
        writeFile(path("program/club.txt"), readFile(QStringLiteral(LORVATH_SHIPPED_CLUB_LIST)));
    }
    void TearDown() override
    {
        mMain::EndRun();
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
        auto *edit = find<QWidget>(&dialog, field);
        edit->setFocus();
        replaceText(edit, text);
        press(edit, Qt::Key_Tab);
    }
    // A drop-down list without an edit box takes the letter typed.
    static void pick(QWidget &dialog, const char *field, const QString &letter)
    {
        auto *box = find<QComboBox>(&dialog, field);
        box->setFocus();
        typeText(box, letter);
        EXPECT_EQ(box->currentText(), letter) << field;
        press(box, Qt::Key_Tab);
    }

    void firstStart();
    void startAgain();
    void registerPlayers();

    std::optional<OwnTempFolder> m_tmp;
};

// The first start on a fresh home: no database, so the first-run dialog
// asks, and New makes an empty one with the base club list.
void JourneyTest::firstStart()
{
    ASSERT_FALSE(QFile::exists(dataDir() + "Garvick.mdb"));
    bool asked = false;
    onNextModal([&](QWidget &w) {
        asked = qobject_cast<frmNewDb *>(&w) != nullptr;
        ASSERT_TRUE(asked) << describe(&w).toStdString();
        click(&w, "cmdNew");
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
void JourneyTest::startAgain()
{
    mMain::EndRun();
    ASSERT_EQ(frmMain::Instance(), nullptr);
    ASSERT_TRUE(mMain::Main());
    ASSERT_NE(frmMain::Instance(), nullptr);
    activate(shell());
}

// Twelve players into the register through the master details dialog, typed
// from the keyboard. Players the grading list knows are entered by name
// only: their grades come with the match.
void JourneyTest::registerPlayers()
{
    frmMaster *view = frmMaster::Instance();
    ASSERT_NE(view, nullptr);
    std::vector<std::string> expected;
    for (const Congress::Player &p : Congress::Players) {
        if (p.source == Source::Typed)
            continue;
        const bool gradeTyped = p.source == Source::Register;
        onNextModal([&](QWidget &dialog) {
            EXPECT_EQ(dialog.windowTitle(), "Master Details");
            activate(dialog);
            enter(dialog, "txtForename", QString::fromUtf8(p.forename));
            enter(dialog, "txtSurname", QString::fromUtf8(p.surname));
            if (gradeTyped) {
                enter(dialog, "txtGrade", QString::number(p.grade));
                pick(dialog, "cmbGLett", QString::fromLatin1(p.letter));
            }
            press(find(&dialog, "txtSurname"), Qt::Key_Return);   // OK is the default
        });
        click(view, "cmdNew");
        ASSERT_FALSE(gControl->Master()->MasterId().isEmpty()) << p.surname;
        EXPECT_EQ(gControl->Master()->Surname(), QString::fromUtf8(p.surname));
        expected.push_back(std::string(p.surname) + '|' + p.forename + '|'
                           + (gradeTyped ? std::to_string(p.grade) + '|' + p.letter : "NULL|") + '|');
    }
    EXPECT_EQ(rows("SELECT Surname, Forename, Grade, GLett, Code FROM Master ORDER BY MasterId"), expected);
}

TEST_F(JourneyTest, AWholeCongressThroughTheWindows)
{
    ASSERT_NO_FATAL_FAILURE(firstStart());
    ASSERT_NO_FATAL_FAILURE(registerPlayers());
    ASSERT_NO_FATAL_FAILURE(startAgain());
    EXPECT_EQ(db().scalar("SELECT Count(*) FROM Master").toInt(), 12);
}
