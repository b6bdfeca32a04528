/*
 * Tests the notes dialog frmMsg. Modal tests register an onNextModal or runModal callback that
 * runs inside exec once the dialog shows. Layout tests resize a shown window and poll with
 * waitUntil. The tests check that Return, Enter, Escape and the Close button end the modal loop
 * without editing the report. They also check that the text box keeps focus and stretches with the
 * window, and that notes() reaches the dialog only while window services are installed.
 */
#include "WindowTest.h"

#include "common/Notes.h"
#include "common/mCommon.h"
#include "ui/WindowServices.h"
#include "ui/frmMsg.h"

#include <QPlainTextEdit>
#include <QPushButton>

using namespace WindowTest;

namespace {

// CRLF breaks here must come back from the text box as single LF breaks.
const QString Report = "Round 1 board 2: no result\r\nRound 1 board 3: player 7 plays twice";

}

TEST(NotesWindowTest, EnterOrEscClosesItFromTheTextBox)
{
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape}) {
        frmMsg w;
        w.setWindowTitle("Validate results");
        w.SetNotes(Report);
        QString left;
        // Register the callback before exec, which blocks until the dialog closes. The text is
        // read after the key press so an inserted newline would show.
        onNextModal([&](QWidget &modal) {
            EXPECT_EQ(&modal, &w);
            auto *notes = find<QPlainTextEdit>(&modal, "txtNotes");
            press(notes, key);
            left = notes->toPlainText();
        });
        w.exec();
        EXPECT_FALSE(w.isVisible()) << key;
        // Enter closes; it does not add a line to the report.
        EXPECT_EQ(left, "Round 1 board 2: no result\nRound 1 board 3: player 7 plays twice") << key;
        EXPECT_EQ(mCommon::BusyDepth(), 0);
    }
}

TEST(NotesWindowTest, CloseButtonClosesItAndTheReportStartsFirst)
{
    frmMsg w;
    w.SetNotes(Report);
    auto *close = find<QPushButton>(&w, "cmdClose");
    EXPECT_EQ(close->text(), "Close");
    EXPECT_TRUE(close->isDefault());
    runModal(w, [](QDialog &d) {
        EXPECT_EQ(d.focusWidget(), find<QPlainTextEdit>(&d, "txtNotes"));
        click(&d, "cmdClose");
    });
    EXPECT_FALSE(w.isVisible());
}

TEST(NotesWindowTest, TextBoxFillsTheWindowAboveTheButton)
{
    frmMsg w;
    w.show();
    auto *notes = find<QPlainTextEdit>(&w, "txtNotes");
    auto *close = find<QPushButton>(&w, "cmdClose");

    // Never lower than 1835 twips.
    w.resize(500, 40);
    // 1835 twips at 15 twips per pixel is 122.3, so the window stops at 122 pixels.
    ASSERT_TRUE(waitUntil([&] { return w.height() == 122; })) << w.height();

    w.resize(500, 300);
    ASSERT_TRUE(waitUntil([&] { return w.width() == 500 && w.height() == 300; }));
    const QRect text = notes->geometry(), button = close->geometry();
    EXPECT_EQ(text.topLeft(), QPoint(8, 8));
    EXPECT_EQ(button.right(), text.right());
    EXPECT_GT(button.top(), text.bottom());

    // Wider by 1000 twips: the text box widens and the button moves as much.
    w.resize(567, 300);
    ASSERT_TRUE(waitUntil([&] { return w.width() == 567; }));
    // 1000 twips at 15 twips per pixel rounds to 67 pixels.
    EXPECT_EQ(notes->width(), text.width() + 67);
    EXPECT_EQ(close->x(), button.x() + 67);
    EXPECT_EQ(close->size(), button.size());
    // Higher: only the text box grows.
    w.resize(567, 400);
    ASSERT_TRUE(waitUntil([&] { return w.height() == 400; }));
    EXPECT_EQ(notes->height(), text.height() + 100);
    // The button keeps its size and follows the text box's bottom edge down by the same 100
    // pixels.
    EXPECT_EQ(close->y(), button.y() + 100);
}

TEST(NotesWindowTest, InstalledWindowShowsTheCoresReportsModally)
{
    InstallWindowServices();
    QString title, text;
    onNextModal([&](QWidget &modal) {
        title = modal.windowTitle();
        text = find<QPlainTextEdit>(&modal, "txtNotes")->toPlainText();
        click(&modal, "cmdClose");
    });
    notes().ShowNotes("Validate results", Report);
    EXPECT_EQ(title, "Validate results");
    EXPECT_EQ(text, "Round 1 board 2: no result\nRound 1 board 3: player 7 plays twice");

    // After removal, notes() no longer opens a dialog.
    RemoveWindowServices();
    notes().ShowNotes("Validate results", Report);   // goes nowhere, waits for no one
}
