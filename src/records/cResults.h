#pragma once

#include <QString>

#include <memory>
#include <vector>

class cPlayer;
class cResult;

// Every pairing row of the open tournament, all rounds in one list. The
// order is what the results grid and the validation report follow: after a
// load the stored rows by round and board (rows without a board first in
// their round), then each round's blank rows, round 1 first; rows added
// later, and a round whose boards are ordered, go to the end. The score
// recalculation takes the rows round by round, whatever their place.
//
// The tournament key, entrants and number of rounds always come from the
// settings object's open tournament.
class cResults
{
public:
    using Rows = std::vector<std::shared_ptr<cResult>>;

    // Rows of the round, blank rows included.
    int CountForRound(int round) const;
    // The round's lowest board; else the lowest board of an earlier round;
    // else "1".
    QString FirstBoard(int round) const;
    // The board proposed for a new pairing of the round.
    int NextBoard(int round) const;
    // Numbers the round's rows from the first board on, blank rows too, and
    // saves the round with every entrant's figures (UpdateResultsAndScores):
    // the rows in memory may hold results not yet stored.
    void RenumberBoards(int round, int firstBoard);
    // Drops the round's rows without players and pads the round afresh. The
    // table is left for UpdateResultsAndScores.
    void RemoveEmptyBoards(int round);
    // Puts the round's pairings in board order: the pairs with the higher
    // scores after the round before first (worked out for the order alone:
    // no entrant's figure changes), then by grades, names and pins; byes
    // after every game.
    // Numbers them on from the round's first board and moves them, then
    // fresh blank rows, to the end of the list. The table is left for the
    // caller's renumbering.
    void ReOrderBoards(int round);
    // Appends the open tournament's stored rows and every round's blank rows;
    // a read that fails appends none.
    void LoadAllResults();
    // Replaces the round's stored rows by the list's rows of that round
    // that have a player, as one unit: a failure leaves the stored round as
    // it was.
    void UpdateResults(int round);
    // The same rewrite, and every entrant's figures worked out again from
    // all the rows and saved, as one unit: the stored scores never disagree
    // with the stored results. A failure leaves the stored round, the
    // stored figures and the figures in memory as they were.
    void UpdateResultsAndScores(int round);
    // Appends a row; the key is accepted for the callers' sake and ignored.
    std::shared_ptr<cResult> Add(const QString &round, const QString &board, std::shared_ptr<cPlayer> white,
                                 std::shared_ptr<cPlayer> black, const QString &result,
                                 const QString &key = QString());
    // By position from 1.
    std::shared_ptr<cResult> item(int position) const;
    int Count() const { return static_cast<int>(m_rows.size()); }
    // Takes the row out of the list; the stored row stays until its round
    // is rewritten.
    void Remove(int position);
    // Takes out every row the entrant plays in, as White or Black, held
    // as that object or as another with its player id; gives how many went.
    int RemoveRowsOf(const cPlayer &entrant, const QString &playerId);

    const Rows &All() const { return m_rows; }
    // Puts back a list taken from All(), when what changed it is undone.
    void SetAll(Rows rows) { m_rows = std::move(rows); }
    Rows::const_iterator begin() const { return m_rows.begin(); }
    Rows::const_iterator end() const { return m_rows.end(); }

    // How many blank rows a round gets when it is padded, given how many
    // rows it holds.
    static int BlankRowsFor(int rowsOfRound);

private:
    // A row of the round: its round text reads as that number.
    static bool InRound(const cResult &row, int round);
    void AddBlankRows(int round, int count);

    Rows m_rows;
    // The round being ordered: its rows with a player, from slot 1.
    Rows m_boardArray;
};
