#include "RecordsFixture.h"

#include "platform/AppError.h"

class PlayersTest : public RecordsTest {};

TEST_F(PlayersTest, LoadAllPlayersKeysByIdInPinThenNameOrder)
{
    auto t = openTournament();
    EXPECT_EQ(t->Players()->NextPlayerId(), "1");
    EXPECT_EQ(t->Players()->NextPin(), "1");
    const struct { int id; const char *surname; QVariant pin; } rows[] = {
        {1, "Young", 2}, {2, "brown", 1}, {5, "Zed", QVariant()}, {7, "Adams", 2}, {9, "Black", QVariant()},
    };
    for (const auto &r : rows)
        db().exec("INSERT INTO Player (TId, PId, Surname, Forename, Pin) VALUES (?, ?, ?, 'A', ?)",
                  {t->TournId().toInt(), r.id, r.surname, r.pin});
    EXPECT_EQ(t->Players()->NextPlayerId(), "10");
    EXPECT_EQ(t->Players()->NextPin(), "3");

    cPlayers &players = *t->Players();
    players.LoadAllPlayers();
    QStringList order;
    for (const auto &p : players)
        order << p->Surname();
    EXPECT_EQ(order, QStringList({"Black", "Zed", "brown", "Adams", "Young"}));
    EXPECT_EQ(players.Count(), 5);
    EXPECT_EQ(players.item("7")->Surname(), "Adams");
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

    t->Players()->Remove("1");
    EXPECT_EQ(t->Players()->Count(), 2);
    EXPECT_EQ(t->Players()->item(1), b);
    EXPECT_EQ(storedRows(), QStringList({"1/2/3/0/W", "2/2/2/0/"}));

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
    db().exec("CREATE TEMP TRIGGER Refuse BEFORE DELETE ON main.Result BEGIN SELECT RAISE(ABORT, 'busy'); END");

    EXPECT_THROW(t->Players()->Remove("1"), AppError);
    EXPECT_EQ(t->Players()->Count(), 2);
    EXPECT_EQ(t->Players()->item("1"), a);
    EXPECT_EQ(a->Surname(), "A");
    EXPECT_EQ(db().scalar("SELECT count(*) FROM Player").toInt(), 2);
    EXPECT_EQ(storedRows().size(), 1);
}
