/*
 * Works on vector copies of a tournament's entrants. It loads them in collection order, orders
 * them through PlayerSortKeys and OrderTies, maps player ids to slots, and ranks titles for
 * sorting.
 */
#include "records/mPlayerArray.h"

#include "common/Progress.h"
#include "platform/Basic.h"
#include "records/PlayerSortKeys.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cTournament.h"

namespace mPlayerArray {

namespace {

// A whole-number player id, or 0 when the text is none.
qint64 WholeId(const QString &playerId)
{
    // Plain integer text is taken as it is, with no upper limit, and any value below 1 gives 0.
    // Other numeric text is rounded half-even and must lie within 1 to 2147483647: "12.5" gives 12
    // and "13.5" gives 14.
    bool plain = false;
    const qint64 id = playerId.toLongLong(&plain);
    if (plain)
        return id >= 1 ? id : 0;
    if (!Basic::IsNumeric(playerId))
        return 0;
    const double v = Basic::RoundHalfEven(Basic::CDbl(playerId));
    return v >= 1 && v <= 2147483647.0 ? static_cast<qint64>(v) : 0;
}

}

void LoadPlayerArray(const cPlayers &players, PlayerArray &array)
{
    array.assign(players.begin(), players.end());
}

void BuildIdIndex(cPlayers &players, const PlayerArray &array, IdIndex &index)
{
    // Starting from the next player id lets later lookups of ids up to it land inside the index; a
    // larger entrant id widens it.
    qint64 last = WholeId(players.NextPlayerId());
    for (const auto &p : array)
        last = std::max(last, WholeId(p->PlayerId()));
    // last + 1 elements make index[last] valid. All slots start at 0, meaning no entrant.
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
    // Ids outside the index give 0 rather than reading past its end.
    return id > 0 && id < static_cast<qint64>(index.size()) ? index[static_cast<size_t>(id)] : 0;
}

void SortPlayers(int mode, PlayerArray &array)
{
    const int count = static_cast<int>(array.size());
    if (count == 0)
        return;
    ProgressJob job(JobMessage(QStringLiteral("Sorting players for:")), count);

    // byKey.order lists original positions in sorted order. Moving each entry out empties its old
    // slot, and the array is only replaced once every slot has been moved.
    KeySorted byKey = PlayerSortKeys(mode, array).Sorted();
    OrderTies(byKey);
    PlayerArray sorted;
    sorted.reserve(array.size());
    for (int from : byKey.order) {
        sorted.push_back(std::move(array[static_cast<size_t>(from)]));
        job.Update(static_cast<long>(sorted.size()));
    }
    array = std::move(sorted);
}

void SwapPlayers(std::shared_ptr<cPlayer> &a, std::shared_ptr<cPlayer> &b)
{
    std::swap(a, b);
}

int TitleRank(QStringView gmTitle)
{
    // The first three characters, blanks after a shorter title; made in
    // place, as sorting reads it for every entrant.
    static const QString Ranks = QStringLiteral("#GM #WGM#IM #WIM#FM #WFM#   #");
    // Titles shorter than three characters are padded with blanks, so "" becomes "   " and ranks
    // 26.
    char16_t key[3] = {u' ', u' ', u' '};
    for (qsizetype k = 0; k < std::min<qsizetype>(gmTitle.size(), 3); ++k)
        key[k] = gmTitle[k].unicode();
    // A key not found gives -1 from indexOf, hence 0.
    return static_cast<int>(Ranks.indexOf(QStringView(key, 3))) + 1;
}

QString JobMessage(const QString &heading)
{
    const cTournament &t = OpenTournament();
    return heading + '\n' + t.Title() + '\n' + t.Tourn();
}

}
