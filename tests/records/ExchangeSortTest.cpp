#include "records/ExchangeSort.h"

#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <tuple>

namespace {

using Key = std::tuple<int, int>;

// The exchange sort itself, slot by slot, as the lists were first made.
std::vector<int> ExchangedOrder(const std::vector<Key> &keys)
{
    std::vector<int> slots(keys.size());
    std::iota(slots.begin(), slots.end(), 0);
    for (size_t i = 0; i < slots.size(); ++i)
        for (size_t j = i + 1; j < slots.size(); ++j)
            if (keys[static_cast<size_t>(slots[j])] < keys[static_cast<size_t>(slots[i])])
                std::swap(slots[i], slots[j]);
    return slots;
}

std::vector<int> FastOrder(const std::vector<Key> &keys)
{
    return ExchangeSortOrder(keys, std::less<Key>());
}

TEST(ExchangeSortTest, GivesTheExchangeSortsOrderTiesIncluded)
{
    std::mt19937 random(19);
    // From no ties at all to every item tied, two keys, up to 300 items.
    for (int fixture = 0; fixture < 3000; ++fixture) {
        const int count = std::uniform_int_distribution<int>(0, fixture < 2500 ? 14 : 300)(random);
        const int firstValues = std::uniform_int_distribution<int>(1, 8)(random);
        const int secondValues = std::uniform_int_distribution<int>(1, fixture % 3 == 0 ? 1000 : 3)(random);
        std::vector<Key> keys;
        for (int k = 0; k < count; ++k)
            keys.emplace_back(std::uniform_int_distribution<int>(1, firstValues)(random),
                              std::uniform_int_distribution<int>(1, secondValues)(random));
        ASSERT_EQ(FastOrder(keys), ExchangedOrder(keys)) << "fixture " << fixture << ", " << count << " items";
    }
}

TEST(ExchangeSortTest, TiesEndInTheOrderTheSwapsLeave)
{
    // A 2 that stands first is carried to where the 1 was, behind the
    // other 2s it passes.
    const struct {
        std::vector<int> keys;
        std::vector<int> order;
    } cases[] = {
        {{2, 2, 1}, {2, 1, 0}},
        {{2, 2, 2, 1}, {3, 1, 2, 0}},
        {{2, 1, 2, 1, 2}, {1, 3, 2, 0, 4}},
        {{3, 3, 2, 1}, {3, 2, 0, 1}},
        {{7, 7, 7}, {0, 1, 2}},
        {{}, {}},
    };
    for (const auto &c : cases) {
        std::vector<Key> keys;
        for (int k : c.keys)
            keys.emplace_back(k, 0);
        EXPECT_EQ(ExchangedOrder(keys), c.order);
        EXPECT_EQ(FastOrder(keys), c.order);
    }
}

}
