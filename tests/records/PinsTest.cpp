/*
 * Tests pin allocation on a tournament's cPlayers collection: by grade, by name, by order of
 * entry, at random, and clearing, along with ValidPin and the PinsValidate report. reloaded()
 * discards the tournament's collection and loads it again, so collection order follows the stored
 * pins. storedPins() reads each entrant's Pin column from the table rather than from memory.
 * Because of that, every allocation check proves what was saved to the database. The last test
 * checks that a failed save leaves both the table and the in-memory pins untouched, and that a
 * tournament with no entrants needs no work.
 */
#include "ScoringFixture.h"

#include "platform/AppError.h"

class PinsTest : public ScoringTest
{
protected:
    // The open tournament's entrants as stored, loaded afresh: the
    // collection then stands in pin order, not in order of entry.
    cPlayers &reloaded()
    {
        cTournament &t = *m_control.Tournament();
        // Setting the collection to null makes LoadAllPlayers build a new one from the table
        // instead of reusing the entrants in memory.
        t.SetPlayers(nullptr);
        t.Players()->LoadAllPlayers();
        return *t.Players();
    }

    // "surname:pin" of every entrant in collection order, from the table.
    QStringList storedPins()
    {
        QStringList pins;
        for (const auto &p : *m_control.Tournament()->Players())
            pins << p->Surname() + ':' + storedText("Pin", p->PlayerId());
        return pins;
    }
};

TEST_F(PinsTest, AllocationsBySortGiveEveryEntrantAPinInThatOrder)
{
    openTournament();
    // Entered in this order; the pins make the loaded order another one.
    entrant("Cole", "Ann", "120", "1");
    entrant("Adams", "Bob", "180B", "2");
    auto withdrawn = entrant("Brown", "Cy", "180A", "3");
    withdrawn->SetWithdrawn(true);
    withdrawn->Update();
    entrant("Dunn", "Di", "", "4");

    // Pins are listed in order of entry. By grade, 180A outranks 180B and the ungraded Dunn comes
    // last. The withdrawn Brown still receives a pin in every mode.
    struct { const char *what; void (cPlayers::*allocate)(); QStringList pins; } cases[] = {
        {"by grade", &cPlayers::PinsByGrade, {"Cole:3", "Adams:2", "Brown:1", "Dunn:4"}},
        {"by name", &cPlayers::PinsByName, {"Cole:3", "Adams:1", "Brown:2", "Dunn:4"}},
        {"by order of entry", &cPlayers::PinsByOrder, {"Cole:1", "Adams:2", "Brown:3", "Dunn:4"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        // Reversed pins load the entrants in reverse order of entry.
        db().exec("UPDATE Player SET Pin = 5 - PId");
        cPlayers &players = reloaded();
        ASSERT_EQ(players.item(1)->Surname(), "Dunn");
        (players.*c.allocate)();
        QStringList byEntry = storedPins();
        // storedPins follows the reversed collection order, so the list is put back into entry
        // order before it is compared with the case.
        std::sort(byEntry.begin(), byEntry.end(), [&](const QString &a, const QString &b) {
            const QStringList order{"Cole", "Adams", "Brown", "Dunn"};
            return order.indexOf(a.section(':', 0, 0)) < order.indexOf(b.section(':', 0, 0));
        });
        EXPECT_EQ(byEntry, c.pins);
        // After each allocation the validation report must be empty: no gaps, no shared pins and
        // no entrant left without a pin.
        EXPECT_EQ(players.PinsValidate(), "");
    }
}

TEST_F(PinsTest, RandomClearAndValidPin)
{
    auto t = openTournament();
    for (const char *name : {"A", "B", "C"})
        entrant(name, "X");
    cPlayers &players = *t->Players();
    players.PinsByRandom();
    QStringList pins = storedPins();
    for (QString &p : pins)
        p = p.section(':', 1);
    // The random allocation must give a permutation of 1 to 3, so the pins are sorted to ignore
    // which entrant got which.
    std::sort(pins.begin(), pins.end());
    EXPECT_EQ(pins, QStringList({"1", "2", "3"}));

    players.item("1")->SetPin("1");
    players.item("2")->SetPin("03");
    players.item("3")->SetPin("7");
    // ValidPin matches the given text, trimmed, against the pins as held: "03" matches but " 3 "
    // does not, and " 7 " matches "7".
    EXPECT_FALSE(players.ValidPin(" 3 "));
    EXPECT_TRUE(players.ValidPin("03"));
    EXPECT_TRUE(players.ValidPin(" 7 "));

    players.PinsClear();
    // Cleared pins are saved as empty text, and ValidPin then accepts only the empty pin.
    EXPECT_EQ(storedPins(), QStringList({"A:", "B:", "C:"}));
    EXPECT_FALSE(players.ValidPin("3"));
    EXPECT_TRUE(players.ValidPin(""));
}

TEST_F(PinsTest, ValidateReportsMissingSharedAndSkippedPins)
{
    // Each report line ends in "\r\n". A single gap is named on its own and a longer run is named
    // as a range. A pin shared by three yields one line for each neighbouring pair. "0" counts as
    // no pin, and a withdrawn entrant without a pin is not reported.
    struct { const char *what; QStringList pins; QString report; } cases[] = {
        {"sound", {"2", "1", "3"}, ""},
        {"one skipped", {"1", "2", "4"}, "Pin number 3 not allocated.\r\n"},
        {"a range skipped", {"1", "5"}, "Pin numbers 2 to 4 not allocated.\r\n"},
        {"lowest pin 3", {"3", "4"}, "Pin numbers 1 to 2 not allocated.\r\n"},
        {"shared, named in sorted order", {"1", "1", "2"}, "Pin: 1 Shared by P1, X and P2, X.\r\n"},
        {"shared by three", {"2", "1", "1", "1"},
         "Pin: 1 Shared by P2, X and P3, X.\r\nPin: 1 Shared by P3, X and P4, X.\r\n"},
        {"no pin, and withdrawn without one (W)", {"", "W", "0", "1"},
         "No Pin number for P1, X.\r\nNo Pin number for P3, X.\r\n"},
        {"after entrants without pins the count starts again", {"", "2"},
         "No Pin number for P1, X.\r\nPin number 1 not allocated.\r\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        auto t = openTournament();
        for (int i = 0; i < c.pins.size(); ++i) {
            auto p = entrant(QString("P%1").arg(i + 1), "X");
            // "W" marks an entrant as withdrawn with no pin set.
            if (c.pins[i] == "W")
                p->SetWithdrawn(true);
            else
                p->SetPin(c.pins[i]);
        }
        EXPECT_EQ(t->Players()->PinsValidate(), c.report);
    }
}

TEST_F(PinsTest, AllocationIsSavedWhollyOrNotAtAllAndNoEntrantsMeansNoWork)
{
    auto t = openTournament();
    for (const char *name : {"A", "B", "C"})
        entrant(name, "X", "", "9");
    // Deleting entrant 3's row behind the collection's back makes each save fail on that entrant.
    db().exec("DELETE FROM Player WHERE PId = 3");
    // The entrants keep the pins the table holds: the windows show them.
    const auto pinsHeld = [&t] {
        QStringList pins;
        for (const auto &p : *t->Players())
            pins << p->Pin();
        return pins;
    };
    EXPECT_THROW(t->Players()->PinsByName(), AppError);
    // The rows of the first two entrants still hold 9, so nothing of the failed allocation was
    // kept.
    EXPECT_EQ(storedPins().mid(0, 2), QStringList({"A:9", "B:9"}));
    EXPECT_EQ(pinsHeld(), QStringList({"9", "9", "9"}));
    EXPECT_THROW(t->Players()->PinsClear(), AppError);
    EXPECT_EQ(storedPins().mid(0, 2), QStringList({"A:9", "B:9"}));
    EXPECT_EQ(pinsHeld(), QStringList({"9", "9", "9"}));
    EXPECT_THROW(t->Players()->PinsByRandom(), AppError);
    EXPECT_EQ(pinsHeld(), QStringList({"9", "9", "9"}));

    // With no entrants every allocation returns without error, the report is empty and no pin is
    // valid.
    auto empty = openTournament();
    cPlayers &none = *empty->Players();
    none.PinsByGrade();
    none.PinsByName();
    none.PinsByOrder();
    none.PinsByRandom();
    none.PinsClear();
    EXPECT_EQ(none.PinsValidate(), "");
    EXPECT_FALSE(none.ValidPin("1"));
    // The count of one also shows that the failed PinsClear and PinsByRandom and all the empty
    // tournament's calls post no progress message.
    EXPECT_TRUE(m_progress.messages.size() == 1);   // the one sort of the failed allocation
}
