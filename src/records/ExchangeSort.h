#pragma once

// The exchange sort that player lists and board orders are made with. The
// order of players or pairs that tie on every key follows from the swaps
// that the others cause, and organisers see that order on their lists, so
// it must stay this sort (a library sort would order ties differently).
//
// Slots run from 1 to count. For each slot i up to lastPass, pass(i) is
// called, then each later slot j is compared with what slot i holds at that
// moment: when comesFirst(j, i), swap(i, j).
template <class ComesFirst, class Swap, class Pass>
void ExchangeSort(int count, int lastPass, ComesFirst comesFirst, Swap swap, Pass pass)
{
    for (int i = 1; i <= lastPass; ++i) {
        pass(i);
        for (int j = i + 1; j <= count; ++j)
            if (comesFirst(j, i))
                swap(i, j);
    }
}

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
