#pragma once

#include "records/ExchangeSort.h"
#include "records/mPlayerArray.h"

#include <QString>

#include <array>
#include <span>
#include <vector>

// The keys a sort mode compares, read once from every entrant of an array:
// none of them changes while the array is sorted. SortPlayers reads them,
// puts the entrants in key order and then orders the ties, three steps
// that can be timed apart.
class PlayerSortKeys
{
public:
    // Modes as SortPlayers takes them; any other mode has no keys, so that
    // every entrant ties and keeps its slot.
    PlayerSortKeys(int mode, const mPlayerArray::PlayerArray &array);

    // The entrants' slots (from 0) in key order, ties in array order.
    KeySorted Sorted() const;

    enum class KeyKind { Number, Text };
    struct Step {
        KeyKind kind;
        int slot;          // which number or text
        bool highFirst;    // numbers only
    };
    // Where one text key lies in the buffer of them all.
    struct TextAt {
        quint32 from = 0;
        quint32 size = 0;
    };
    // One entrant's keys, small so that the sort moves little: every text
    // lies in one buffer, so that comparing reads neighbouring memory
    // rather than each entrant's strings.
    struct Keys {
        std::array<double, 4> number{};
        std::array<TextAt, 2> text{};
        // The text's first characters past what all entrants' texts begin
        // with, four to a number, so that most texts compare as one number.
        std::array<quint64, 2> head{};
    };

private:
    // Fills each text's head, once all are read.
    void MakeHeads();

    std::span<const Step> m_steps;
    QString m_texts;
    std::vector<Keys> m_keys;
    // How many characters all entrants' texts in each place begin with.
    std::array<quint32, 2> m_shared{};
};
