/*
 * Tests the free functions of mPlayerArray. SortPlayers orders a PlayerArray of shared cPlayer
 * pointers by a numbered mode, and TitleRank turns a title into a number. LoadPlayerArray fills
 * the array from a collection, BuildIdIndex and SlotOf map player ids to slots, and SwapPlayers
 * exchanges two slots. The player() helper builds an entrant that is never stored from a one-line
 * description, so each sort case fits on a few lines. The sort cases also check, through
 * m_progress, that each sort reports one progress step per slot and closes its progress when done.
 */
#include "ScoringFixture.h"

#include "records/mPlayerArray.h"

using namespace mPlayerArray;

namespace {

// "Surname, Forename; field=value; ..." with the fields grade, lett, pin,
// id, score, tb, age, clubname, club, school and title.
std::shared_ptr<cPlayer> player(const QString &tournId, const QString &described)
{
    auto p = std::make_shared<cPlayer>();
    p->SetTournId(tournId);
    const QStringList parts = described.split(';');
    // A name without ", " becomes the surname alone, with no forename.
    const QStringList name = parts[0].split(", ");
    p->SetSurname(name[0]);
    if (name.size() > 1)
        p->SetForename(name[1]);
    for (const QString &part : parts.mid(1)) {
        // Fields are trimmed because they follow "; ". Values keep everything after the first '=',
        // so "grade=" gives an empty grade.
        const QString field = part.section('=', 0, 0).trimmed();
        const QString value = part.section('=', 1);
        if (field == "grade") p->SetLongPlay(value);
        else if (field == "lett") p->SetLongPlayLett(value);
        else if (field == "pin") p->SetPin(value);
        else if (field == "id") p->SetPlayerId(value);
        else if (field == "score") p->SetScore(value);
        else if (field == "tb") p->SetTieBreak(value);
        else if (field == "age") p->SetAge(value);
        else if (field == "clubname") p->SetClubName(value);
        else if (field == "club") p->SetClub(value);
        else if (field == "school") p->SetSchool(value);
        else if (field == "title") p->SetGMTitle(value);
        else ADD_FAILURE() << "unknown field " << field.toStdString();
    }
    return p;
}

// One sort case: the mode passed to SortPlayers, the entrants as described for player(), and the
// surnames (or full names) expected after the sort.
struct SortCase {
    const char *what;
    int mode;
    QStringList players;   // in array order
    QStringList sorted;    // names after the sort
};

}

class PlayerArrayTest : public ScoringTest {};

TEST_F(PlayerArrayTest, SortModesOrderByTheirKeysAndLeaveTiesWhereTheExchangesPutThem)
{
    // In mode 1, Blank (150, no letter) comes first, then Abe and Zed (150A) by name, Bee (150B),
    // Low and finally None. In mode 5, after score and grade, the higher title rank comes first:
    // untitled Un (26), then Wfm (22), Im (10), GmA and GmB (2, by name), and lastly Lower and Xx
    // (0, by name).
    const SortCase cases[] = {
        {"grade highest first, then letter (blank first), then name; no grade last", 1,
         {"None; grade=", "Low; grade=100; lett=A", "Zed; grade=150; lett=A", "Blank; grade=150",
          "Bee; grade=150; lett=B", "Abe; grade=150; lett=A"},
         {"Blank", "Abe", "Zed", "Bee", "Low", "None"}},
        {"name by character code: upper case first, no forename first", 2,
         {"smith, Al", "Smith, Zoe", "Smith", "Adams, Bob"},
         {"Adams, Bob", "Smith", "Smith, Zoe", "smith, Al"}},
        {"player id lowest first", 3, {"C; id=10", "A; id=2", "B; id=9"}, {"A", "B", "C"}},
        // "" and "0" both read 0 and stay as they are; the two pin 2s end up
        // reversed, as the exchanges leave them.
        {"pin lowest first, not stable", 4,
         {"A; pin=2", "B; pin=2", "C; pin=1", "D; pin=0", "E; pin="},
         {"D", "E", "C", "B", "A"}},
        {"score, grade, letter, title rank, name", 5,
         {"Xx; score=2; grade=150; lett=A; title=XX", "GmB; score=2; grade=150; lett=A; title=GM",
          "Im; score=2; grade=150; lett=A; title=IM", "Lower; score=2; grade=150; lett=A; title=gm",
          "Top; score=3; grade=100; title=XX", "GmA; score=2; grade=150; lett=A; title=GM",
          "Un; score=2; grade=150; lett=A", "Wfm; score=2; grade=150; lett=A; title=WFM",
          "Graded; score=2; grade=160; lett=B"},
         {"Top", "Graded", "Un", "Wfm", "Im", "GmA", "GmB", "Lower", "Xx"}},
        {"score, tie-break, name", 6,
         {"B; score=2; tb=5", "A; score=2; tb=5", "C; score=2; tb=7", "D; score=3; tb=0"},
         {"D", "C", "A", "B"}},
        {"age for display (over the limit counts as the limit), name; none first", 7,
         {"Zed; age=25", "Abe; age=21", "Kid; age=12", "None"},
         {"None", "Kid", "Abe", "Zed"}},
        {"club name, empty first, then name", 8,
         {"X; clubname=Hastings", "Y", "Z; clubname=Battle", "A"},
         {"A", "Y", "Z", "X"}},
        {"club, then name", 9, {"X; club=Rye", "Y; club=Bexhill", "A; club=Rye"}, {"Y", "A", "X"}},
        {"school, then name", 10, {"X; school=St Mary", "Y", "A; school=Abbey"}, {"Y", "A", "X"}},
        {"unknown mode keeps the order", 11, {"B; grade=100", "A; grade=200"}, {"B", "A"}},
    };

    auto t = openTournament();
    // This limit is what mode 7 uses, so ages 21 and 25 both count as 20 and Abe sorts before Zed
    // by name.
    m_control.SetMaxDisplayAge("20");
    for (const SortCase &c : cases) {
        SCOPED_TRACE(c.what);
        PlayerArray array;
        for (const QString &described : c.players)
            array.push_back(player(t->TournId(), described));
        SortPlayers(c.mode, array);
        EXPECT_EQ(names(array), c.sorted);
        // One update per slot, between a start and its end.
        EXPECT_EQ(m_progress.messages.last(), "Sorting players for:\nSpring Congress\nOpen");
        // The progress total equals the number of entrants, and the updates must run 1, 2 and so
        // on up to that number, one for each slot.
        EXPECT_EQ(m_progress.totals.last(), c.players.size());
        QList<long> perSlot;
        for (int i = 1; i <= c.players.size(); ++i)
            perSlot << i;
        EXPECT_EQ(m_progress.updates, perSlot);
        EXPECT_EQ(m_progress.open, 0);
    }

    PlayerArray none;
    // Sorting an empty array posts no progress message, so the message count still equals the
    // number of cases.
    SortPlayers(1, none);
    EXPECT_EQ(m_progress.messages.size(), static_cast<qsizetype>(std::size(cases)));
}

TEST_F(PlayerArrayTest, TitleRanks)
{
    // The ranks go 2, 6, 10, 14, 18 and 22 from GM to WFM, and an empty title ranks 26. "CM" and
    // lower-case "gm" rank 0, while "WFMX" ranks as WFM.
    const std::pair<const char *, int> ranks[] = {{"GM", 2},   {"WGM", 6}, {"IM", 10}, {"WIM", 14}, {"FM", 18},
                                                  {"WFM", 22}, {"", 26},   {"CM", 0},  {"gm", 0},   {"WFMX", 22}};
    for (const auto &[title, rank] : ranks)
        EXPECT_EQ(TitleRank(QString::fromLatin1(title)), rank) << title;
}

TEST_F(PlayerArrayTest, LoadKeepsCollectionOrderAndTheIndexFindsEachSlot)
{
    auto t = openTournament();
    for (const char *name : {"A", "B", "C", "D", "E"})
        addEntrant(name);
    cPlayers &players = *t->Players();
    // Removing 3 and 4 leaves A, B and E, with ids 1, 2 and 5.
    players.Remove("3");
    players.Remove("4");

    PlayerArray array;
    LoadPlayerArray(players, array);
    EXPECT_EQ(names(array), QStringList({"A, A", "B, A", "E, A"}));
    // The slots are the collection's own entrants.
    EXPECT_EQ(array[2], players.item("5"));

    SortPlayers(2, array);
    // The name sort gives A, B, E, and the swap turns it into E, B, A.
    std::swap(array[0], array[2]);   // E, B, A
    IdIndex index;
    BuildIdIndex(players, array, index);
    EXPECT_EQ(index.size(), 7u);   // ids 1 to 6 (the next id), and the unused 0
    // Slots are one-based, with 0 meaning no slot: A (id 1) is in slot 3 and E (id 5) in slot 1.
    // Removed, unused, empty and non-numeric ids all give 0.
    const std::pair<const char *, int> expected[] = {{"1", 3}, {"2", 2}, {"3", 0}, {"4", 0}, {"5", 1},
                                                  {"6", 0}, {"7", 0}, {"0", 0}, {"", 0},  {"x", 0}};
    for (const auto &[id, slot] : expected)
        EXPECT_EQ(SlotOf(index, id), slot) << id;

    // An entrant the database no longer holds still gets its slot.
    db().exec("DELETE FROM Player WHERE PId = 5");
    BuildIdIndex(players, array, index);
    EXPECT_EQ(SlotOf(index, "5"), 1);

    // Swapping a slot with itself leaves the same entrant in place.
    SwapPlayers(array[1], array[1]);
    EXPECT_EQ(array[1], players.item("2"));
}
