/*
 * Turns a pairing row's result code into a display text, cross-table marks, game scores and
 * grading points, and loads a row's fields in one call. Each query matches m_result against the
 * fixed codes, so an unknown code gets a blank mark, empty display or zero score. Grading points
 * take both players' grades through GradeForGame and hold the opponent's grade within 40 of the
 * player's own.
 */
#include "records/cResult.h"

#include "common/mCommon.h"
#include "platform/Basic.h"
#include "records/cPlayer.h"
#include "records/cTournament.h"

namespace {

// The display for "N" and "C".
const QString Blanks5 = QStringLiteral("     ");

// The grade a game counts for a player: the effective grade, or the open
// tournament's default when there is none (an ungraded player, or a type
// without grades).
int GradeForGame(const cPlayer &player)
{
    const QString grade = player.Grade();
    // A grade text that reads as 0 falls back to the tournament's default grade.
    if (Basic::Val(grade) != 0)
        return Basic::CInt(grade);
    return Basic::CInt(Basic::Val(OpenTournament().DefGrade()));
}

}

QString cResult::DisplayResult() const
{
    // Upper-cased so lower-case codes still display. The marks and scores below match the codes
    // exactly.
    const QString code = m_result.toUpper();
    if (code == QLatin1String("W"))
        return QStringLiteral("1 - 0");
    if (code == QLatin1String("D"))
        return QStringLiteral("\u00BD - \u00BD");
    if (code == QLatin1String("B"))
        return QStringLiteral("0 - 1");
    if (code == QLatin1String("Z"))
        return QStringLiteral("0 - 0");
    if (code == QLatin1String("N") || code == QLatin1String("C"))
        return Blanks5;
    return {};
}

void cResult::SetDisplayResult(const QString &display)
{
    // Trimmed, so the five-blank display reads back as empty and becomes "N"; a "C" row shown and
    // set again therefore turns into "N".
    const QString t = display.trimmed();
    if (t == QLatin1String("1 - 0"))
        m_result = QStringLiteral("W");
    else if (t == QStringLiteral("\u00BD - \u00BD"))
        m_result = QStringLiteral("D");
    else if (t == QLatin1String("0 - 1"))
        m_result = QStringLiteral("B");
    else if (t.isEmpty())
        m_result = QStringLiteral("N");
    else if (t == QLatin1String("0 - 0"))
        m_result = QStringLiteral("Z");
    else
        m_result.clear();
}

QString cResult::DisplayWhiteResult() const
{
    if (m_result == QLatin1String("W"))
        return QStringLiteral("+");
    if (m_result == QLatin1String("B"))
        return QStringLiteral("-");
    if (m_result == QLatin1String("D"))
        return QStringLiteral("=");
    return QStringLiteral(" ");
}

QString cResult::DisplayBlackResult() const
{
    if (m_result == QLatin1String("B"))
        return QStringLiteral("+");
    if (m_result == QLatin1String("W"))
        return QStringLiteral("-");
    if (m_result == QLatin1String("D"))
        return QStringLiteral("=");
    return QStringLiteral(" ");
}

int cResult::GradePoints(const cPlayer &own, const cPlayer &opponent, int bonus)
{
    const int ownGrade = GradeForGame(own);
    const int opponentGrade = GradeForGame(opponent);
    // Own 150 against 200 gives 190; against 100 gives 110; against 170 stays 170. A win then adds
    // 50: 190 + 50 = 240.
    const int limited = mCommon::MinOf(mCommon::MaxOf(opponentGrade, ownGrade - 40), ownGrade + 40);
    return Basic::CInt(static_cast<double>(limited + bonus));
}

int cResult::WhiteGradePoints() const
{
    // Both players losing gives no grading points to either side.
    if (m_result == QLatin1String("Z"))
        return 0;
    const int bonus = m_result == QLatin1String("W") ? 50 : m_result == QLatin1String("B") ? -50 : 0;
    // Dereferences both players, so this must only be called for a row with both sides.
    return GradePoints(*m_white, *m_black, bonus);
}

int cResult::BlackGradePoints() const
{
    if (m_result == QLatin1String("Z"))
        return 0;
    const int bonus = m_result == QLatin1String("B") ? 50 : m_result == QLatin1String("W") ? -50 : 0;
    return GradePoints(*m_black, *m_white, bonus);
}

void cResult::Load(const QString &round, const QString &board, std::shared_ptr<cPlayer> white,
                   std::shared_ptr<cPlayer> black, const QString &result)
{
    // Unlike the setters, the texts are kept untrimmed.
    m_round = round;
    m_board = board;
    m_white = std::move(white);
    m_black = std::move(black);
    m_result = result;
}

float cResult::WhiteScore() const
{
    // "D" is the only code besides "W" that scores; "B", "Z", "N", "C" and empty all give 0.
    if (m_result == QLatin1String("W"))
        return 1.0f;
    if (m_result == QLatin1String("D"))
        return 0.5f;
    return 0.0f;
}

float cResult::BlackScore() const
{
    if (m_result == QLatin1String("B"))
        return 1.0f;
    if (m_result == QLatin1String("D"))
        return 0.5f;
    return 0.0f;
}
