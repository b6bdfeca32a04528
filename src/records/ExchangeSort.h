#pragma once

#include <algorithm>
#include <numeric>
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

namespace ExchangeSortDetail {

// byKey: the items (numbered from 0 in their first order) in key order,
// each run of ties in first order; tiesWithNext[k]: byKey[k] ties with
// byKey[k + 1]. Puts each run of ties in the exchange sort's order.
void OrderTies(std::vector<int> &byKey, const std::vector<bool> &tiesWithNext);

}

// The items 0 to count - 1 in the exchange sort's order: element k is the
// item that ends in slot k + 1. comesFirst(a, b) is true when item a goes
// before item b; it must order the items strictly (ties both ways false).
template <class ComesFirst>
std::vector<int> ExchangeSortOrder(int count, ComesFirst comesFirst)
{
    std::vector<int> order(static_cast<size_t>(std::max(count, 0)));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), comesFirst);
    // Without ties the order is the sorted one; that is the common case.
    std::vector<bool> tiesWithNext(order.size());
    bool anyTie = false;
    for (size_t k = 0; k + 1 < order.size(); ++k)
        anyTie |= tiesWithNext[k] = !comesFirst(order[k], order[k + 1]);
    if (anyTie)
        ExchangeSortDetail::OrderTies(order, tiesWithNext);
    return order;
}
