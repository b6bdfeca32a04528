/*
 * Tests for cPlayers, the collection of a tournament's entrants, against the fixture database.
 * They cover the next free id and pin, loading every entrant in pin then name order, lookup by key
 * text or by 1-based position, and removal with its stored and in-memory result rows. Removals and
 * grade refreshes the database refuses are shown to leave both tables and the objects unchanged.
 * The storedPerson helper saves a cMaster row, which the tests enter as an entrant, copy grades
 * from, or delete to leave an entrant without its person.
 */
#include "RecordsFixture.h"

#include "platform/AppError.h"
#include "records/cMaster.h"

class PlayersTest : public RecordsTest {};

TEST_F(PlayersTest, LoadAllPlayersKeysByIdInPinThenNameOrder)
{
    auto t = openTournament();
    // With no rows, both the next id and the next pin are 1.
    EXPECT_EQ(t->Players()->NextPlayerId(), "1");
    EXPECT_EQ(t->Players()->NextPin(), "1");
    const struct { int id; const char *surname; QVariant pin; } rows[] = {
        {1, "Young", 2}, {2, "brown", 1}, {5, "Zed", QVariant()}, {7, "Adams", 2}, {9, "Black", QVariant()},
    };
    for (const auto &r : rows)
        db().exec("INSERT INTO Player (TId, PId, Surname, Forename, Pin) VALUES (?, ?, ?, 'A', ?)",
                  {t->TournId().toInt(), r.id, r.surname, r.pin});
    // Ids run to 9, so the next id is 10. The highest pin is 2, so the next pin is 3, and the NULL
    // pins are ignored.
    EXPECT_EQ(t->Players()->NextPlayerId(), "10");
    EXPECT_EQ(t->Players()->NextPin(), "3");

    cPlayers &players = *t->Players();
    players.LoadAllPlayers();
    QStringList order;
    for (const auto &p : players)
        order << p->Surname();
    // Entrants with no pin come first (Black, Zed), then pin 1 (brown), then pin 2, where Adams
    // comes before Young by name.
    EXPECT_EQ(order, QStringList({"Black", "Zed", "brown", "Adams", "Young"}));
    EXPECT_EQ(players.Count(), 5);
    EXPECT_EQ(players.item("7")->Surname(), "Adams");
    // An int argument is a 1-based position in the sorted order, and text is a player id. Empty
    // text and "0" give nullptr, while an unknown id or a position past the end throws.
    EXPECT_EQ(players.item(1)->Surname(), "Black");
    EXPECT_EQ(players.item(""), nullptr);
    EXPECT_EQ(players.item("0"), nullptr);
    EXPECT_THROW(players.item("3"), AppError);
    EXPECT_THROW(players.item(6), AppError);
    EXPECT_THROW(players.LoadAllPlayers(), AppError);   // the keys are held already

    // An id without a row still comes in, empty, under its key.
    EXPECT_EQ(players.Load(t->TournId(), "42")->Surname(), "");
    EXPECT_EQ(players.item(6), players.item("42"));
}

TEST_F(PlayersTest, ValidAddPlayerLooksForTheMasterId)
{
    auto t = openTournament();
    EXPECT_TRUE(t->Players()->ValidAddPlayer("12"));
    auto p = addEntrant("Smith");
    // The master id is set on the entrant without an Update, and ValidAddPlayer already refuses
    // it.
    p->SetMasterId("12");
    EXPECT_FALSE(t->Players()->ValidAddPlayer("12"));
    EXPECT_TRUE(t->Players()->ValidAddPlayer("1"));
}

TEST_F(PlayersTest, RemoveDeletesTheEntrantsRowsOfEveryRound)
{
    auto t = openTournament();
    auto a = addEntrant("A");
    auto b = addEntrant("B");
    auto c = addEntrant("C");
    storeRow(1, "1", 1, 2, "W");
    storeRow(1, "2", 3, 0, "W");
    storeRow(2, "1", 3, 1, "D");
    storeRow(2, "2", 2, 0, "");

    // Removing player 1 by key drops both rows in which it plays, on either side, in rounds 1 and
    // 2.
    t->Players()->Remove("1");
    EXPECT_EQ(t->Players()->Count(), 2);
    EXPECT_EQ(t->Players()->item(1), b);
    EXPECT_EQ(storedRows(), QStringList({"1/2/3/0/W", "2/2/2/0/"}));

    // By position: after the first removal, position 2 is C (id 3), so its round-1 row goes too.
    t->Players()->Remove(2);
    EXPECT_EQ(t->Players()->Count(), 1);
    EXPECT_EQ(storedRows(), QStringList({"2/2/2/0/"}));
    EXPECT_THROW(t->Players()->Remove("0"), AppError);
}

TEST_F(PlayersTest, ARemovalTheDatabaseRefusesKeepsCollectionAndTablesAlike)
{
    auto t = openTournament();
    auto a = addEntrant("A");
    addEntrant("B");
    storeRow(1, "1", 1, 2, "W");
    // A trigger aborts every delete from Result, so the removal fails in the database partway
    // through.
    db().exec("CREATE TEMP TRIGGER Refuse BEFORE DELETE ON main.Result BEGIN SELECT RAISE(ABORT, 'busy'); END");

    EXPECT_THROW(t->Players()->Remove("1"), AppError);
    // The refused removal leaves the entrant in the collection under its key, with its fields, and
    // both tables keep their rows.
    EXPECT_EQ(t->Players()->Count(), 2);
    EXPECT_EQ(t->Players()->item("1"), a);
    EXPECT_EQ(a->Surname(), "A");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 2);
    EXPECT_EQ(storedRows().size(), 1);
}

namespace {

// Saves a master-list person whose fields are all fixed except the long-play and FIDE grades.
// Create gives it the MasterId that the tests enter it by.
std::shared_ptr<cMaster> storedPerson(const QString &surname, const QString &longPlay, const QString &fide)
{
    auto m = std::make_shared<cMaster>();
    m->SetSurname(surname);
    m->SetForename("Ann");
    m->SetDOB("01/01/1979");
    m->SetClub("Hastings");
    m->SetClubCode("HAST");
    m->SetClubName("Hastings & St Leonards");
    m->SetSchool("Grammar");
    m->SetGMTitle("FM");
    m->SetBCFCode("123456A");
    m->SetLongPlay(longPlay);
    m->SetLongPlayLett("A");
    m->SetRapidPlay("140");
    m->SetRapidPlayLett("B");
    m->SetFIDE(fide);
    m->Create();
    return m;
}

}

TEST_F(PlayersTest, AnEntrantFromTheMasterListCopiesThePerson)
{
    auto t = openTournament();
    addEntrant("First");
    m_control.SetMaxDisplayAge("20");
    auto person = storedPerson("Smith", "150", "1900");
    ASSERT_EQ(person->Age(), "20+");

    // The copied entrant takes the next free id, 2, and is keyed in the collection. Its master id
    // now blocks a second entry.
    auto p = t->Players()->AddFromMaster(t->TournId(), *person);
    EXPECT_EQ(p->PlayerId(), "2");
    EXPECT_EQ(t->Players()->item("2"), p);
    EXPECT_FALSE(t->Players()->ValidAddPlayer(person->MasterId()));

    cPlayer back;
    back.Load(t->TournId(), "2", "");
    EXPECT_EQ(back.MasterId(), person->MasterId());
    EXPECT_EQ(back.DisplayName(false), "Smith, Ann");
    EXPECT_EQ(back.DOB(), "01/01/1979");
    EXPECT_EQ(back.StoredAge(), "45");   // the person's age, not the capped "20+"
    // No age group, since 45 is above the display limit of 20.
    EXPECT_EQ(back.AgeGroup(), "");
    EXPECT_EQ(back.ClubName(), "Hastings & St Leonards");
    EXPECT_EQ(back.School(), "Grammar");
    EXPECT_EQ(back.GMTitle(), "FM");
    EXPECT_EQ(back.BCFCode(), "123456A");
    EXPECT_EQ(back.LongPlay() + back.LongPlayLett() + back.RapidPlay() + back.RapidPlayLett() + back.FIDE(),
              "150A140B1900");
    EXPECT_EQ(back.Pin(), "");
    EXPECT_FALSE(back.Withdrawn());
}

TEST_F(PlayersTest, GradesFromTheMasterListKeepAnEntrantWhosePersonIsGone)
{
    auto t = openTournament();
    auto stays = storedPerson("Stays", "150", "");
    auto goes = storedPerson("Goes", "160", "2000");
    auto a = t->Players()->AddFromMaster(t->TournId(), *stays);
    auto b = t->Players()->AddFromMaster(t->TournId(), *goes);
    auto direct = addEntrant("Direct", "99");

    stays->SetLongPlay("171");
    stays->SetLongPlayLett("");
    stays->SetFIDE("1950");
    stays->SetBCFCode("999999Z");
    stays->Update();
    goes->Delete();
    db().exec("INSERT INTO Master (MasterId, Surname, Grade) VALUES (50, 'Someone', 111)");
    direct->SetMasterId("");

    t->Players()->LoadGradesFromMaster();
    // The refresh copies the new long-play grade, the cleared letter and the FIDE figure. The
    // entrant's BCF code stays as it was.
    EXPECT_EQ(a->LongPlay() + "/" + a->LongPlayLett() + "/" + a->FIDE() + "/" + a->BCFCode(), "171//1950/123456A");
    // The entrant whose person was deleted keeps its grades. The direct entrant, with no master
    // id, keeps 99, and the unrelated master row 50 changes nothing.
    EXPECT_EQ(b->LongPlay() + "/" + b->FIDE(), "160/2000");
    EXPECT_EQ(direct->LongPlay(), "99");
    EXPECT_EQ(db().scalar("SELECT Grade FROM Player WHERE PId = ?", {a->PlayerId()}).toInt(), 171);
    EXPECT_EQ(db().scalar("SELECT ELO FROM Player WHERE PId = ?", {b->PlayerId()}).toInt(), 2000);

    // A refresh the database refuses changes neither the tables nor the
    // entrants.
    stays->SetLongPlay("180");
    stays->Update();
    auto c = t->Players()->AddFromMaster(t->TournId(), *stays);
    // The trigger refuses only the update of c's row, so the refresh fails partway through.
    db().exec(QString("CREATE TEMP TRIGGER Refuse BEFORE UPDATE ON main.Player WHEN NEW.PId = %1 "
                      "BEGIN SELECT RAISE(ABORT, 'busy'); END").arg(c->PlayerId().toInt()));
    EXPECT_THROW(t->Players()->LoadGradesFromMaster(), AppError);
    // If the refresh had gone through, a would have taken its person's new 180. It still holds 171
    // in memory and in its row, so earlier updates are undone too.
    EXPECT_EQ(a->LongPlay(), "171");
    EXPECT_EQ(c->LongPlay(), "180");
    EXPECT_EQ(db().scalar("SELECT Grade FROM Player WHERE PId = ?", {a->PlayerId()}).toInt(), 171);
}

TEST_F(PlayersTest, EnteringFromTheMasterListRefusesAnUnstoredOrAlreadyEnteredPerson)
{
    auto t = openTournament();
    cMaster unstored;
    unstored.SetSurname("Nobody");
    // A person without a stored row has no master id, and EnterFromMaster returns nullptr without
    // adding anything.
    EXPECT_EQ(t->Players()->EnterFromMaster(t->TournId(), unstored), nullptr);

    auto person = storedPerson("Smith", "150", "");
    auto entered = t->Players()->EnterFromMaster(t->TournId(), *person);
    ASSERT_NE(entered, nullptr);
    EXPECT_EQ(entered->MasterId(), person->MasterId());
    // A second entry of the same person returns nullptr, and the collection and the table still
    // hold one entrant.
    EXPECT_EQ(t->Players()->EnterFromMaster(t->TournId(), *person), nullptr);
    EXPECT_EQ(t->Players()->Count(), 1);
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 1);
}

TEST_F(PlayersTest, RemovalDropsTheEntrantsPairingRowsInMemoryToo)
{
    auto t = openTournament("B", "2");
    addEntrant("A");
    addEntrant("B");
    addEntrant("C");
    storeRow(1, "1", 1, 2, "W");
    storeRow(1, "2", 3, 0, "W");
    storeRow(2, "1", 3, 1, "D");
    t->Results()->LoadAllResults();
    // The results grid attaches objects of its own for typed pins: the rows
    // are matched by player id, not by object.
    auto typed = std::make_shared<cPlayer>();
    typed->Load(t->TournId(), "1", "");
    t->Results()->Add("2", "2", typed, nullptr, "");
    const int before = t->Results()->Count();

    // Stored rows naming player 1 on either side: two; player 2: one.
    EXPECT_EQ(t->Players()->StoredPairingsOf("1"), 2);
    EXPECT_EQ(t->Players()->StoredPairingsOf("2"), 1);
    const auto removed = t->Players()->item("1");
    t->Players()->Remove("1");
    EXPECT_EQ(t->Players()->StoredPairingsOf("1"), 0);
    // Three rows are gone: the two stored rows and the grid's own row for player 1.
    EXPECT_EQ(t->Results()->Count(), before - 3);
    for (const auto &row : *t->Results()) {
        for (const auto &side : {row->White(), row->Black()})
            EXPECT_FALSE(side && (side == removed || side->PlayerId() == "1"));
    }
    EXPECT_EQ(storedRows(), QStringList({"1/2/3/0/W"}));
}
