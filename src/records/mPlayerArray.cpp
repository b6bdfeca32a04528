#include "records/mPlayerArray.h"

#include "common/Progress.h"
#include "common/mCommon.h"
#include "platform/Basic.h"
#include "records/ExchangeSort.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"

#include <array>
#include <span>
#include <cmath>

namespace mPlayerArray {

namespace {

// A whole-number player id, or 0 when the text is none.
qint64 WholeId(const QString &playerId)
{
    bool plain = false;
    const qint64 id = playerId.toLongLong(&plain);
    if (plain)
        return id >= 1 ? id : 0;
    if (!Basic::IsNumeric(playerId))
        return 0;
    const double v = Basic::RoundHalfEven(Basic::CDbl(playerId));
    return v >= 1 && v <= 2147483647.0 ? static_cast<qint64>(v) : 0;
}

// The keys of one entrant for one mode, read once before sorting: none of
// them changes while the array is sorted.
struct Keys {
    std::array<double, 3> number{};
    std::array<QString, 2> text;
};

// The keys as the sort compares them: every text in one buffer, so that
// comparing reads neighbouring memory rather than each entrant's strings.
struct PackedKeys {
    std::array<double, 3> number{};
    std::array<QStringView, 2> text;
};

enum class KeyKind { Number, Text };

struct Step {
    KeyKind kind;
    int slot;          // which number or text of Keys
    bool highFirst;    // numbers only
};

// Fixed for each mode, so reading an entrant allocates nothing for them.
using Steps = std::span<const Step>;

constexpr Step Num(int slot, bool highFirst) { return {KeyKind::Number, slot, highFirst}; }
constexpr Step Text(int slot) { return {KeyKind::Text, slot, false}; }

QString Name(const cPlayer &p)
{
    return p.DisplayName(false);
}

// How the mode reads an entrant and which keys it compares, in order.
Steps KeysOf(int mode, const cPlayer &p, Keys &k)
{
    auto val = [](const QString &text) { return Basic::Val(text); };
    switch (mode) {
    case 1:
        k.number[0] = val(p.Grade());
        k.text[0] = p.GradeLett();
        k.text[1] = Name(p);
        static constexpr Step mode1Steps[] = {Num(0, true), Text(0), Text(1)};
        return mode1Steps;
    case 2:
        k.text[0] = Name(p);
        static constexpr Step mode2Steps[] = {Text(0)};
        return mode2Steps;
    case 3:
        k.number[0] = val(p.PlayerId());
        static constexpr Step mode3Steps[] = {Num(0, false)};
        return mode3Steps;
    case 4:
        k.number[0] = val(p.Pin());
        static constexpr Step mode4Steps[] = {Num(0, false)};
        return mode4Steps;
    case 5:
        k.number[0] = val(p.Score());
        k.number[1] = val(p.Grade());
        k.text[0] = p.GradeLett();
        k.number[2] = TitleRank(p.GMTitle());
        k.text[1] = Name(p);
        static constexpr Step mode5Steps[] = {Num(0, true), Num(1, true), Text(0), Num(2, true), Text(1)};
        return mode5Steps;
    case 6:
        k.number[0] = val(p.Score());
        k.number[1] = val(p.TieBreak());
        k.text[0] = Name(p);
        static constexpr Step mode6Steps[] = {Num(0, true), Num(1, true), Text(0)};
        return mode6Steps;
    case 7:
        k.number[0] = val(p.Age());
        k.text[0] = Name(p);
        static constexpr Step mode7Steps[] = {Num(0, false), Text(0)};
        return mode7Steps;
    case 8:
        k.text[0] = p.ClubName();
        k.text[1] = Name(p);
        static constexpr Step mode8Steps[] = {Text(0), Text(1)};
        return mode8Steps;
    case 9:
        k.text[0] = p.Club();
        k.text[1] = Name(p);
        static constexpr Step mode9Steps[] = {Text(0), Text(1)};
        return mode9Steps;
    case 10:
        k.text[0] = p.School();
        k.text[1] = Name(p);
        static constexpr Step mode10Steps[] = {Text(0), Text(1)};
        return mode10Steps;
    default:
        return {};
    }
}

bool ComesFirst(const Steps &steps, const PackedKeys &later, const PackedKeys &earlier)
{
    for (const Step &s : steps) {
        KeyOrder o;
        if (s.kind == KeyKind::Number)
            o = s.highFirst ? Descending(later.number[s.slot], earlier.number[s.slot])
                            : Ascending(later.number[s.slot], earlier.number[s.slot]);
        else
            o = Ascending(later.text[s.slot], earlier.text[s.slot]);
        if (o != KeyOrder::Tie)
            return o == KeyOrder::LaterFirst;
    }
    return false;
}

}

void LoadPlayerArray(const cPlayers &players, PlayerArray &array)
{
    array.assign(players.begin(), players.end());
}

void BuildIdIndex(cPlayers &players, const PlayerArray &array, IdIndex &index)
{
    qint64 last = WholeId(players.NextPlayerId());
    for (const auto &p : array)
        last = std::max(last, WholeId(p->PlayerId()));
    index.assign(static_cast<size_t>(last) + 1, 0);
    for (size_t k = 0; k < array.size(); ++k) {
        const qint64 id = WholeId(array[k]->PlayerId());
        if (id > 0)
            index[static_cast<size_t>(id)] = static_cast<int>(k) + 1;
    }
}

int SlotOf(const IdIndex &index, const QString &playerId)
{
    const qint64 id = WholeId(playerId);
    return id > 0 && id < static_cast<qint64>(index.size()) ? index[static_cast<size_t>(id)] : 0;
}

void SortPlayers(int mode, PlayerArray &array)
{
    const int count = static_cast<int>(array.size());
    if (count == 0)
        return;
    ProgressJob job(JobMessage(QStringLiteral("Sorting players for:")), count);

    std::vector<PackedKeys> keys(array.size());
    Steps steps;
    QString texts;
    std::vector<std::array<std::pair<qsizetype, qsizetype>, 2>> textAt(array.size());
    for (size_t k = 0; k < array.size(); ++k) {
        Keys read;
        steps = KeysOf(mode, *array[k], read);
        keys[k].number = read.number;
        for (size_t t = 0; t < read.text.size(); ++t) {
            textAt[k][t] = {texts.size(), read.text[t].size()};
            texts += read.text[t];
        }
    }
    for (size_t k = 0; k < array.size(); ++k)
        for (size_t t = 0; t < textAt[k].size(); ++t)
            keys[k].text[t] = QStringView(texts).mid(textAt[k][t].first, textAt[k][t].second);

    const std::vector<int> order = ExchangeSortOrder(std::move(keys), [steps](const PackedKeys &a, const PackedKeys &b) {
        return ComesFirst(steps, a, b);
    });
    PlayerArray sorted;
    sorted.reserve(array.size());
    for (int from : order) {
        sorted.push_back(std::move(array[static_cast<size_t>(from)]));
        job.Update(static_cast<long>(sorted.size()));
    }
    array = std::move(sorted);
}

void SwapPlayers(std::shared_ptr<cPlayer> &a, std::shared_ptr<cPlayer> &b)
{
    std::swap(a, b);
}

int TitleRank(const QString &gmTitle)
{
    static const QString Ranks = QStringLiteral("#GM #WGM#IM #WIM#FM #WFM#   #");
    return static_cast<int>(Ranks.indexOf(mCommon::PadTo(gmTitle.left(3), 3, QStringLiteral(" ")))) + 1;
}

QString JobMessage(const QString &heading)
{
    const cTournament &t = OpenTournament();
    return heading + '\n' + t.Title() + '\n' + t.Tourn();
}

}
