/*
 * Tests cTournament::ValidatePairings, which writes a text report on one round's pairings to the
 * notes the fixture captures. The report covers unnumbered boards, byes, self-pairings, players in
 * more than one pairing, withdrawn or unpaired players, and then missing results. The fixture
 * enters players with pins numbered in order of entry and adds result rows by pin, so each test
 * can describe a round as pairs of pins.
 */
#include "ScoringFixture.h"

class ValidatePairingsTest : public ScoringTest
{
protected:
    // Pins from 1 in order of entry.
    void enter(const QStringList &surnames)
    {
        // NextPin() is called once per entrant, so pins run 1, 2, 3 in list order, and a later
        // call to enter() carries on the numbering.
        for (const QString &s : surnames)
            entrant(s, "X", "", m_control.Tournament()->Players()->NextPin());
    }
    // Returns the first player with the given pin, or null when none has it, as for an empty pin
    // string; a null player leaves that side of a row empty.
    std::shared_ptr<cPlayer> pin(const QString &pin)
    {
        for (const auto &p : *m_control.Tournament()->Players())
            if (p->Pin() == pin)
                return p;
        return nullptr;
    }
    void row(const QString &round, const QString &board, const QString &white, const QString &black,
             const QString &result)
    {
        // A side given as an empty string becomes a null player, which is how byes and empty rows
        // are built.
        m_control.Tournament()->Results()->Add(round, board, pin(white), pin(black), result);
    }
    QString report()
    {
        // Checks that the last note written was the validation report before returning its text.
        EXPECT_EQ(m_notes.titles.last(), "Validate results");
        return m_notes.texts.last();
    }
};

TEST_F(ValidatePairingsTest, ACompleteRound)
{
    auto t = openTournament();
    enter({"A", "B", "C", "D", "E", "F", "G", "H"});
    for (int b = 1; b <= 4; ++b)
        row("1", QString::number(b), QString::number(2 * b - 1), QString::number(2 * b), "D");
    // A row with every field empty is added to show that the report takes no account of it.
    row("1", "", "", "", "");
    t->ValidatePairings(1);
    EXPECT_EQ(report(), "There are 0 byes.\r\n"
                        "Pairings are complete and correct.\r\n"
                        "=========================================\r\n"
                        "All results have been entered.\r\n");

    // An unnumbered board and a bye are information, not faults.
    enter({"I"});
    // This row has no board number and is the one unnumbered pairing the report counts.
    row("2", "", "1", "2", "W");
    for (int b = 2; b <= 4; ++b)
        row("2", QString::number(b), QString::number(2 * b - 1), QString::number(2 * b), "B");
    // Pin 9 alone with no board is the bye; although it also has no board, it is not counted among
    // the unnumbered pairings.
    row("2", "", "9", "", "W");
    t->ValidatePairings(2);
    EXPECT_EQ(report(), "1 pairings have not been allocated board numbers.\r\n"
                        "There is 1 bye.\r\n"
                        "Pairings are complete and correct.\r\n"
                        "=========================================\r\n"
                        "All results have been entered.\r\n");
}

TEST_F(ValidatePairingsTest, ARoundWithFaultsAndMissingResults)
{
    auto t = openTournament();
    enter({"Adams", "Brown", "Cole", "Dunn", "Evans", "Fox", "Grey", "Hill", "Ives", "Jones", "Kent", "Lee"});
    // A second entrant takes pin 12, so two players share one pin. pin() returns the first of
    // them, and the report lists both as in more than one pairing.
    entrant("Moss", "X", "", "12");   // shares Lee's pin
    for (const char *p : {"7", "8"})
        pin(p)->SetWithdrawn(true);
    // A round 1 row lies outside the round being validated and plays no part.
    row("1", "1", "3", "4", "");   // another round
    row("2", "1", "1", "2", "W");
    row("2", "", "3", "4", "");
    row("2", "3", "1", "5", "D");
    // An empty white side with a black player is a bye, just as an empty black side is.
    row("2", "", "", "6", "");
    // Pin 9 plays itself, as does pin 12 further down; a self-pairing also puts the player in more
    // than one pairing.
    row("2", "5", "9", "9", "N");
    row("2", "", "8", "", "W");
    row("2", "6", "8", "10", "B");
    row("2", "7", "12", "12", "D");
    row("2", "", "", "", "");
    // Worked through: pin 1 plays twice; pin 8 plays twice (a bye and board 6) and is withdrawn;
    // pin 11 appears nowhere. Only the row with pins 3 and 4 is an unnumbered non-bye, and that
    // row and the bye for pin 6 lack results.
    t->ValidatePairings(2);
    EXPECT_EQ(report(), "1 pairings have not been allocated board numbers.\r\n"
                        "There are 2 byes.\r\n"
                        "Ives, X is paired against themselves.\r\n"
                        "Lee, X is paired against themselves.\r\n"
                        "Adams, X is in more than one pairing.\r\n"
                        "Hill, X is in more than one pairing.\r\n"
                        "Hill, X has been withdrawn, but has been included in a pairing.\r\n"
                        "Ives, X is in more than one pairing.\r\n"
                        "Kent, X has not been paired.\r\n"
                        "Lee, X is in more than one pairing.\r\n"
                        "Moss, X is in more than one pairing.\r\n"
                        "=========================================\r\n"
                        "No result for Cole, X vs Dunn, X.\r\n"
                        "No result for the bye for Fox, X.\r\n");
}
