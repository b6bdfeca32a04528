/*
 * Tests for cPlayer, each built on the RecordsTest fixture's open tournament and database and
 * checked against literal expected text. The grade tests show that a player's grade depends on the
 * type stored in its tournament's row, not on the tournament object in memory. The display tests
 * pin down fixed-width score, tie-break, grade and age strings. Later tests cover a save and load
 * round trip column by column, loading with missing ids, id allocation on Create, removal of
 * result rows on Delete, and the parsing of typed pins.
 */
#include "RecordsFixture.h"

#include "platform/AppError.h"

class PlayerTest : public RecordsTest {};

TEST_F(PlayerTest, EffectiveGradeFollowsTheTournamentType)
{
    struct Case {
        QString type, defGrade, longPlay, longLett, rapid, rapidLett, fide;
        QString grade, letter, display;
    };
    // Each row lists the tournament type, its default grade, the entrant's long-play and rapid
    // grades with letters, and a FIDE figure, then the expected grade, letter and display. Under
    // "B", a long-play 0 gives way to the rapid 120B. An empty type reads like long play. "D"
    // takes the rapid figure, or the tournament default 100 when the entrant has none. Under "F" a
    // given FIDE figure wins. "M" and lower-case "b" give no grade and four spaces.
    const Case cases[] = {
        {"B", "", "0", "", "120", "B", "", "120", "B", "120B"},
        {"", "", "150", "A", "110", "C", "", "150", "A", "150A"},
        {"R", "", "150", "A", "", "", "", "150", "A", "150A"},
        {"D", "", "150", "A", "95", "", "", "95", " ", " 95 "},
        {"D", "100", "", "", "", "", "", "100", " ", "100 "},
        {"B", "", "", "", "", "", "", "0", " ", "  0 "},
        {"F", "", "150", "A", "", "", "", "1800", "", "1800"},
        {"F", "", "150", "A", "", "", "2100", "2100", "", "2100"},
        {"F", "", "0", "", "100", "", "", "1400", "", "1400"},
        {"F", "90", "", "", "", "", "", "90", "", "  90"},
        {"M", "", "150", "A", "", "", "2100", "", "", "    "},
        {"b", "", "150", "A", "", "", "", "", "", "    "},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(("type " + c.type + " grade " + c.longPlay).toStdString());
        // A fresh tournament per case, so the player's tournament id always points at a row of the
        // case's type and default grade.
        openTournament(c.type, "5", c.defGrade);
        cPlayer p;
        p.SetTournId(m_control.Tournament()->TournId());
        p.SetLongPlay(c.longPlay);
        p.SetLongPlayLett(c.longLett);
        p.SetRapidPlay(c.rapid);
        p.SetRapidPlayLett(c.rapidLett);
        p.SetFIDE(c.fide);
        EXPECT_EQ(p.Grade(), c.grade);
        EXPECT_EQ(p.GradeLett(), c.letter);
        EXPECT_EQ(p.DisplayGrade(), c.display);
    }
}

TEST_F(PlayerTest, GradeFollowsTheSavedTournamentRow)
{
    auto t = openTournament("B", "5", "80");
    cPlayer p;
    p.SetTournId(t->TournId());
    p.SetLongPlay("150");
    EXPECT_EQ(p.Grade(), "150");

    // An edit not yet saved doesn't count; once saved it does.
    t->SetTType("F");
    EXPECT_EQ(p.Grade(), "150");
    // Grade is not cached on the player: the same object answers "1800" as soon as the row is
    // saved as type "F".
    t->Update();
    EXPECT_EQ(p.Grade(), "1800");

    // Saved through another object for the same row (a dialog's copy).
    cTournament copy;
    copy.Load(t->TournId());
    copy.SetTType("M");
    copy.Update();
    // The open tournament is a different object from copy, yet its saved "M" type already governs
    // the grade.
    EXPECT_EQ(p.Grade(), "");

    // A Null type, as imported data may hold, has no grade; a tournament
    // that is not the open one is read from its row.
    db().exec("UPDATE Garvick SET TType = NULL");
    t->Load(t->TournId());
    EXPECT_EQ(p.Grade(), "");
    cTournament other;
    other.SetTType("R");
    // A second tournament of type "R" that is not the open one: its row is read, and an entrant
    // with no grades gets "0".
    other.Create();
    cPlayer q;
    q.SetTournId(other.TournId());
    EXPECT_EQ(q.Grade(), "0");
    q.SetTournId("77");
    EXPECT_EQ(q.Grade(), "");

    // Once the tournament row is deleted, an id with no row answers an empty grade rather than
    // throwing.
    t->Delete();
    p.SetTournId("1");
    EXPECT_EQ(p.Grade(), "");
}

TEST_F(PlayerTest, ScoreAndTieBreakShowQuarterGlyphs)
{
    struct Case { QString value, score, tieBreak; };
    // Scores fill three characters and tie-breaks four, right-aligned. The last character is a
    // quarter, half or three-quarter glyph, or a space for a whole number. A fraction without a
    // glyph, such as .3, is dropped. 123.5 runs past the score width without being cut, and an
    // empty value gives only spaces.
    const Case cases[] = {
        {"0.5", "  \u00BD", "   \u00BD"},
        {"0.25", "  \u00BC", "   \u00BC"},
        {"0.75", "  \u00BE", "   \u00BE"},
        {"1.5", " 1\u00BD", "  1\u00BD"},
        {"3", " 3 ", "  3 "},
        {"0", " 0 ", "  0 "},
        {"10.75", "10\u00BE", " 10\u00BE"},
        {"12", "12 ", " 12 "},
        {"2.5", " 2\u00BD", "  2\u00BD"},
        {"123.5", "123\u00BD", "123\u00BD"},
        {"1.3", " 1 ", "  1 "},
        {"", "   ", "    "},
    };
    for (const Case &c : cases) {
        cPlayer p;
        p.SetScore(c.value);
        p.SetTieBreak(c.value);
        EXPECT_EQ(p.DisplayScore(), c.score) << c.value.toStdString();
        EXPECT_EQ(p.DisplayTieBreak(), c.tieBreak) << c.value.toStdString();
    }
    cPlayer p;
    p.SetScore("1.5");
    EXPECT_EQ(p.DisplayScore().size(), 3);   // the half is one character
}

TEST_F(PlayerTest, PerformanceGrade)
{
    struct Case { QString games, points, grade; };
    // Points divided by games, rounded to a whole number. 301/2 = 150.5 gives 151, 300/2 gives
    // 150, and -10/3 = -3.33 gives -3. Zero or empty games, or empty points, give an empty grade.
    for (const Case &c : {Case{"2", "301", "151"}, Case{"2", "300", "150"}, Case{"4", "602", "151"},
                          Case{"3", "-10", "-3"}, Case{"0", "300", ""}, Case{"", "300", ""}, Case{"2", "", ""}}) {
        cPlayer p;
        p.SetGames(c.games);
        p.SetGPoints(c.points);
        EXPECT_EQ(p.PerformanceGrade(), c.grade) << c.games.toStdString() << "/" << c.points.toStdString();
    }
}

TEST_F(PlayerTest, AgeShownWithinTheDisplayLimit)
{
    struct Case { QString limit, age, shown, group; };
    // With a limit of 20, ages up to 20 show as they are, with the group one above (11 gives
    // "(U12)"). 21 shows as "20+" with no group, and an empty limit shows "+". StoredAge always
    // returns the raw text.
    for (const Case &c : {Case{"20", "20", "20", "(U21)"}, Case{"20", "21", "20+", ""}, Case{"20", "", "", ""},
                          Case{"20", "11", "11", "(U12)"}, Case{"", "12", "+", ""}}) {
        m_control.SetMaxDisplayAge(c.limit);
        cPlayer p;
        p.SetAge(c.age);
        EXPECT_EQ(p.Age(), c.shown) << c.age.toStdString();
        EXPECT_EQ(p.AgeGroup(), c.group) << c.age.toStdString();
        EXPECT_EQ(p.StoredAge(), c.age);
    }
}

TEST_F(PlayerTest, Names)
{
    struct Case { QString surname, forename, upper, lower, full; };
    // The upper-case form capitalises only the surname. The comma appears only when both names are
    // present, and an entrant with no surname shows just the forename.
    for (const Case &c : {Case{"Smith", "John", "SMITH, John", "Smith, John", "John Smith"},
                          Case{"Smith", "", "SMITH", "Smith", "Smith"},
                          Case{"", "John", "John", "John", "John"}}) {
        cPlayer p;
        p.SetSurname(c.surname);
        p.SetForename(c.forename);
        EXPECT_EQ(p.DisplayName(true), c.upper);
        EXPECT_EQ(p.DisplayName(false), c.lower);
        EXPECT_EQ(p.FullName(), c.full);
    }
}

TEST_F(PlayerTest, SaveAndLoadRoundTrip)
{
    auto t = openTournament();
    m_control.SetAgeDate("01/09/2024");
    cPlayer p;
    p.SetTournId(t->TournId());
    p.SetMasterId("17");
    p.SetSurname(" Smith ");
    p.SetForename("Jo");
    p.SetLongPlayLett("A");       // no grade: the letter isn't kept
    p.SetRapidPlay("110");
    p.SetRapidPlayLett("B");
    p.SetClubName("Hastings");    // no club code: the name isn't kept
    p.SetDOB("03/04/1925");
    p.SetAge("99");
    p.SetScore("2.5");
    p.SetTieBreak("2.5");         // a whole-number column rounds half to even
    p.SetGames("3");
    p.SetWithdrawn(true);
    p.Create();
    // The first Create in a tournament without entrants takes id 1.
    EXPECT_EQ(p.PlayerId(), "1");

    // The raw columns show which empty fields become NULL (grade, pin, points), that a letter or
    // club name is dropped without its figure or code, and that the date of birth is stored as ISO
    // year-month-day.
    RecordSet rs = db().query("SELECT * FROM Player");
    EXPECT_TRUE(rs.isNull("Grade"));
    EXPECT_EQ(rs.value("GLett").toString(), "");
    EXPECT_EQ(rs.value("RGrade").toInt(), 110);
    EXPECT_EQ(rs.value("ClubName").toString(), "");
    EXPECT_EQ(rs.value("DOB").toString(), "1925-04-03");
    EXPECT_EQ(rs.value("ACount").toInt(), 2);
    EXPECT_TRUE(rs.isNull("Pin"));
    EXPECT_TRUE(rs.isNull("GPoints"));
    EXPECT_EQ(rs.value("Withdrawn").toInt(), 1);

    cPlayer back;
    back.Load(t->TournId(), "", "17");   // by master id
    EXPECT_EQ(back.PlayerId(), "1");
    // Load trims the surrounding spaces saved with " Smith ".
    EXPECT_EQ(back.Surname(), "Smith");
    EXPECT_EQ(back.DOB(), "03/04/1925");
    EXPECT_EQ(back.StoredAge(), "99");
    EXPECT_EQ(back.Score(), "2.5");
    EXPECT_EQ(back.TieBreak(), "2");
    EXPECT_EQ(back.LongPlay(), "");
    EXPECT_EQ(back.LongPlayLett(), "");
    EXPECT_EQ(back.Pin(), "");
    EXPECT_TRUE(back.Withdrawn());

    // Without a date of birth the stored age isn't read; without a stored
    // age it is worked out at the settings' age date.
    db().exec("UPDATE Player SET DOB = NULL");
    back.Load(t->TournId(), "1", "");
    EXPECT_EQ(back.StoredAge(), "");
    db().exec("UPDATE Player SET DOB = '2010-10-01', Age = NULL");
    back.Load(t->TournId(), "1", "");
    // Born 1 October 2010 and counted at 1 September 2024, the entrant is 13, because the October
    // birthday has not yet come.
    EXPECT_EQ(back.StoredAge(), "13");
    m_control.SetAgeDate("");
    back.Load(t->TournId(), "1", "");
    EXPECT_EQ(back.StoredAge(), "");

    back.SetPin("4");
    back.SetGames("");
    // Update writes the new pin and turns the emptied game count into NULL.
    back.Update();
    EXPECT_EQ(db().scalar("SELECT Pin FROM Player").toInt(), 4);
    EXPECT_TRUE(db().scalar("SELECT NumGames FROM Player").isNull());

    back.SetFIDE("12x");
    // A FIDE figure that isn't a number makes Update throw, and the stored pin stays 4: the failed
    // update leaves the row as it was.
    EXPECT_THROW(back.Update(), AppError);
    EXPECT_EQ(db().scalar("SELECT Pin FROM Player").toInt(), 4);
}

TEST_F(PlayerTest, LoadWithoutAnIdReadsNothing)
{
    auto t = openTournament();
    addEntrant("Smith");
    cPlayer p;
    p.SetSurname("x");
    // An empty tournament id still clears the object, so the surname "x" set above is gone.
    p.Load("", "1", "");
    EXPECT_EQ(p.Surname(), "");
    p.Load(t->TournId(), "", "");
    EXPECT_EQ(p.PlayerId(), "");
    // An id with no row leaves the player without an id.
    p.Load(t->TournId(), "2", "");
    EXPECT_EQ(p.PlayerId(), "");
}

TEST_F(PlayerTest, CreateTakesTheNextIdAndDeleteTakesItsRows)
{
    openTournament();
    for (int id : {1, 2, 5})
        db().exec("INSERT INTO Player (TId, PId, Surname) VALUES (1, ?, 'x')", {id});
    cPlayer p;
    p.SetTournId("1");
    // The new id is one past the highest stored (5), not the first gap: 6.
    p.Create();
    EXPECT_EQ(p.PlayerId(), "6");

    storeRow(1, "1", 6, 2, "W");
    storeRow(2, "", 0, 6, "");
    storeRow(2, "1", 1, 2, "D");
    // Delete clears the id and removes every stored result row that names player 6 as either side,
    // in any round. The row with players 1 and 2 stays.
    p.Delete();
    EXPECT_EQ(p.PlayerId(), "");
    EXPECT_EQ(storedRows(), QStringList({"2/1/1/2/D"}));
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player WHERE PId = 6").toInt(), 0);

    cPlayer gone;
    gone.SetTournId("1");
    gone.SetPlayerId("6");
    // Updating a player whose row is gone throws rather than silently writing nothing.
    EXPECT_THROW(gone.Update(), AppError);
}

TEST_F(PlayerTest, PinFromTextTakesWholeNumbersInTheStoredRange)
{
    const struct { const char *typed; const char *pin; } accepted[] = {
        {"", ""}, {"   ", ""}, {"1", "1"}, {" 07 ", "7"}, {"32767", "32767"},
    };
    // Surrounding spaces are trimmed and leading zeros dropped. Blank text is accepted as an empty
    // pin, and 32767 is the highest pin taken.
    for (const auto &c : accepted)
        EXPECT_EQ(cPlayer::PinFromText(c.typed), std::optional<QString>(c.pin)) << c.typed;
    // Refused texts give nullopt: fractions, zero, negatives, values above 32767, trailing letters
    // and a decimal comma.
    for (const char *refused : {"2.5", "0", "-3", "40000", "32768", "12a", "x", "1,5"})
        EXPECT_EQ(cPlayer::PinFromText(refused), std::nullopt) << refused;
}
