#pragma once

#include "platform/SqlConnection.h"
#include "records/cTournament.h"

#include <QString>

#include <optional>
#include <utility>

class cMaster;

// One entrant of one tournament: a row of Player (key TId and PId),
// usually made from a master-list person whose key it keeps in MasterId.
// Fields are text, numbers and dates included; setters trim. Score,
// TieBreak, Games and GPoints are figures the score recalculation rebuilds;
// the two colour figures live in memory only.
class cPlayer
{
public:
    qint16 ColourPreference() const { return m_colourPreference; }
    void SetColourPreference(qint16 v) { m_colourPreference = v; }
    float ColourSeeker() const { return m_colourSeeker; }
    void SetColourSeeker(float v) { m_colourSeeker = v; }

    QString MasterId() const { return m_masterId; }
    void SetMasterId(const QString &v) { m_masterId = v.trimmed(); }
    bool Withdrawn() const { return m_withdrawn; }
    void SetWithdrawn(bool v) { m_withdrawn = v; }
    QString GMTitle() const { return m_gmTitle; }
    void SetGMTitle(const QString &v) { m_gmTitle = v.trimmed(); }
    QString School() const { return m_school; }
    void SetSchool(const QString &v) { m_school = v.trimmed(); }
    QString ClubCode() const { return m_clubCode; }
    void SetClubCode(const QString &v) { m_clubCode = v.trimmed(); }
    QString ClubName() const { return m_clubName; }
    void SetClubName(const QString &v) { m_clubName = v.trimmed(); }
    QString Club() const { return m_club; }
    void SetClub(const QString &v) { m_club = v.trimmed(); }
    QString FIDE() const { return m_fide; }
    void SetFIDE(const QString &v) { m_fide = v.trimmed(); }
    QString RapidPlay() const { return m_rapidPlay; }
    void SetRapidPlay(const QString &v) { m_rapidPlay = v.trimmed(); }
    QString RapidPlayLett() const { return m_rapidPlayLett; }
    void SetRapidPlayLett(const QString &v) { m_rapidPlayLett = v.trimmed(); }
    QString LongPlay() const { return m_longPlay; }
    void SetLongPlay(const QString &v) { m_longPlay = v.trimmed(); }
    QString LongPlayLett() const { return m_longPlayLett; }
    void SetLongPlayLett(const QString &v) { m_longPlayLett = v.trimmed(); }
    QString Surname() const { return m_surname; }
    void SetSurname(const QString &v) { m_surname = v.trimmed(); }
    QString Place() const { return m_place; }
    void SetPlace(const QString &v) { m_place = v.trimmed(); }
    QString GPoints() const { return m_gPoints; }
    void SetGPoints(const QString &v) { m_gPoints = v.trimmed(); }
    // Grading points per game, rounded; empty without games.
    QString PerformanceGrade() const;
    QString Games() const { return m_games; }
    void SetGames(const QString &v) { m_games = v.trimmed(); }
    QString TieBreak() const { return m_tieBreak; }
    void SetTieBreak(const QString &v) { m_tieBreak = v.trimmed(); }
    // TieBreak with quarter glyphs, right-aligned in 4 characters.
    QString DisplayTieBreak() const;
    QString Score() const { return m_score; }
    void SetScore(const QString &v) { m_score = v.trimmed(); }
    // Score with quarter glyphs, right-aligned in 3 characters.
    QString DisplayScore() const;
    // A score text as DisplayScore shows it.
    static QString DisplayScoreOf(const QString &score);
    // Grade and letter, right-aligned in 4 characters.
    QString DisplayGrade() const;
    // The grade for the tournament's type; empty for a type without one
    // ("M") and when the tournament has no row.
    QString Grade() const;
    QString GradeLett() const;

    // For reading thousands of entrants at once, as the player sorts do:
    // nothing here copies a text, since each copy takes a locked count that
    // keeps the processor from reading the next entrants' fields meanwhile.
    bool InTournament(const QString &tournId) const { return m_tournId == tournId; }
    // The grade as Basic::Val reads it and the letter's character code (-1
    // for none), given the basis of the player's tournament.
    std::pair<double, int> GradeKey(const std::optional<cTournament::GradeBasis> &basis) const;
    double ScoreValue() const;
    QStringView GMTitleView() const { return m_gmTitle; }
    // DisplayName(false), appended.
    void AppendName(QString &to) const;
    // Asks for what the above read to be fetched from memory ahead of
    // reading it: first the record's own fields, then (once those are in)
    // the texts they hold. A sort reads thousands of records strewn over
    // memory, and would otherwise wait for each in turn.
    void FetchSortFields() const;
    void FetchSortTexts() const;
    // "dd/mm/yyyy".
    QString DOB() const { return m_dob; }
    void SetDOB(const QString &v) { m_dob = v.trimmed(); }
    // The age to show: above the settings' MaxDisplayAge it is that limit
    // followed by "+".
    QString Age() const;
    void SetAge(const QString &v) { m_age = v.trimmed(); }
    // The age as held.
    QString StoredAge() const { return m_age; }
    // "(U12)" for an entrant aged 11 within the display limit, else empty.
    QString AgeGroup() const;
    QString BCFCode() const { return m_bcfCode; }
    void SetBCFCode(const QString &v) { m_bcfCode = v.trimmed(); }
    QString Forename() const { return m_forename; }
    void SetForename(const QString &v) { m_forename = v.trimmed(); }
    QString FullName() const;
    // "Surname, Forename" (surname upper-cased when asked), or whichever of
    // the two is set.
    QString DisplayName(bool upper) const;
    QString Pin() const { return m_pin; }
    void SetPin(const QString &v) { m_pin = v.trimmed(); }
    // A pin as the user typed it: the empty text (no pin) or a whole number
    // from 1 to 32767, the stored column's range, given back in its plain
    // form (" 07" gives "7", so that pin look-ups by text find it); nothing
    // for any other text ("2.5", "0", "40000", "12a").
    static std::optional<QString> PinFromText(const QString &typed);
    QString PlayerId() const { return m_playerId; }
    void SetPlayerId(const QString &v) { m_playerId = v.trimmed(); }
    QString TournId() const { return m_tournId; }
    void SetTournId(const QString &v) { m_tournId = v.trimmed(); }

    // Empties every stored field; the colour figures stay.
    void Clear();
    // Reads the entrant of the tournament by master id when one is given,
    // else by player id. Without a tournament id nothing is read.
    void Load(const QString &tournId, const QString &playerId, const QString &masterId);
    // Stores the entrant in the open tournament under its next player id.
    void Create();
    void Update();
    // Saving many entrants as one unit: the statement is prepared once and
    // each entrant runs it. Fails like Update when the entrant has no row.
    static Statement PrepareUpdate();
    void Update(Statement &update);
    // Takes the master-list person's grades and rating, then saves.
    void UpdateGradesFromMaster(const cMaster &master);
    // Removes the row and every pairing row the entrant plays in, as one
    // unit, then clears the record.
    void Delete();
    // The same removal from the tables, the record left as it is: for a
    // caller that saves more in the same unit and may have to undo it.
    void DeleteStored();
    bool ValidDelete() const { return true; }
    // A new entrant of the tournament from a master-list person.
    void CreateFromMaster(const QString &tournId, const cMaster &master);

    // The columns Load reads, and filling the record from a row of a query
    // on them (the collection loads a whole tournament in one query).
    static QString SelectColumns();
    void LoadRow(const RecordSet &row);

private:
    struct GradeChoice {
        enum Source { None, LongPlay, RapidPlay, Fide, Default } source = None;
        bool international = false;   // national grades converted, no letter
        const QString *defGrade = nullptr;   // in the basis chosen by
    };
    GradeChoice ChooseGrade(const std::optional<cTournament::GradeBasis> &basis) const;
    QString GradeOf(const GradeChoice &choice) const;
    QString LetterOf(const GradeChoice &choice) const;
    int LetterCodeOf(const GradeChoice &choice) const;
    FieldValues SaveFields() const;

    QString m_masterId;
    QString m_tournId;
    QString m_playerId;
    QString m_pin;
    QString m_forename;
    QString m_surname;
    QString m_bcfCode;
    QString m_longPlay;
    QString m_longPlayLett;
    QString m_rapidPlay;
    QString m_rapidPlayLett;
    QString m_fide;
    QString m_dob;
    QString m_age;
    QString m_club;
    QString m_clubCode;
    QString m_clubName;
    QString m_school;
    QString m_gmTitle;
    QString m_score;
    QString m_tieBreak;
    QString m_games;
    QString m_gPoints;
    QString m_place;
    bool m_withdrawn = false;
    qint16 m_colourPreference = 0;
    float m_colourSeeker = 0.0f;
};
