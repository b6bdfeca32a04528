#pragma once

#include <algorithm>
#include <vector>

// The order that player lists and board orders are made in: the order of
// an exchange sort, which organisers see on their lists, ties included.
//
// The exchange sort runs pass i over slots i to count: slot i is compared
// with each later slot j in turn and the two swap when j's item comes
// first. Items that tie on every key end up in an order that follows from
// the swaps the others cause, not in their first order, so a library sort
// alone would list ties differently. Its cost grows with the square of the
// items; ExchangeSortOrder gives the same order in n log n.

// How two items stand on one key: the later slot's item first, the earlier
// slot's item first, or a tie that leaves it to the next key.
enum class KeyOrder { LaterFirst, EarlierFirst, Tie };

template <class T>
KeyOrder Ascending(const T &later, const T &earlier)
{
    if (later < earlier)
        return KeyOrder::LaterFirst;
    if (earlier < later)
        return KeyOrder::EarlierFirst;
    return KeyOrder::Tie;
}

template <class T>
KeyOrder Descending(const T &later, const T &earlier)
{
    return Ascending(earlier, later);
}

// Items in key order, each run of ties in first order: order[k] is the
// number (from 0, in first order) of the item in place k, and
// tiesWithNext[k] says whether it ties with the item in place k + 1.
struct KeySorted {
    std::vector<int> order;
    std::vector<bool> tiesWithNext;
    bool anyTie = false;
};

// The comparison sort's part of the exchange sort's order, given the items'
// keys in their first order. comesFirst(a, b) is true when the item with
// keys a goes before the item with keys b; it must order them strictly (ties
// both ways false).
template <class Keys, class ComesFirst>
KeySorted SortByKeys(std::vector<Keys> keys, ComesFirst comesFirst)
{
    // Sorted with their keys beside them, so that comparing reads
    // neighbouring memory.
    struct Item {
        Keys keys;
        int number;
    };
    std::vector<Item> items;
    items.reserve(keys.size());
    for (size_t k = 0; k < keys.size(); ++k)
        items.push_back({std::move(keys[k]), static_cast<int>(k)});
    std::stable_sort(items.begin(), items.end(),
                     [&comesFirst](const Item &a, const Item &b) { return comesFirst(a.keys, b.keys); });

    KeySorted sorted;
    sorted.order.resize(items.size());
    sorted.tiesWithNext.resize(items.size());
    for (size_t k = 0; k < items.size(); ++k) {
        sorted.order[k] = items[k].number;
        if (k + 1 < items.size())
            sorted.anyTie |= sorted.tiesWithNext[k] = !comesFirst(items[k].keys, items[k + 1].keys);
    }
    return sorted;
}

// Puts each run of ties in the exchange sort's order. Without ties the order
// is the sorted one; that is the common case, and costs nothing here.
void OrderTies(KeySorted &sorted);

// The items, given by their keys in their first order, in the exchange
// sort's order: element k is the number (from 0) of the item that ends in
// slot k + 1.
template <class Keys, class ComesFirst>
std::vector<int> ExchangeSortOrder(std::vector<Keys> keys, ComesFirst comesFirst)
{
    KeySorted sorted = SortByKeys(std::move(keys), comesFirst);
    OrderTies(sorted);
    return std::move(sorted.order);
}
