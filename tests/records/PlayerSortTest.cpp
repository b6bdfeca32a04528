#include "ScoringFixture.h"

#include "platform/Basic.h"
#include "records/mPlayerArray.h"

#include <functional>
#include <random>
#include <tuple>

using namespace mPlayerArray;

namespace {

using Before = std::function<bool(const cPlayer &, const cPlayer &)>;

double num(const QString &text)
{
    return Basic::Val(text);
}

QString name(const cPlayer &p)
{
    return p.DisplayName(false);
}

// Each mode's rule as a key tuple: higher-first numbers negated, texts by
// character code.
Before ruleOf(int mode)
{
    switch (mode) {
    case 1:
        return [](const cPlayer &a, const cPlayer &b) {
            return std::tuple(-num(a.Grade()), a.GradeLett(), name(a)) <
                   std::tuple(-num(b.Grade()), b.GradeLett(), name(b));
        };
    case 2: return [](const cPlayer &a, const cPlayer &b) { return name(a) < name(b); };
    case 3: return [](const cPlayer &a, const cPlayer &b) { return num(a.PlayerId()) < num(b.PlayerId()); };
    case 4: return [](const cPlayer &a, const cPlayer &b) { return num(a.Pin()) < num(b.Pin()); };
    case 5:
        return [](const cPlayer &a, const cPlayer &b) {
            return std::tuple(-num(a.Score()), -num(a.Grade()), a.GradeLett(), -TitleRank(a.GMTitle()), name(a)) <
                   std::tuple(-num(b.Score()), -num(b.Grade()), b.GradeLett(), -TitleRank(b.GMTitle()), name(b));
        };
    case 6:
        return [](const cPlayer &a, const cPlayer &b) {
            return std::tuple(-num(a.Score()), -num(a.TieBreak()), name(a)) <
                   std::tuple(-num(b.Score()), -num(b.TieBreak()), name(b));
        };
    case 7:
        return [](const cPlayer &a, const cPlayer &b) {
            return std::tuple(num(a.Age()), name(a)) < std::tuple(num(b.Age()), name(b));
        };
    case 8:
        return [](const cPlayer &a, const cPlayer &b) {
            return std::tuple(a.ClubName(), name(a)) < std::tuple(b.ClubName(), name(b));
        };
    case 9:
        return [](const cPlayer &a, const cPlayer &b) {
            return std::tuple(a.Club(), name(a)) < std::tuple(b.Club(), name(b));
        };
    case 10:
        return [](const cPlayer &a, const cPlayer &b) {
            return std::tuple(a.School(), name(a)) < std::tuple(b.School(), name(b));
        };
    default: return [](const cPlayer &, const cPlayer &) { return false; };
    }
}

// The exchange sort itself: slot i is compared with each later slot in
// turn, and they swap when the later entrant comes first.
void exchangeSort(int mode, PlayerArray &array)
{
    const Before before = ruleOf(mode);
    for (size_t i = 0; i < array.size(); ++i)
        for (size_t j = i + 1; j < array.size(); ++j)
            if (before(*array[j], *array[i]))
                std::swap(array[i], array[j]);
}

// An entrant drawn from small pools, so that every key ties often and many
// entrants tie on all of a mode's keys.
std::shared_ptr<cPlayer> drawn(std::mt19937 &random, const QString &tournId,
                               std::initializer_list<const char *> surnames = {"Smith", "smith", "Adams",
                                                                               "\u00c1dam", "Smith"})
{
    const auto pick = [&random](std::initializer_list<const char *> pool) {
        const auto k = std::uniform_int_distribution<size_t>(0, pool.size() - 1)(random);
        return QString::fromUtf8(pool.begin()[k]);
    };
    auto p = std::make_shared<cPlayer>();
    p->SetTournId(tournId);
    p->SetSurname(pick(surnames));
    p->SetForename(pick({"", "Al", "al", "Al"}));
    p->SetLongPlay(pick({"", "0", "100", "150", "150", "7x"}));
    p->SetLongPlayLett(pick({"", "A", "B"}));
    p->SetPlayerId(pick({"1", "2", "2", "10", ""}));
    p->SetPin(pick({"", "0", "1", "2", "2", "12"}));
    p->SetScore(pick({"", "1", "1.5", "2", "2"}));
    p->SetTieBreak(pick({"", "3", "3.5", "3"}));
    p->SetAge(pick({"", "9", "12", "25", "30"}));
    p->SetClubName(pick({"", "Rye", "rye", "Battle"}));
    p->SetClub(pick({"", "Rye", "Battle"}));
    p->SetSchool(pick({"", "Abbey", "abbey"}));
    p->SetGMTitle(pick({"", "GM", "IM", "WFM", "CM", "gm", "GM"}));
    return p;
}

}

class PlayerSortTest : public ScoringTest {};

// Entrants that tie on every key end where the exchanges leave them, which
// lists printed before show; the sort must keep that order in every mode.
TEST_F(PlayerSortTest, EveryModeGivesTheExchangeSortsOrderTiesIncluded)
{
    auto t = openTournament("B", "5", "90");
    m_control.SetMaxDisplayAge("20");
    std::mt19937 random(24);
    for (int field = 0; field < 300; ++field) {
        const int count = std::uniform_int_distribution<int>(0, field < 270 ? 30 : 250)(random);
        PlayerArray first;
        for (int k = 0; k < count; ++k)
            first.push_back(drawn(random, t->TournId()));
        for (int mode = 0; mode <= 11; ++mode) {
            PlayerArray sorted = first;
            PlayerArray exchanged = first;
            SortPlayers(mode, sorted);
            exchangeSort(mode, exchanged);
            ASSERT_TRUE(sorted == exchanged) << "field " << field << ", mode " << mode << ", " << count
                                             << " entrants:\n  " << names(first).join(" | ").toStdString();
        }
    }
}

// Names that all begin alike, some the start of others, some with
// characters whose codes fill all sixteen bits: compared past their shared
// start, they still order by character code.
TEST_F(PlayerSortTest, NamesBeginningAlikeOrderByCharacterCode)
{
    auto t = openTournament("B", "5", "90");
    std::mt19937 random(7);
    for (int field = 0; field < 60; ++field) {
        const int count = std::uniform_int_distribution<int>(1, 60)(random);
        PlayerArray first;
        for (int k = 0; k < count; ++k)
            first.push_back(drawn(random, t->TournId(),
                                  {"Smithson", "Smithson-Smyth", "Smithson-Smythe", "Smithson-\ufb01eld",
                                   "Smithson\U0001F600", "Smithson-Smyth\u00e9", "Smithson-Smyth"}));
        for (int mode : {1, 2, 5, 8}) {
            PlayerArray sorted = first;
            PlayerArray exchanged = first;
            SortPlayers(mode, sorted);
            exchangeSort(mode, exchanged);
            ASSERT_TRUE(sorted == exchanged) << "field " << field << ", mode " << mode << ":\n  "
                                             << names(first).join(" | ").toStdString();
        }
    }
}
