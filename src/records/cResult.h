#pragma once

#include <QString>

#include <memory>

class cPlayer;

// One pairing row of one round: both players make a game, one a bye, none a
// blank row the organiser types a pairing into. The row refers to entrants
// of the open tournament and owns none of them; its collection stores it.
//
// Result codes: "W" white won, "D" draw, "B" black won, "Z" both lost, "N"
// no result, empty while not entered.
class cResult
{
public:
    QString Result() const { return m_result; }
    void SetResult(const QString &v) { m_result = v.trimmed(); }
    // "1 - 0", "½ - ½", "0 - 1", "0 - 0", five blanks for "N" (and "C"),
    // empty otherwise. Setting takes a display back to its code; a text that
    // is no display is "not entered", the empty text "N".
    QString DisplayResult() const;
    void SetDisplayResult(const QString &display);
    // Cross-table marks: "+", "-", "=" or one blank.
    QString DisplayWhiteResult() const;
    QString DisplayBlackResult() const;
    // The game's grading points for each side: the opponent's grade held
    // within 40 points of the player's own, plus 50 for a win, minus 50 for
    // a loss. Only asked of games.
    int WhiteGradePoints() const;
    int BlackGradePoints() const;
    std::shared_ptr<cPlayer> Black() const { return m_black; }
    void SetBlack(std::shared_ptr<cPlayer> p) { m_black = std::move(p); }
    std::shared_ptr<cPlayer> White() const { return m_white; }
    void SetWhite(std::shared_ptr<cPlayer> p) { m_white = std::move(p); }
    // Empty while no board is allocated.
    QString Board() const { return m_board; }
    void SetBoard(const QString &v) { m_board = v.trimmed(); }
    QString Round() const { return m_round; }
    void SetRound(const QString &v) { m_round = v.trimmed(); }

    // All five at once, the texts as given.
    void Load(const QString &round, const QString &board, std::shared_ptr<cPlayer> white,
              std::shared_ptr<cPlayer> black, const QString &result);

    // 1, 0.5 or 0 by the code; an unknown code scores nothing.
    float WhiteScore() const;
    float BlackScore() const;

private:
    static int GradePoints(const cPlayer &own, const cPlayer &opponent, int bonus);

    QString m_round;
    QString m_board;
    std::shared_ptr<cPlayer> m_white;
    std::shared_ptr<cPlayer> m_black;
    QString m_result;
};
