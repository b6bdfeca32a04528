#pragma once

#include "platform/SqlConnection.h"

#include <QString>

#include <memory>
#include <optional>

class cPlayer;
class cPlayers;
class cResults;

// One tournament: a row of Garvick (key TId) with its entrants, all its
// pairing rows and the entrant selected in the windows. Fields are text;
// setters trim. Loading reads the row only: the caller loads the players
// and the pairing rows afterwards.
class cTournament
{
public:
    cTournament();
    ~cTournament();
    cTournament(const cTournament &) = delete;
    cTournament &operator=(const cTournament &) = delete;

    // Made on first use, also after a caller has set them to none.
    std::shared_ptr<cResults> Results();
    void SetResults(std::shared_ptr<cResults> results) { m_results = std::move(results); }
    std::shared_ptr<cPlayer> SelPlayer() const { return m_selPlayer; }
    void SetSelPlayer(std::shared_ptr<cPlayer> player) { m_selPlayer = std::move(player); }
    std::shared_ptr<cPlayers> Players();
    void SetPlayers(std::shared_ptr<cPlayers> players) { m_players = std::move(players); }

    // "True" or "False".
    QString Locked() const { return m_locked; }
    void SetLocked(const QString &v) { m_locked = v.trimmed(); }
    // The six heading lines, 1 to 6.
    QString TText(int n) const { return m_tText[n - 1]; }
    void SetTText(int n, const QString &v) { m_tText[n - 1] = v.trimmed(); }
    QString TText1() const { return m_tText[0]; }
    QString TText2() const { return m_tText[1]; }
    QString TText3() const { return m_tText[2]; }
    QString TText4() const { return m_tText[3]; }
    QString TText5() const { return m_tText[4]; }
    QString TText6() const { return m_tText[5]; }
    void SetTText1(const QString &v) { SetTText(1, v); }
    void SetTText2(const QString &v) { SetTText(2, v); }
    void SetTText3(const QString &v) { SetTText(3, v); }
    void SetTText4(const QString &v) { SetTText(4, v); }
    void SetTText5(const QString &v) { SetTText(5, v); }
    void SetTText6(const QString &v) { SetTText(6, v); }
    QString DefGrade() const { return m_defGrade; }
    void SetDefGrade(const QString &v) { m_defGrade = v.trimmed(); }
    QString CurrRound() const { return m_currRound; }
    void SetCurrRound(const QString &v) { m_currRound = v.trimmed(); }
    QString Rounds() const { return m_rounds; }
    void SetRounds(const QString &v) { m_rounds = v.trimmed(); }
    QString TType() const { return m_tType; }
    void SetTType(const QString &v) { m_tType = v.trimmed(); }
    // The type as the details panel shows it ("BCF Standard"…); an unlisted
    // code shows as itself. Setting a text that is none of the literals
    // stores that text as the code.
    QString TTypeLiteral() const;
    void SetTTypeLiteral(const QString &literal);
    // "dd/mm/yyyy", empty when none.
    QString TEnd() const { return m_tEnd; }
    void SetTEnd(const QString &v) { m_tEnd = v.trimmed(); }
    QString TDate() const { return m_tDate; }
    void SetTDate(const QString &v) { m_tDate = v.trimmed(); }
    QString Tourn() const { return m_tourn; }
    void SetTourn(const QString &v) { m_tourn = v.trimmed(); }
    // "Title: Tourn", or whichever of the two is set.
    QString DisplayName() const;
    QString Title() const { return m_title; }
    void SetTitle(const QString &v) { m_title = v.trimmed(); }
    QString TournId() const { return m_tournId; }
    void SetTournId(const QString &v) { m_tournId = v.trimmed(); }

    // Empties every stored field ("False" for Locked); the collections and
    // the selected entrant stay.
    void Clear();
    void Load(const QString &key);
    // Stores the fields under a new key, as round 1, unlocked; an empty
    // number of rounds becomes "5".
    void Create();
    void Update();
    // Removes the pairing rows, the entrants and the row, in one
    // transaction, then clears the record.
    void Delete();
    // Asks the user whether the tournament should go.
    bool DeleteRequired();
    // Checks the round's pairings and results as they stand in memory
    // (boards, byes, entrants left out, paired twice or withdrawn, games
    // without a result) and shows the report in the notes window.
    void ValidatePairings(int round);

    // What an effective grade needs of a tournament's stored row. A Null
    // type is kept apart from the empty one: only the empty type reads as
    // "B".
    struct GradeBasis {
        bool typeNull = false;
        QString type;
        QString defGrade;   // whole number as text, "0" for Null
    };
    // The stored row's basis for the tournament with that key, or nothing
    // when it has no row. Grades are read many times while sorting and
    // scoring, so the open tournament keeps its row's basis from its last
    // load or save instead of reading the row again.
    static std::optional<GradeBasis> GradeBasisOf(const QString &tournId);

private:
    FieldValues SaveFields() const;
    void KeepBasis(std::optional<GradeBasis> basis);
    GradeBasis BasisOfFields() const;

    QString m_tournId;
    QString m_title;
    QString m_tourn;
    QString m_tDate;
    QString m_tEnd;
    QString m_tType;
    QString m_rounds;
    QString m_currRound;
    QString m_defGrade;
    QString m_tText[6];
    QString m_locked;

    std::shared_ptr<cPlayer> m_selPlayer;
    std::shared_ptr<cPlayers> m_players;
    std::shared_ptr<cResults> m_results;

    // The stored row's basis as last loaded or saved, and its key.
    std::optional<GradeBasis> m_basis;
    QString m_basisKey;
};

// The settings object's open tournament; fails when none is open.
cTournament &OpenTournament();
