/*
 * Tests cTournament against the fixture's database. Create and Update convert the in-memory text
 * fields to stored column types: dd/mm/yyyy dates become ISO dates, empty text becomes Null, and
 * the lock text becomes 0 or 1. Load reads those values back and clears the object on an empty or
 * unknown key, and Delete removes results, players and the tournament row in that order, losing
 * nothing when a later step fails. Other tests cover bad values refused before anything is stored,
 * DisplayName, the type code/literal mapping, collections created on first use, and the delete
 * prompt raised through the fixture's prompt double.
 */
#include "RecordsFixture.h"

#include "platform/AppError.h"

#include <QSqlDriver>

#include <sqlite3.h>

// Empty subclass that gives these tests their own suite name while inheriting the database and
// helpers of RecordsTest.
class TournamentTest : public RecordsTest {};

TEST_F(TournamentTest, CreateStoresFullDatesAndNullsAndLoadsThemBack)
{
    cTournament t;
    // The padding spaces are expected to be trimmed: after Load, Title() reads back "Jubilee".
    t.SetTitle(" Jubilee ");
    t.SetTDate("15/03/2031");   // a two-digit year would make this 1931
    // An empty end date must be stored as Null, not as an empty string.
    t.SetTEnd("");
    t.SetTType("R");
    // CurrRound and Locked get non-default values only to show that Create ignores them: the
    // checks below expect 1 and False.
    t.SetCurrRound("4");
    t.SetLocked("True");
    t.SetTText3("Third line");
    t.Create();
    // TId is assigned by the database, and the object takes it back; the first row in the empty
    // table gets 1.
    EXPECT_EQ(t.TournId(), "1");
    EXPECT_EQ(t.Rounds(), "5");      // none entered
    EXPECT_EQ(t.CurrRound(), "1");
    EXPECT_EQ(t.Locked(), "False");

    // Reads the raw stored values, bypassing cTournament's own conversions.
    RecordSet rs = db().query("SELECT TDate, TEnd, Rounds, DefGrade, Locked, Tourn FROM Garvick WHERE TId = 1");
    // The typed 15/03/2031 is stored in ISO form as 2031-03-15.
    EXPECT_EQ(rs.value("TDate").toString(), "2031-03-15");
    EXPECT_TRUE(rs.isNull("TEnd"));
    EXPECT_EQ(rs.value("Rounds").toInt(), 5);
    EXPECT_TRUE(rs.isNull("DefGrade"));
    EXPECT_EQ(rs.value("Locked").toInt(), 0);
    // Tourn was never set, yet it is stored as empty text rather than Null, unlike TEnd and
    // DefGrade.
    EXPECT_EQ(rs.value("Tourn").toString(), "");

    cTournament u;
    // With Rounds given, Create keeps 9 instead of the default 5, and TId advances to 2.
    u.SetRounds("9");
    u.Create();
    EXPECT_EQ(u.TournId(), "2");
    EXPECT_EQ(u.Rounds(), "9");   // the organiser's entry stands

    cTournament back;
    // The key is trimmed before the lookup, so " 1 " finds row 1.
    back.Load(" 1 ");
    EXPECT_EQ(back.TournId(), "1");
    EXPECT_EQ(back.Title(), "Jubilee");
    // Loading turns the ISO date back into dd/mm/yyyy, and Null columns come back as empty text.
    EXPECT_EQ(back.TDate(), "15/03/2031");
    EXPECT_EQ(back.TEnd(), "");
    EXPECT_EQ(back.DefGrade(), "");
    EXPECT_EQ(back.Rounds(), "5");
    EXPECT_EQ(back.TText3(), "Third line");
    EXPECT_EQ(back.Locked(), "False");

    // Update writes empties as Null, an empty lock as false.
    back.SetRounds("");
    back.SetLocked("");
    // DefGrade goes from Null to 120 to show that Update writes numbers and not only Nulls.
    back.SetDefGrade("120");
    back.SetTDate("");
    back.Update();
    RecordSet after = db().query("SELECT TDate, Rounds, DefGrade, Locked FROM Garvick WHERE TId = 1");
    EXPECT_TRUE(after.isNull("TDate"));
    EXPECT_TRUE(after.isNull("Rounds"));
    EXPECT_EQ(after.value("DefGrade").toInt(), 120);
    EXPECT_EQ(after.value("Locked").toInt(), 0);
}

TEST_F(TournamentTest, LoadOfEmptyOrMissingKeyClears)
{
    auto t = openTournament();
    auto selected = std::make_shared<cPlayer>();
    t->SetSelPlayer(selected);
    // A key of only spaces trims to empty. The fields return to their defaults (Locked reads
    // False), but the selected player is left as it was.
    t->Load("  ");
    EXPECT_EQ(t->Title(), "");
    EXPECT_EQ(t->Locked(), "False");
    EXPECT_EQ(t->SelPlayer(), selected);
    // No row has TId 99, so TournId is emptied and, unlike the blank-key case, the selected player
    // is dropped to null.
    t->Load("99");
    EXPECT_EQ(t->TournId(), "");
    EXPECT_EQ(t->SelPlayer(), nullptr);
}

TEST_F(TournamentTest, UpdateOfAVanishedRowFails)
{
    cTournament t;
    t.SetTournId("42");
    // Updating an id with no row must raise AppError rather than quietly changing nothing.
    EXPECT_THROW(t.Update(), AppError);
}

// A save's outcome is what its own UPDATE did: with every later statement
// refused by the engine, a stored change is reported as stored (the window
// would otherwise take back in memory what the file keeps) and a vanished
// row still fails.
TEST_F(TournamentTest, UpdateLearnsItsOutcomeFromItsOwnStatement)
{
    auto stored = openTournament();
    stored->SetTitle("Spring Congress");
    stored->SetCurrRound("5");
    cTournament vanished;
    vanished.SetTournId("42");

    // Reaches the sqlite3 handle behind the Qt SQLite driver: the driver's handle() holds a
    // sqlite3 pointer in a QVariant, so constData() is read as a pointer to that pointer.
    sqlite3 *engine = *static_cast<sqlite3 *const *>(db().handle().driver()->handle().constData());
    // Authorizer that denies every SELECT and allows all other actions, so any read an Update
    // makes after its UPDATE statement fails, while the UPDATE itself still runs.
    const auto noSelect = [](void *, int action, const char *, const char *, const char *, const char *) {
        return action == SQLITE_SELECT ? SQLITE_DENY : SQLITE_OK;
    };
    // Stays in force for both Update calls and is removed below, before the test's own checking
    // query, which would otherwise be denied too.
    sqlite3_set_authorizer(engine, noSelect, nullptr);
    EXPECT_NO_THROW(stored->Update());
    // Keeps the error's number for checking once reads are allowed again; it stays 0 if nothing is
    // thrown, which fails the check.
    int failure = 0;
    try {
        vanished.Update();
    } catch (const AppError &error) {
        failure = error.number();
    }
    sqlite3_set_authorizer(engine, nullptr, nullptr);

    // The vanished row must still fail with number 3021 even though every read was denied.
    EXPECT_EQ(failure, 3021);
    // With reads allowed again, the stored row confirms that the first Update wrote both the title
    // and the round.
    RecordSet rs = db().query("SELECT Title, CurrRound FROM Garvick WHERE TId = ?", {stored->TournId()});
    EXPECT_EQ(rs.text("Title"), "Spring Congress");
    EXPECT_EQ(rs.value("CurrRound").toInt(), 5);
}

TEST_F(TournamentTest, BadValuesAreRefusedNotStored)
{
    cTournament t;
    // 31/02/2024 has the right shape but names no real day, so Create must throw.
    t.SetTDate("31/02/2024");
    EXPECT_THROW(t.Create(), AppError);
    t.SetTDate("");
    // A round count that is not a number is refused the same way.
    t.SetRounds("five");
    EXPECT_THROW(t.Create(), AppError);
    // The refused value stays in the object exactly as typed.
    EXPECT_EQ(t.Rounds(), "five");
    // Neither failed Create left a row behind.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Garvick").toInt(), 0);
}

TEST_F(TournamentTest, DisplayNameAndTypeLiteral)
{
    // Title and Tourn are joined as "title: tourn" only when both are non-empty; either one alone
    // is shown unchanged.
    struct Case { QString title, tourn, display; };
    for (const Case &c : {Case{"Spring", "", "Spring"}, Case{"", "Open", "Open"}, Case{"Spring", "Open", "Spring: Open"},
                          Case{"", "", ""}}) {
        cTournament t;
        t.SetTitle(c.title);
        t.SetTourn(c.tourn);
        EXPECT_EQ(t.DisplayName(), c.display);
    }

    cTournament t;
    // The two lists are aligned by index: each code maps to its literal and back.
    const QStringList codes{"B", "R", "F", "M", "D"};
    const QStringList literals{"BCF Standard", "Rapidplay", "FIDE Rated", "Mixed BCF/FIDE", "Double Rnd Rpd"};
    for (int i = 0; i < codes.size(); ++i) {
        t.SetTType(codes[i]);
        EXPECT_EQ(t.TTypeLiteral(), literals[i]);
        // The code is cleared before the literal is set, so the check proves that SetTTypeLiteral
        // derives the code.
        t.SetTType("");
        t.SetTTypeLiteral(literals[i]);
        EXPECT_EQ(t.TType(), codes[i]);
    }
    // A code with no literal passes through unchanged as the literal.
    t.SetTType("X");
    EXPECT_EQ(t.TTypeLiteral(), "X");
    t.SetTType("f");   // codes compare case-sensitively
    EXPECT_EQ(t.TTypeLiteral(), "f");
    t.SetTType("");
    EXPECT_EQ(t.TTypeLiteral(), "");
    // A literal that matches no type becomes the code itself, trimmed.
    t.SetTTypeLiteral(" fide rated ");
    EXPECT_EQ(t.TType(), "fide rated");
    t.SetTTypeLiteral(" FIDE Rated");   // not trimmed before the comparison
    EXPECT_EQ(t.TType(), "FIDE Rated");
}

TEST_F(TournamentTest, CollectionsAreMadeOnFirstUse)
{
    cTournament t;
    // Players() and Results() build empty collections on their first call instead of returning
    // null.
    EXPECT_EQ(t.Players()->Count(), 0);
    EXPECT_EQ(t.Results()->Count(), 0);
    auto first = t.Players();
    // Setting null makes the next Players() call build a fresh collection, a different object from
    // the first.
    t.SetPlayers(nullptr);
    EXPECT_NE(t.Players(), nullptr);
    EXPECT_NE(t.Players(), first);
}

TEST_F(TournamentTest, DeleteRequiredAsksWithThePlayersNote)
{
    auto t = openTournament();
    // The prompt double returns the queued answer, so No makes DeleteRequired return false.
    m_prompt->answer(PromptAnswer::No);
    EXPECT_FALSE(t->DeleteRequired());
    // The double space in the message is expected exactly as it stands.
    EXPECT_EQ(m_prompt->lastMessage(), "Do you  want to delete this Tournament?");
    EXPECT_EQ(m_prompt->asked().last().message.icon, PromptIcon::Question);
    EXPECT_EQ(m_prompt->asked().last().message.buttons, PromptButtons::YesNo);

    // Once an entrant exists, the question is preceded by a line saying players are included.
    addEntrant("Smith");
    m_prompt->answer(PromptAnswer::Yes);
    EXPECT_TRUE(t->DeleteRequired());
    EXPECT_EQ(m_prompt->lastMessage(),
              "Players have been included in the Tournament.\nDo you  want to delete this Tournament?");
    // DeleteRequired only asks: the player row is still there after a Yes.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 1);
}

TEST_F(TournamentTest, DeleteGoesRowsThenPlayersThenTournamentAsOneUnit)
{
    // A first tournament, TId 1, with one entrant and one result is the control that must stay
    // untouched.
    auto other = openTournament();
    auto a = addEntrant("Other");
    storeRow(1, "1", a->PlayerId().toInt(), 0, "W");
    auto t = openTournament();
    auto p = addEntrant("Smith");
    storeRow(1, "1", p->PlayerId().toInt(), 0, "W");

    // Temporary triggers log each table a DELETE reaches; ordering by rowid gives the order the
    // deletes ran in.
    db().exec("CREATE TEMP TABLE DeleteLog (tableName TEXT)");
    for (const char *table : {"Result", "Player", "Garvick"})
        db().exec(QString("CREATE TEMP TRIGGER Log%1 AFTER DELETE ON main.%1 BEGIN "
                          "INSERT INTO DeleteLog VALUES ('%1'); END").arg(table));
    // The tournament row refuses to go: nothing of it may be lost.
    db().exec("CREATE TEMP TRIGGER Refuse BEFORE DELETE ON main.Garvick BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // With the tournament row refusing to go, Delete throws and the result and player already
    // deleted come back: both counts stay at 2 and the object keeps its id.
    EXPECT_THROW(t->Delete(), AppError);
    EXPECT_EQ(t->TournId(), "2");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Result").toInt(), 2);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 2);

    db().exec("DROP TRIGGER temp.Refuse");
    // Clears the log so that only the successful Delete's entries are compared.
    db().exec("DELETE FROM DeleteLog");
    t->Delete();
    QStringList order;
    for (RecordSet rs = db().query("SELECT tableName FROM DeleteLog ORDER BY rowid"); !rs.eof(); rs.moveNext())
        order << rs.text("tableName");
    // Each table is logged once because this tournament has exactly one row in each.
    EXPECT_EQ(order, QStringList({"Result", "Player", "Garvick"}));
    // After a successful Delete the object is cleared to its defaults.
    EXPECT_EQ(t->TournId(), "");
    EXPECT_EQ(t->Locked(), "False");
    // The other tournament keeps everything.
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Result WHERE TId = 1").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player WHERE TId = 1").toInt(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Garvick").toInt(), 1);
}
