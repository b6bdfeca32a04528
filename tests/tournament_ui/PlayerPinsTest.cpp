/*
 * Drives the pin-number dialog over a tournament's entrants: each test adds entrants, runs the
 * dialog modally, chooses options and presses Apply or Clear, then compares the stored pins with
 * the notes window Validate opens. The fixture's validate helper answers that notes window as it
 * comes up, so every check runs while the pin dialog is still open beneath it.
 */
#include "EntrantsFixture.h"

#include "tournament_ui/frmPlayerPins.h"

#include <QPlainTextEdit>
#include <QRadioButton>

using namespace WindowTest;

namespace {

class PlayerPinsTest : public EntrantsTest
{
protected:
    // Presses Validate and gives the notes window's caption and text; the
    // pin dialog must still be up, and modal, under the notes.
    QString validate(frmPlayerPins &dialog)
    {
        QString caption, text;
        bool pinsStillModal = false;
        onNextModal([&](QWidget &notes) {
            caption = notes.windowTitle();
            text = find<QPlainTextEdit>(&notes, "txtNotes")->toPlainText();
            pinsStillModal = dialog.isVisible() && dialog.isModal();
            click(&notes, "cmdClose");
        });
        click(&dialog, "cmdValidate");
        EXPECT_TRUE(pinsStillModal);
        EXPECT_EQ(caption, "Validate Pin numbers for Tournament");
        return text;
    }
};

}

TEST_F(PlayerPinsTest, AllocatesInEachOrderClearsAndChecks)
{
    openTournament();
    entrant("Cole", "Ann", "120");
    entrant("Adams", "Bob", "180");
    auto withdrawn = entrant("Brown", "Cy", "150");
    withdrawn->SetWithdrawn(true);
    withdrawn->Update();

    frmPlayerPins dialog;
    dialog.mForm = "Tournament";
    runModal(dialog, [&](QDialog &) {
        EXPECT_TRUE(find<QRadioButton>(&dialog, "optGrade")->isChecked());
        // Each row is checked after Apply, with the withdrawn Brown still given a pin. By grade,
        // 180, 150 and 120 give Adams 1, Brown 2 and Cole 3. By order, the entry order Cole,
        // Adams, Brown gives 1, 2 and 3.
        const struct { const char *option; QStringList pins; } cases[] = {
            {"optGrade", {"Adams:1", "Brown:2", "Cole:3"}},
            {"optName", {"Adams:1", "Brown:2", "Cole:3"}},
            {"optOrder", {"Adams:2", "Brown:3", "Cole:1"}},
        };
        for (const auto &c : cases) {
            SCOPED_TRACE(c.option);
            click(&dialog, c.option);
            click(&dialog, "cmdApply");
            EXPECT_EQ(storedPins(), c.pins);
            EXPECT_EQ(validate(dialog), QString("All Pin numbers correctly allocated"));
        }
        click(&dialog, "optRandom");
        click(&dialog, "cmdApply");
        QStringList pins;
        // Random fixes no order, so only the set of pins is compared, names dropped and sorted.
        for (const QString &p : storedPins())
            pins << p.section(':', 1);
        std::sort(pins.begin(), pins.end());
        EXPECT_EQ(pins, QStringList({"1", "2", "3"}));

        click(&dialog, "cmdClear");
        EXPECT_EQ(storedPins(), QStringList({"Adams:", "Brown:", "Cole:"}));
        // The withdrawn entrant needs no pin.
        EXPECT_EQ(validate(dialog), QString("No Pin number for Cole, Ann.\nNo Pin number for Adams, Bob.\n"));

        press(&dialog, Qt::Key_Escape);
    });
    // Escape closes the dialog as a cancel.
    EXPECT_TRUE(dialog.mCancel);
    EXPECT_FALSE(dialog.isVisible());
}

TEST_F(PlayerPinsTest, ValidateNamesSharedAndSkippedPins)
{
    openTournament();
    entrant("Adams", "Bob", "", "1");
    entrant("Brown", "Cy", "", "1");
    entrant("Cole", "Ann", "", "4");
    frmPlayerPins dialog;
    runModal(dialog, [&](QDialog &) {
        // For pins 1, 1 and 4, the shared 1 names both holders, and the unused 2 and 3 below the
        // highest pin are reported as one range.
        EXPECT_EQ(validate(dialog), QString("Pin: 1 Shared by Adams, Bob and Brown, Cy.\nPin numbers 2 to 3 not allocated.\n"));
        click(&dialog, "cmdClose");
    });
}
