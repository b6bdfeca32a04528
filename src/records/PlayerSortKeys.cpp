#include "records/PlayerSortKeys.h"

#include "platform/Basic.h"
#include "records/PersonFields.h"
#include "records/cPlayer.h"

#include <algorithm>

using Step = PlayerSortKeys::Step;
using KeyKind = PlayerSortKeys::KeyKind;

namespace {

constexpr Step Num(int slot, bool highFirst) { return {KeyKind::Number, slot, highFirst}; }
constexpr Step Text(int slot) { return {KeyKind::Text, slot, false}; }

// The keys each mode compares, in order; fixed, so that reading an entrant
// allocates nothing for them.
constexpr Step Mode1[] = {Num(0, true), Num(1, false), Text(0)};
constexpr Step Mode2[] = {Text(0)};
constexpr Step Mode3or4[] = {Num(0, false)};
constexpr Step Mode5[] = {Num(0, true), Num(1, true), Num(2, false), Num(3, true), Text(0)};
constexpr Step Mode6[] = {Num(0, true), Num(1, true), Text(0)};
constexpr Step Mode7[] = {Num(0, false), Text(0)};
constexpr Step Mode8to10[] = {Text(0), Text(1)};

std::span<const Step> StepsOf(int mode)
{
    switch (mode) {
    case 1: return Mode1;
    case 2: return Mode2;
    case 3:
    case 4: return Mode3or4;
    case 5: return Mode5;
    case 6: return Mode6;
    case 7: return Mode7;
    case 8:
    case 9:
    case 10: return Mode8to10;
    default: return {};
    }
}

// The grade basis of the entrants' tournament, asked for again only when
// an entrant is of another.
class BasisOfEntrants
{
public:
    const std::optional<cTournament::GradeBasis> &Of(const cPlayer &p)
    {
        if (!m_read || !p.InTournament(m_tournId)) {
            m_tournId = p.TournId();
            m_basis = cTournament::GradeBasisOf(m_tournId);
            m_read = true;
        }
        return m_basis;
    }

private:
    bool m_read = false;
    QString m_tournId;
    std::optional<cTournament::GradeBasis> m_basis;
};

// Reads one entrant's keys, putting its texts at the end of the buffer.
class Reader
{
public:
    Reader(QString &texts, PlayerSortKeys::Keys &keys, BasisOfEntrants &basis)
        : m_texts(texts), m_keys(keys), m_basis(basis)
    {
    }

    void Number(int slot, double value) { m_keys.number[slot] = value; }
    void Number(int slot, const QString &text) { m_keys.number[slot] = Basic::Val(text); }
    void Text(int slot, const QString &text)
    {
        const qsizetype from = m_texts.size();
        m_texts += text;
        At(slot, from);
    }
    void Name(int slot, const cPlayer &p)
    {
        const qsizetype from = m_texts.size();
        p.AppendName(m_texts);
        At(slot, from);
    }
    // A grade letter is one character or none (international grades), so
    // it compares by character code as a number, none first.
    void GradeAndLetter(int gradeSlot, int letterSlot, const cPlayer &p)
    {
        const auto [grade, letter] = p.GradeKey(m_basis.Of(p));
        Number(gradeSlot, grade);
        Number(letterSlot, letter);
    }

private:
    void At(int slot, qsizetype from)
    {
        m_keys.text[slot] = {static_cast<quint32>(from), static_cast<quint32>(m_texts.size() - from)};
    }

    QString &m_texts;
    PlayerSortKeys::Keys &m_keys;
    BasisOfEntrants &m_basis;
};

void Read(int mode, const cPlayer &p, Reader &r)
{
    switch (mode) {
    case 1: {
        r.GradeAndLetter(0, 1, p);
        r.Name(0, p);
        break;
    }
    case 2: r.Name(0, p); break;
    case 3: r.Number(0, p.PlayerId()); break;
    case 4: r.Number(0, p.Pin()); break;
    case 5: {
        r.Number(0, p.ScoreValue());
        r.GradeAndLetter(1, 2, p);
        r.Number(3, mPlayerArray::TitleRank(p.GMTitleView()));
        r.Name(0, p);
        break;
    }
    case 6:
        r.Number(0, p.Score());
        r.Number(1, p.TieBreak());
        r.Name(0, p);
        break;
    case 7:
        r.Number(0, p.Age());
        r.Name(0, p);
        break;
    case 8:
    case 9:
    case 10:
        r.Text(0, mode == 8 ? p.ClubName() : mode == 9 ? p.Club() : p.School());
        r.Name(1, p);
        break;
    default: break;
    }
}

}

PlayerSortKeys::PlayerSortKeys(int mode, const mPlayerArray::PlayerArray &array)
    : m_steps(StepsOf(mode)), m_keys(array.size())
{
    if (m_steps.empty())
        return;
    // Names run to some twenty characters; the buffer grows beyond that
    // when it must.
    m_texts.reserve(static_cast<qsizetype>(array.size()) * 24);
    BasisOfEntrants basis;
    // Each record is asked for well ahead of reading it, its texts once
    // it is in, so that many come from memory at once.
    constexpr size_t Ahead = 8;
    for (size_t k = 0; k < std::min(array.size(), 2 * Ahead); ++k)
        array[k]->FetchSortFields();
    for (size_t k = 0; k < std::min(array.size(), Ahead); ++k)
        array[k]->FetchSortTexts();
    for (size_t k = 0; k < array.size(); ++k) {
        if (k + 2 * Ahead < array.size())
            array[k + 2 * Ahead]->FetchSortFields();
        if (k + Ahead < array.size())
            array[k + Ahead]->FetchSortTexts();
        Reader r(m_texts, m_keys[k], basis);
        Read(mode, *array[k], r);
    }
    MakeHeads();
}

void PlayerSortKeys::MakeHeads()
{
    const char16_t *texts = reinterpret_cast<const char16_t *>(m_texts.constData());
    for (const Step &s : m_steps) {
        if (s.kind != KeyKind::Text)
            continue;
        const auto slot = static_cast<size_t>(s.slot);
        const TextAt first = m_keys.front().text[slot];
        quint32 shared = first.size;
        for (const Keys &k : m_keys) {
            const TextAt at = k.text[slot];
            shared = std::min(shared, at.size);
            quint32 i = 0;
            while (i < shared && texts[at.from + i] == texts[first.from + i])
                ++i;
            shared = i;
        }
        m_shared[slot] = shared;
        // Big end first, missing characters as 0: a head that is less
        // belongs to a text that is less; equal heads leave it to the texts.
        for (Keys &k : m_keys) {
            const TextAt at = k.text[slot];
            quint64 head = 0;
            for (quint32 i = shared; i < shared + 4; ++i)
                head = head << 16 | (i < at.size ? texts[at.from + i] : 0);
            k.head[slot] = head;
        }
    }
}

KeySorted PlayerSortKeys::Sorted() const
{
    const char16_t *texts = reinterpret_cast<const char16_t *>(m_texts.constData());
    // By character code, a text that runs out first; past the shared start.
    const auto textOrder = [texts](const TextAt &later, const TextAt &earlier, quint32 shared) {
        const char16_t *a = texts + later.from, *b = texts + earlier.from;
        const quint32 n = std::min(later.size, earlier.size);
        for (quint32 i = shared; i < n; ++i)
            if (a[i] != b[i])
                return a[i] < b[i] ? KeyOrder::LaterFirst : KeyOrder::EarlierFirst;
        return Ascending(later.size, earlier.size);
    };
    return SortByKeys(m_keys, [steps = m_steps, shared = m_shared, textOrder](const Keys &later, const Keys &earlier) {
        for (const Step &s : steps) {
            KeyOrder o;
            if (s.kind == KeyKind::Number)
                o = s.highFirst ? Descending(later.number[s.slot], earlier.number[s.slot])
                                : Ascending(later.number[s.slot], earlier.number[s.slot]);
            else {
                o = Ascending(later.head[s.slot], earlier.head[s.slot]);
                if (o == KeyOrder::Tie)
                    o = textOrder(later.text[s.slot], earlier.text[s.slot], shared[s.slot]);
            }
            if (o != KeyOrder::Tie)
                return o == KeyOrder::LaterFirst;
        }
        return false;
    });
}
