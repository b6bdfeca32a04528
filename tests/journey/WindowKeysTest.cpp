// Enter and Esc as a keyboard user meets them in the program's windows:
// Enter on a focused button presses that button, never the window's default
// one; Esc in a list clears a search being typed, else closes the window.

#include "JourneyFixture.h"

#include "register_ui/frmMasterDetails.h"
#include "tournament_ui/frmTournamentOpen.h"

using namespace WindowTest;

namespace {

class WindowKeysTest : public JourneyFixture
{
protected:
    // Tab's way onto a button, then Enter.
    static void enterOn(QWidget *window, const char *button)
    {
        find<QPushButton>(window, button)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
    }
};

}

TEST_F(WindowKeysTest, EnterOnAFocusedButtonOfTheFirstRunDialogPressesIt)
{
    const struct {
        const char *button;
        bool runs;
    } cases[] = {{"cmdExit", false}, {"cmdNew", true}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        bool asked = false;
        onNextModal([&](QWidget &dialog) {
            asked = true;
            activate(dialog);
            enterOn(&dialog, c.button);
        });
        EXPECT_EQ(mMain::Main(), c.runs);
        EXPECT_TRUE(asked);
        EXPECT_EQ(QFile::exists(dataDir() + "Garvick.mdb"), c.runs);
        mMain::EndRun();
    }
}

// In the register view Update is the default button; Tab onto New, Update
// or Delete and Enter opens the dialog of that button.
TEST_F(WindowKeysTest, EnterOnAFocusedButtonOfTheRegisterViewPressesIt)
{
    firstStart();
    cMaster adams;
    adams.SetSurname("Adams");
    adams.SetForename("Ann");
    adams.Create();
    frmMaster *view = frmMaster::Instance();
    click(view, "tabChar_1");
    ASSERT_EQ(gControl->Master()->MasterId(), adams.MasterId());

    const struct {
        const char *focus;
        int mode;
    } cases[] = {{"cmdNew", 1}, {"cmdDelete", 5}, {"cmdUpdate", 2}, {"lstMaster", 2}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.focus);
        int mode = -1;
        onNextModal([&](QWidget &dialog) {
            if (auto *details = qobject_cast<frmMasterDetails *>(&dialog))
                mode = details->mDisplayMode;
            click(&dialog, "cmdCancel");
        });
        activate(shell());
        find<QWidget>(view, c.focus)->setFocus(Qt::TabFocusReason);
        key(Qt::Key_Return);
        EXPECT_EQ(mode, c.mode);
    }
    EXPECT_EQ(rows("SELECT Surname FROM Master"), std::vector<std::string>{"Adams"});
}

// The list has the focus when Open Tournament opens; Esc there first clears
// a search being typed, then cancels the dialog.
TEST_F(WindowKeysTest, EscInTheOpenTournamentListClearsTheSearchThenCancels)
{
    firstStart();
    cTournament spring;
    spring.SetTitle("Spring Congress");
    spring.SetTType("B");
    spring.Create();

    bool open = true;
    QString searchAfterFirstEsc;
    onNextModal([&](QWidget &dialog) {
        activate(dialog);
        auto *list = find<cntlDataList>(&dialog, "lstGarvick");
        ASSERT_TRUE(list->isAncestorOf(QApplication::focusWidget()));
        typed("s");
        ASSERT_EQ(list->SearchText(), "s");
        key(Qt::Key_Escape);
        searchAfterFirstEsc = list->SearchText();
        EXPECT_TRUE(dialog.isVisible()) << "the first Esc only clears the search";
        key(Qt::Key_Escape);
        open = dialog.isVisible();
    });
    choose("mnuFileOpen");
    EXPECT_EQ(searchAfterFirstEsc, "");
    EXPECT_FALSE(open);
    EXPECT_EQ(gControl->Tournament(), nullptr);
    EXPECT_EQ(shell().Views()->currentWidget(), frmMaster::Instance());
}
