#pragma once

#include "platform/KeyedCollection.h"
#include "records/TieBreak.h"
#include "records/mPlayerArray.h"

#include <QHash>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class cMaster;
class cPlayer;
class cResult;
class cResults;
class cTournament;

// The entrants of one tournament, keyed by player id as text, in the order
// they came in: a whole load gives entrants without a pin first, then pin
// order (ties by name); later additions come at the end. The collection is
// never re-ordered; orders for pins and reports are made on a copy.
class cPlayers
{
public:
    // Rebuilds every entrant's score, games, grading points, tie-break and
    // colour history from the open tournament's pairing rows of rounds up
    // to lastRound, then saves every entrant as one unit; when saving fails
    // the entrants keep the figures they had. The rows count round by round
    // whatever their place in the list, so the progressive tie-break is the
    // same after a board command as after a fresh load. The tie-break is
    // the print dialog's choice; without the dialog (nullopt) it stays 0.
    // A row's players are reached by player id, so a row holding another
    // object for an entrant still counts for the collection's entrant; a
    // side whose entrant has left the collection is passed over. Nothing
    // happens without entrants.
    void RecalcAll(int lastRound, std::optional<TieBreakMethod> tieBreak = std::nullopt);
    // Each entrant's score over the pairing rows of rounds up to lastRound,
    // as RecalcAll works it out, by player id: nothing is changed or saved,
    // so a report can show the scores of an earlier round while the stored
    // figures keep following every entered result.
    QHash<QString, QString> ScoresTo(int lastRound) const;

    // True when some entrant's pin is the trimmed text.
    bool ValidPin(const QString &pin) const;
    // The pin allocations: every entrant, withdrawn ones too, gets a pin
    // from 1 to Count (or none, for PinsClear), saved as one unit.
    void PinsClear();
    void PinsByGrade();
    void PinsByName();
    void PinsByOrder();
    void PinsByRandom();
    // One line ("\r\n" ended) per missing, shared or skipped pin; the empty
    // text when the pins are sound.
    QString PinsValidate();

    // The open tournament's next free player id: its highest stored id plus
    // one, "1" when it has none.
    QString NextPlayerId();
    // The open tournament's highest stored pin plus one, "1" when none.
    QString NextPin();
    // Every entrant linked to a master-list person takes that person's
    // grades again and is saved.
    void LoadGradesFromMaster();
    std::shared_ptr<cPlayer> AddFromMaster(const QString &tournId, const cMaster &master);
    // Enters a master-list person into the tournament the way every window
    // must: a person without a stored row, or one already entered, is
    // refused (nullptr); otherwise AddFromMaster's new entrant.
    std::shared_ptr<cPlayer> EnterFromMaster(const QString &tournId, const cMaster &master);
    // False when an entrant already comes from that master-list person.
    bool ValidAddPlayer(const QString &masterId) const;
    // Every entrant of the open tournament, into an empty collection; a
    // read that fails adds none.
    void LoadAllPlayers();
    // Loads one entrant and adds it under the player id as given (an id
    // without a row adds an empty entrant).
    std::shared_ptr<cPlayer> Load(const QString &tournId, const QString &playerId);

    // By key: the empty text and "0" give no entrant (pairing rows name a
    // missing player by id 0); another key not held is an error.
    std::shared_ptr<cPlayer> item(const QString &key) const;
    // By key, or null when the key is not held.
    std::shared_ptr<cPlayer> Find(const QString &key) const { return m_players.Find(key); }
    // By position from 1, in collection order.
    std::shared_ptr<cPlayer> item(int position) const;
    int Count() const { return m_players.Count(); }
    // Deletes the entrant with its pairing rows, takes it out, and the open
    // tournament's pairing rows in memory drop the rows it played in; the
    // other entrants' figures are worked out again without those games and
    // saved in the same unit, so that the stored scores always follow the
    // stored results. When anything fails, the tables and memory stay as
    // they were.
    void Remove(const QString &key);
    void Remove(int position);
    // Deletes every entrant of the open tournament with their pairing rows
    // as one unit, then empties the collection and the pairing rows in
    // memory; when the deletion fails every entrant stays.
    void RemoveAll();
    // How many stored pairing rows of the open tournament the entrant plays
    // in: what Remove deletes with it, the opponents' games included.
    int StoredPairingsOf(const QString &playerId) const;

    auto begin() const { return m_players.begin(); }
    auto end() const { return m_players.end(); }

    // What memory holds of the tournament, taken when made: the entrants,
    // their figures and, when they are the open tournament's, its list of
    // pairing rows. Put back when destroyed unless Keep() was called: a
    // save that fails must not leave memory showing what the file doesn't
    // hold.
    class Kept
    {
    public:
        explicit Kept(cPlayers &players);
        ~Kept();
        Kept(const Kept &) = delete;
        Kept &operator=(const Kept &) = delete;
        void Keep() { m_keep = true; }

    private:
        struct Figures {
            std::shared_ptr<cPlayer> player;
            QString score, tieBreak, games, gPoints;
            qint16 colourPreference;
            float colourSeeker;
        };
        cPlayers &m_players;
        KeyedCollection<cPlayer> m_collection;
        mPlayerArray::PlayerArray m_playerArray;
        mPlayerArray::IdIndex m_idIndex;
        std::vector<Figures> m_figures;
        std::shared_ptr<cResults> m_results;
        std::vector<std::shared_ptr<cResult>> m_rows;
        bool m_keep = false;
    };

private:
    void Add(std::shared_ptr<cPlayer> player, const QString &key);
    // The entrant has been cleared by its deletion: its id comes apart.
    void DropPairingsOf(const cPlayer &entrant, const QString &playerId);
    // Remove of the held entrant; takeOut takes it out of the collection.
    void RemoveHeld(const std::shared_ptr<cPlayer> &player, const std::function<void()> &takeOut);
    // The open tournament, when this is its collection of entrants.
    std::shared_ptr<cTournament> OwningOpenTournament() const;
    // Pins 1 to Count in the order of the sort mode.
    void PinsBySort(int mode);
    // Gives the entrant in each slot (from 1) the pin pinOf(slot) and saves
    // them as one unit; when saving fails they take back the pins they had,
    // so that the collection shows what the table holds.
    static void AllocatePins(const mPlayerArray::PlayerArray &players, const std::function<QString(int slot)> &pinOf);
    // Saves the entrants as one unit: all are stored or none.
    static void SavePlayers(const mPlayerArray::PlayerArray &players,
                            const std::function<void(int slot)> &beforeEach = {});

    KeyedCollection<cPlayer> m_players;
    mPlayerArray::PlayerArray m_playerArray;
    mPlayerArray::IdIndex m_idIndex;
};
