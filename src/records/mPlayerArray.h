#pragma once

#include <QString>

#include <memory>
#include <vector>

class cPlayer;
class cPlayers;

// Ordered and indexed copies of a tournament's entrants: the collection
// itself is never re-ordered, so pins, reports, scoring and pairing work on
// such an array. The slots share the collection's entrant objects.
//
// Users load the array, sort it when they want an order, then build the
// index, so that the index gives each entrant's slot in the sorted array.
namespace mPlayerArray {

// Slot k (from 1) is element k - 1.
using PlayerArray = std::vector<std::shared_ptr<cPlayer>>;
// Player id -> slot number from 1; 0 where the id has no entrant. Element
// 0 is unused.
using IdIndex = std::vector<int>;

// The collection's entrants in collection order.
void LoadPlayerArray(const cPlayers &players, PlayerArray &array);

// Sized for the open tournament's next player id (asked of the database);
// an entrant whose id lies beyond it still gets its slot, and an id that is
// no whole number from 1 gets none.
void BuildIdIndex(cPlayers &players, const PlayerArray &array, IdIndex &index);

// The array slot of a player id text, 0 when it has none.
int SlotOf(const IdIndex &index, const QString &playerId);

// Orders the array in place by sort mode 1 to 10, showing the progress
// window; any other mode keeps the order. Needs the open tournament (its
// names head the progress window).
//   1 grade (highest first), grade letter, name
//   2 name
//   3 player id (lowest first)
//   4 pin (lowest first)
//   5 score (highest first), grade, grade letter, title, name
//   6 score, tie-break (both highest first), name
//   7 age for display (lowest first), name
//   8 club name, name   9 club, name   10 school, name
// Numbers compare by the leading number of their text, texts by character
// code, and names are "Surname, Forename" as typed.
void SortPlayers(int mode, PlayerArray &array);

void SwapPlayers(std::shared_ptr<cPlayer> &a, std::shared_ptr<cPlayer> &b);

// The rank mode 5 gives a title (higher ranks first): none 26, "WFM" 22,
// "FM" 18, "WIM" 14, "IM" 10, "WGM" 6, "GM" 2, any other title 0.
int TitleRank(QStringView gmTitle);

// The progress window's message for a long job on the open tournament: the
// heading, its title and its event name, one to a line.
QString JobMessage(const QString &heading);

}
