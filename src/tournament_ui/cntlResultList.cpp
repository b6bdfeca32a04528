/*
 * Fills an editable grid with one round's pairing rows and turns each accepted cell edit at once
 * into a change on the matching cResult in memory. DisplayList writes seven columns; the hidden
 * column 0 holds each row's 1-based position among all the tournament's pairing rows, which RowOf
 * turns back into the cResult. Accepts checks a cell's text before Commit writes it to the row.
 * BoxKey sets a result as soon as a result letter is typed, and EditColumnFor and TabCell steer
 * the edit box. CommitPin looks the pin up in the stored Player table rather than among the
 * entrants in memory.
 */
#include "tournament_ui/cntlResultList.h"

#include "common/BusyCursor.h"
#include "data/Globals.h"
#include "data/cDatabase.h"
#include "platform/Basic.h"
#include "records/cPlayer.h"
#include "records/cPlayers.h"
#include "records/cResult.h"
#include "records/cResults.h"
#include "records/cTournament.h"

#include <QKeyEvent>
#include <QLineEdit>

#include <cmath>

namespace {

// Indices follow the column order given to SetupColumns in the constructor; Key is the hidden
// zero-width position column.
enum Column { Key, Board, WhitePin, WhiteName, Result, BlackPin, BlackName };

// Tab runs along these cells of a line, then on to the next line's first.
constexpr int TabCycle[] = {Board, WhitePin, Result, BlackPin};

// Pads on the left to three characters, so "7" shows as "  7"; longer text is kept whole, not cut.
QString RightAligned3(const QString &text)
{
    return text.trimmed().rightJustified(3, QLatin1Char(' '));
}

// Boards are stored in a 16-bit column; a fraction or a larger number
// would be changed or refused by the table later, so the cell takes none.
bool IsSmallWhole(const QString &text)
{
    // Rejects anything that is not numeric before CDbl is applied to it.
    if (!Basic::IsNumeric(text))
        return false;
    const double v = Basic::CDbl(text.trimmed());
    // "12.5" fails the floor test and "40000" fails the range; "-3" passes, since only the 16-bit
    // range is checked.
    return v == std::floor(v) && v >= -32768 && v <= 32767;
}

// Results sort white wins, draws, black wins, double defaults.
int ResultRank(const QString &display)
{
    // A higher rank sorts first in ascending order (see CompareCells); any other text, such as a
    // code with no display form, ranks last at -100.
    const QString t = display.trimmed();
    if (t == QLatin1String("1 - 0"))
        return 10;
    if (t == QStringLiteral("\u00BD - \u00BD"))
        return 5;
    if (t == QLatin1String("0 - 1"))
        return -10;
    if (t == QLatin1String("0 - 0"))
        return -20;
    return -100;
}

}

cntlResultList::cntlResultList(QWidget *parent)
    : cntlEditGrid(parent)
{
    setObjectName(QStringLiteral("cntlResultList"));
    const Qt::Alignment centred = Qt::AlignCenter;
    // A name column holds a long surname and forename whole at this font.
    const int nameWidth = qMax(2200, (fontMetrics().horizontalAdvance(QString(28, QLatin1Char('n'))) + 8) * 15);
    InitSort(Board, 7);
    SetupColumns({{QString(), 0},
                  {QStringLiteral("Board"), 600, centred},
                  {QStringLiteral("White"), 600, centred},
                  {QStringLiteral("Name"), nameWidth},
                  {QStringLiteral("Result"), 800, centred},
                  {QStringLiteral("Black"), 600, centred},
                  {QStringLiteral("Black"), nameWidth}});
}

void cntlResultList::DisplayList(int round)
{
    BusyCursor busy;
    m_round = round;
    const cResults &rows = *OpenTournament().Results();
    const int count = rows.CountForRound(round);
    // One vector per column, seven in all, in Column order; each pairing row adds exactly one
    // entry to every vector so the lines stay aligned.
    QVector<QVector<QString>> columns(7);
    for (auto &c : columns)
        c.reserve(count);
    QVector<QPoint> struck;
    // Counts every pairing row of every round, so a row's key is its position in the whole list,
    // not within the round.
    int position = 0;
    for (const auto &row : rows) {
        ++position;
        if (Basic::Val(row->Round()) != round)
            continue;
        // The grid line this row will occupy, taken before anything is appended, so strike marks
        // point at the right line.
        const int line = int(columns[Key].size());
        columns[Key] << QString::number(position);
        columns[Board] << (row->Board().isEmpty() ? QString() : RightAligned3(row->Board()));
        const auto side = [&](const std::shared_ptr<cPlayer> &p, int pinColumn) {
            // A side with no player leaves both its pin and name cells blank.
            if (!p) {
                columns[pinColumn] << QString();
                columns[pinColumn + 1] << QString();
                return;
            }
            columns[pinColumn] << (p->Pin().isEmpty() ? QString() : RightAligned3(p->Pin()));
            columns[pinColumn + 1] << p->DisplayName(false);
            // Only the name cell of a withdrawn player is struck, not the pin.
            if (p->Withdrawn())
                struck << QPoint(line, pinColumn + 1);
        };
        side(row->White(), WhitePin);
        columns[Result] << row->DisplayResult();
        side(row->Black(), BlackPin);
    }
    Fill(std::move(columns), struck);
}

std::shared_ptr<cResult> cntlResultList::RowOf(int line) const
{
    // Val of the key text gives back the position written by DisplayList, which item() uses to
    // find the row.
    return OpenTournament().Results()->item(int(Basic::Val(Cell(line, Key))));
}

int cntlResultList::CompareCells(int column, const QString &a, const QString &b, bool ascending) const
{
    // A blank on either side is left to the base grid's ordering.
    if (a.trimmed().isEmpty() || b.trimmed().isEmpty())
        return cntlEditGrid::CompareCells(column, a, b, ascending);
    if (column == Board) {
        if (a == b)
            return 0;
        // Boards compare by number, so a board "100" comes after "  9" even where plain text order
        // would differ.
        const bool less = Basic::Val(a) < Basic::Val(b);
        return less == ascending ? -1 : 1;
    }
    if (column == Result) {
        const int ra = ResultRank(a), rb = ResultRank(b);
        if (ra == rb)
            return 0;
        // With ascending order, "1 - 0" (rank 10) comes before "½ - ½" (rank 5).
        return (ra > rb) == ascending ? -1 : 1;
    }
    return cntlEditGrid::CompareCells(column, a, b, ascending);
}

int cntlResultList::EditColumnFor(int column) const
{
    // A name cell edits the pin to its left, and the key column edits Board; every column
    // therefore maps onto a member of TabCycle.
    if (column == WhiteName)
        return WhitePin;
    if (column == BlackName)
        return BlackPin;
    if (column == Key)
        return Board;
    return column;
}

bool cntlResultList::TabCell(int &line, int &column, bool forwards) const
{
    // EditColumnFor always yields one of the four TabCycle columns, so place is 0 to 3.
    const int *at = std::find(std::begin(TabCycle), std::end(TabCycle), EditColumnFor(column));
    const int place = int(at - std::begin(TabCycle));
    if (forwards) {
        if (place < 3) {
            column = TabCycle[place + 1];
        } else if (line < Rows() - 1) {
            ++line;
            column = TabCycle[0];
        } else {
            return false;
        }
    } else {
        if (place > 0) {
            column = TabCycle[place - 1];
        } else if (line > 0) {
            --line;
            column = TabCycle[3];
        } else {
            return false;
        }
    }
    return true;
}

QString cntlResultList::EditText(int line, int column) const
{
    const QString text = Cell(line, column);
    // An empty board cell opens with the next free board number for the round shown, as reported
    // by NextBoard.
    if (column == Board && text.trimmed().isEmpty())
        return QString::number(OpenTournament().Results()->NextBoard(m_round));
    return text;
}

bool cntlResultList::BoxKey(QKeyEvent *key)
{
    // Only a single character typed in the Result column without Ctrl, Alt or Meta is handled
    // here; anything else goes to the box as usual.
    if (EditCol() != Result || key->text().size() != 1
        || (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)))
        return false;
    const QString code = key->text().toUpper();
    // Lower-case letters pass through toUpper; a space also counts, and becomes the row's result
    // code.
    if (!QStringLiteral("WBDZN ").contains(code))
        return false;
    // The row changes at once, and returning true keeps the key from reaching the box as text.
    const auto row = RowOf(EditRow());
    row->SetResult(code);
    InputBox()->setText(row->DisplayResult());
    // Delete then clears the whole result, as on a freshly loaded cell.
    InputBox()->selectAll();
    SetCell(EditRow(), Result, row->DisplayResult());
    return true;
}

bool cntlResultList::Accepts(int, int column, const QString &text, QString &why) const
{
    // A blank cell is accepted in every column; Commit then clears the matching value.
    if (text.trimmed().isEmpty())
        return true;
    switch (column) {
    case Board:
        if (IsSmallWhole(text))
            return true;
        why = QStringLiteral("A board number is a whole number, at most 32767.");
        return false;
    case WhitePin:
    case BlackPin:
        if (!cPlayer::PinFromText(text)) {
            why = QStringLiteral("A pin is a whole number from 1 to 32767.");
            return false;
        }
        // Compared as typed: "07" is not the pin "7".
        if (OpenTournament().Players()->ValidPin(text))
            return true;
        why = QStringLiteral("No player of this tournament has the pin ") + text.trimmed() + QLatin1Char('.');
        return false;
    case Result: {
        // A result is checked by parsing it into a throwaway row: it is accepted only when that
        // row gives back a non-empty display.
        cResult scratch;
        scratch.SetDisplayResult(text);
        if (!scratch.DisplayResult().isEmpty())
            return true;
        why = QStringLiteral("Type a result with W, D, B, Z or N; Delete removes it.");
        return false;
    }
    default:
        return true;
    }
}

void cntlResultList::Commit(int line, int column, const QString &text)
{
    const auto row = RowOf(line);
    switch (column) {
    case Board:
        if (text.trimmed().isEmpty()) {
            row->SetBoard(QString());
            SetCell(line, Board, QString());
        } else {
            // The stored board is normalised through CDbl and CInt, so "12.0" is kept as "12".
            const QString board = QString::number(Basic::CInt(Basic::CDbl(text.trimmed())));
            row->SetBoard(board);
            SetCell(line, Board, RightAligned3(board));
        }
        break;
    case WhitePin:
    case BlackPin:
        CommitPin(line, column, text);
        break;
    case Result:
        // The screen shows what the row holds: a typed display ("0 - 1")
        // is taken back to its code; blanks keep the code there is.
        if (text.isEmpty())
            row->SetResult(QString());
        else if (!text.trimmed().isEmpty())
            row->SetDisplayResult(text);
        SetCell(line, Result, row->DisplayResult());
        break;
    default:
        break;
    }
}

void cntlResultList::CommitPin(int line, int column, const QString &text)
{
    const auto row = RowOf(line);
    // Sets both cells of the side, its strike mark and the row's player in one step, so grid and
    // row cannot drift apart.
    const auto setSide = [&](std::shared_ptr<cPlayer> p) {
        const bool white = column == WhitePin;
        SetCell(line, column, p ? RightAligned3(text) : QString());
        SetCell(line, column + 1, p ? p->DisplayName(false) : QString());
        SetStruck(line, column + 1, p && p->Withdrawn());
        if (white)
            row->SetWhite(std::move(p));
        else
            row->SetBlack(std::move(p));
    };
    if (text.trimmed().isEmpty()) {
        setSide(nullptr);
        return;
    }
    const cTournament &open = OpenTournament();
    // The pin is matched as a number here, so " 07" finds pin 7, although Accepts compared the
    // typed text.
    const QVariant playerId =
        gDatabase->Db().scalar(QStringLiteral("SELECT PId FROM Player WHERE TId = ? AND Pin = ? LIMIT 1"),
                               {open.TournId(), Basic::CInt(Basic::CDbl(text.trimmed()))});
    // With no stored player for the pin, the side is cleared before the refusal, so the row holds
    // no stale player.
    if (!playerId.isValid() || playerId.isNull()) {
        // The entrants in memory and the stored ones differ.
        setSide(nullptr);
        Refuse(QStringLiteral("The player with the pin ") + text.trimmed()
               + QStringLiteral(" is not stored in this tournament."));
        return;
    }
    // A fresh player is loaded from the store by id, not the object held in
    // OpenTournament().Players().
    auto player = std::make_shared<cPlayer>();
    player->Load(open.TournId(), Basic::ValueText(playerId), QString());
    setSide(std::move(player));
}
