/*
 * Tests the progress window frmProgress and its tie to the busy counter in mCommon. Each Start
 * shows the window and takes one busy level, and each Terminate hides it and returns one. The
 * fixture asserts the counter starts at zero. On tear-down it removes window services and drains
 * leftover levels, so a failed test cannot leak into the next. Other tests cover the bar's range
 * and clamping, the plain-text message label, and the wait pointer shown while the installed
 * window serves progress().
 */
#include "WindowTest.h"

#include "common/Progress.h"
#include "common/mCommon.h"
#include "ui/WindowServices.h"
#include "ui/frmProgress.h"

#include <QLabel>
#include <QProgressBar>

using namespace WindowTest;

namespace {

class ProgressWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_EQ(mCommon::BusyDepth(), 0); }
    void TearDown() override
    {
        RemoveWindowServices();
        // Without this drain, the next SetUp's zero check would fail after any test that left
        // levels held.
        while (mCommon::BusyDepth() > 0)
            mCommon::BusyOff();
    }
};

}

TEST_F(ProgressWindowTest, HoldsOneBusyLevelPerStartWhileShown)
{
    frmProgress w;
    w.Start("Recalculating scores for:", 10);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(mCommon::BusyDepth(), 1);

    // A second Start resets the window and takes a second level, which only
    // a second Terminate gives back.
    w.Start("Sorting boards for:", 5);
    EXPECT_EQ(mCommon::BusyDepth(), 2);
    EXPECT_EQ(find<QLabel>(&w, "lblMsg")->text(), "Sorting boards for:");
    w.Terminate();
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(mCommon::BusyDepth(), 1);
    w.Terminate();
    EXPECT_EQ(mCommon::BusyDepth(), 0);

    // A Terminate without a Start leaves another handler's busy level alone.
    mCommon::BusyOn();
    w.Terminate();
    EXPECT_EQ(mCommon::BusyDepth(), 1);
}

TEST_F(ProgressWindowTest, BarRunsFromNoughtToTheTotalOrOne)
{
    frmProgress w;
    auto *bar = find<QProgressBar>(&w, "pnlProgress");
    struct Case { long total; int maximum; };
    // A total of zero or below still gives a maximum of 1. For example, -5 gives a range of 0..1.
    for (const Case &k : {Case{0, 1}, Case{-5, 1}, Case{1, 1}, Case{250, 250}}) {
        // Moving the bar off zero first shows that Start resets it.
        w.Update(1);
        w.Start("x", k.total);
        EXPECT_EQ(bar->minimum(), 0) << k.total;
        EXPECT_EQ(bar->maximum(), k.maximum) << k.total;
        EXPECT_EQ(bar->value(), 0) << k.total;
        EXPECT_EQ(w.Value(), 0) << k.total;
        w.Terminate();
    }

    w.Start("x", 250);
    w.Update(100);
    EXPECT_EQ(w.Value(), 100);
    // The shown bar can trail Value(), so the update repeats until the bar reaches 100 of 250.
    EXPECT_TRUE(waitUntil([&] { w.Update(100); return bar->value() == 100; }));
    // The last step shows at once; values beyond either end are the end.
    w.Update(250);
    EXPECT_EQ(bar->value(), 250);
    w.Update(300);
    EXPECT_EQ(w.Value(), 250);
    w.Update(-3);
    EXPECT_EQ(w.Value(), 0);
    w.Terminate();
}

TEST_F(ProgressWindowTest, MessageShowsAsGivenLineByLine)
{
    frmProgress w;
    const QString message = "Recalculating scores for:\nSmith & Jones Cup\nRound 3";
    w.Start(message, 3);
    auto *label = find<QLabel>(&w, "lblMsg");
    EXPECT_EQ(label->text(), message);
    EXPECT_EQ(label->textFormat(), Qt::PlainText);
    EXPECT_EQ(label->alignment(), Qt::AlignCenter);
    // Three message lines need at least three line spacings of height.
    EXPECT_GE(label->height(), 3 * label->fontMetrics().lineSpacing());
    w.Terminate();
}

TEST_F(ProgressWindowTest, InstalledWindowServesTheCoreAndShowsTheBusyPointer)
{
    InstallWindowServices();
    auto *window = dynamic_cast<frmProgress *>(&progress());
    ASSERT_NE(window, nullptr);

    progress().Start("Importing", 2);
    ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    // Nested busy sections keep one pointer, not a stack of them.
    mCommon::BusyOn();
    mCommon::BusyOff();
    EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    progress().Terminate();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);

    RemoveWindowServices();
    // Once removed, progress() is no longer an frmProgress, and busy levels stop setting the
    // override cursor.
    EXPECT_EQ(dynamic_cast<frmProgress *>(&progress()), nullptr);
    mCommon::BusyOn();
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    mCommon::BusyOff();
}
