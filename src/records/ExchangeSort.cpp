#include "records/ExchangeSort.h"

// Why the order of ties can be found without running the exchange sort:
//
// In a pass, the items that move are the running minima of the slots from
// the pass's first slot on: each goes to the slot of the next one, and the
// last (the first of the lowest items) to the pass's first slot, where it
// stays. So among the items that sort no later than some tie class V, an
// item's moves depend on those items alone: they move among themselves
// just as if the exchange sort ran on them alone, in their first order,
// with V its highest class.
//
// In such a run a member of V moves only when it stands in the pass's first
// slot: it then goes to the slot of the first lower item after it. So the
// members of V that stand together at the head rotate by one in each pass
// (the first goes behind the others) and take in each member that comes
// next once the lower items between have gone. Counting the items below V
// between its members is enough to replay that in n log n.

namespace {

// Counts over slots 0 to size - 1.
class Fenwick
{
public:
    explicit Fenwick(size_t size) : m_tree(size + 1, 0) {}

    void Add(size_t slot, int amount)
    {
        for (size_t i = slot + 1; i < m_tree.size(); i += i & (~i + 1))
            m_tree[i] += amount;
    }

    // The sum over the slots before slot.
    int Before(size_t slot) const
    {
        int sum = 0;
        for (size_t i = slot; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }

    // The slot at which the sum from slot 0 reaches rank (from 1).
    size_t Reaching(int rank) const
    {
        size_t at = 0;
        size_t step = 1;
        while (step * 2 < m_tree.size())
            step *= 2;
        for (; step > 0; step /= 2)
            if (at + step < m_tree.size() && m_tree[at + step] < rank) {
                at += step;
                rank -= m_tree[at];
            }
        return at;
    }

private:
    std::vector<int> m_tree;
};

// Members (numbered by first slot, ascending) of one tie class, and for
// each the number of lower items after it up to the next member (after the
// last: to the end). Their order when the class's first pass begins.
std::vector<int> ClassOrder(const std::vector<int> &members, const std::vector<int> &lowerAfter)
{
    // The members at the head form a ring read from its head: each pass
    // turns it by one; a member is taken in just behind the last. Each
    // intake is an insertion at a place in the ring as it then stands;
    // placed from the last insertion back, each takes the free place that
    // many places along.
    const size_t t = members.size();
    std::vector<size_t> insertedAt(t);
    size_t head = 0;
    for (size_t j = 0; j < t; ++j) {
        const size_t size = j;
        insertedAt[j] = head;
        head = (head + 1) % (size + 1);
        head = (head + static_cast<size_t>(lowerAfter[j])) % (size + 1);
    }
    std::vector<int> ring(t);
    Fenwick free(t);
    for (size_t k = 0; k < t; ++k)
        free.Add(k, 1);
    for (size_t j = t; j-- > 0;) {
        const size_t place = free.Reaching(static_cast<int>(insertedAt[j]) + 1);
        ring[place] = members[j];
        free.Add(place, -1);
    }
    std::rotate(ring.begin(), ring.begin() + static_cast<std::ptrdiff_t>(head), ring.end());
    return ring;
}

}

void OrderTies(KeySorted &sorted)
{
    if (!sorted.anyTie)
        return;
    std::vector<int> &byKey = sorted.order;
    const std::vector<bool> &tiesWithNext = sorted.tiesWithNext;
    const size_t n = byKey.size();
    // Each item's class (numbered from the lowest) and where each class
    // starts in byKey, which is also how many items sort below it.
    std::vector<int> classOf(n);
    std::vector<size_t> classStart{0};
    for (size_t k = 0; k < n; ++k) {
        classOf[static_cast<size_t>(byKey[k])] = static_cast<int>(classStart.size()) - 1;
        if (k + 1 < n && !tiesWithNext[k])
            classStart.push_back(k + 1);
    }
    classStart.push_back(n);
    const size_t classes = classStart.size() - 1;

    // For each item of a class of ties, how many lower items stand before
    // it, in one sweep over the first order.
    std::vector<int> lowerBefore(n);
    Fenwick seen(classes);
    for (size_t item = 0; item < n; ++item) {
        const auto c = static_cast<size_t>(classOf[item]);
        if (classStart[c + 1] - classStart[c] > 1)
            lowerBefore[item] = seen.Before(c);
        seen.Add(c, 1);
    }

    for (size_t c = 0; c < classes; ++c) {
        const size_t start = classStart[c], end = classStart[c + 1];
        if (end - start < 2)
            continue;
        const std::vector<int> members(byKey.begin() + static_cast<std::ptrdiff_t>(start),
                                       byKey.begin() + static_cast<std::ptrdiff_t>(end));
        std::vector<int> lowerAfter(members.size());
        for (size_t j = 0; j < members.size(); ++j) {
            const int to = j + 1 < members.size() ? lowerBefore[static_cast<size_t>(members[j + 1])]
                                                  : static_cast<int>(start);
            lowerAfter[j] = to - lowerBefore[static_cast<size_t>(members[j])];
        }
        const std::vector<int> ordered = ClassOrder(members, lowerAfter);
        std::copy(ordered.begin(), ordered.end(), byKey.begin() + static_cast<std::ptrdiff_t>(start));
    }
}
