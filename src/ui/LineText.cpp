#include "ui/LineText.h"

#include "platform/TextCut.h"

#include <QClipboard>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTextBoundaryFinder>

#include <optional>

namespace {

// The default of a line edit: no limit was set.
constexpr int Unlimited = 32767;

// A unit no one-line text holds (the halves of a character outside the
// basic plane are looked at in pairs before this).
bool refused(QChar c)
{
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || c.isSurrogate() || u == 0x2028 || u == 0x2029
           || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// Drops the units no one-line text holds; the cursor keeps its place.
void dropRefused(QString &text, int &pos)
{
    for (qsizetype i = 0; i < text.size();) {
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            i += 2;
        } else if (refused(text[i])) {
            text.remove(i, 1);
            if (i < pos)
                --pos;
        } else {
            ++i;
        }
    }
}

// The units a change replaces, moved out of any character outside the basic
// plane that they cut: the field's cursor can stand between its two halves
// (Qt's boundary finder gives a place there after a letter of some
// scripts), and a selection can end there. What arrives then goes in after
// that character, and it is kept whole.
LineTextValidator::Before wholeCharacters(const LineTextValidator::Before &before)
{
    LineTextValidator::Before whole = before;
    if (TextCut::InsidePair(before.text, before.start))
        ++whole.start;
    if (before.end > before.start && TextCut::InsidePair(before.text, before.end))
        --whole.end;
    whole.end = qMax(whole.start, whole.end);
    return whole;
}

// Where the text that arrived lies in the new text (units).
struct Arrived {
    qsizetype start;
    qsizetype end;
};

// What arrived, known from where the change began: the new text is the
// text before with the units a change replaces (the selection, or none at
// the cursor) replaced. Nothing when it is not: a text the program put
// there, an undo, a drag moved within the field.
std::optional<Arrived> replacedIn(const LineTextValidator::Before &before, const QString &now)
{
    const QStringView held(before.text);
    const qsizetype after = held.size() - before.end;
    if (now.size() < before.start + after || !now.startsWith(held.left(before.start))
        || !now.endsWith(held.mid(before.end)))
        return std::nullopt;
    return Arrived{before.start, now.size() - after};
}

// A change known from where it began, made again with its edges out of
// the characters it cut (see wholeCharacters); the cursor after what arrived.
void keepCharactersWhole(LineTextValidator::Before &before, QString &input, int &pos, Arrived arrived)
{
    const LineTextValidator::Before whole = wholeCharacters(before);
    if (whole.start == before.start && whole.end == before.end)
        return;
    const QString text = input.mid(arrived.start, arrived.end - arrived.start);
    input = before.text.left(whole.start) + text + before.text.mid(whole.end);
    if (pos >= arrived.start)
        pos = int(whole.start + text.size());
    before = whole;
}

// What arrived, guessed from the text before and after when where the
// change began is not known: what is not in the text held before. Of the
// places a repeated letter could have gone in, the one ending at the
// cursor (where typing and pasting leave it).
Arrived guessedIn(const QString &held, const QString &now, int cursor)
{
    const qsizetype shorter = qMin(held.size(), now.size());
    qsizetype tail = 0;
    while (tail < shorter && tail < now.size() - cursor && held[held.size() - 1 - tail] == now[now.size() - 1 - tail])
        ++tail;
    qsizetype head = 0;
    while (head < shorter - tail && held[head] == now[head])
        ++head;
    // Two characters outside the basic plane may share a half: what arrived
    // starts and ends with whole ones.
    qsizetype end = now.size() - tail;
    if (TextCut::InsidePair(now, head))
        --head;
    if (end > head && TextCut::InsidePair(now, end))
        ++end;
    return {head, end};
}

// Where to cut what arrived so that the text loses at least `excess` code
// points: whole characters go from its end, and of one that began in what
// the field held (a mark typed after a letter) only the part that arrived.
// All of it (its start) when that is not enough.
qsizetype startOfCut(const QString &text, Arrived arrived, qsizetype excess)
{
    // One finder for the whole walk: a paste may be many times the limit.
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype start = arrived.end;
    qsizetype removed = 0;
    while (start > arrived.start && removed < excess) {
        finder.setPosition(start);
        const qsizetype previous = qMax<qsizetype>(TextCut::PreviousBoundary(finder, text), arrived.start);
        removed += LineText::Length(QStringView(text).mid(previous, start - previous));
        start = previous;
    }
    return start;
}

// Whether the change being checked is the last step of the field's undo
// history, which the field takes back itself when the guard refuses it (a
// key, an input method's text, a paste). A new text has no history, and an
// undo or redo leaves steps after it: those are cut instead.
bool takenBackByField(const QLineEdit *field)
{
    return field->isUndoAvailable() && !field->isRedoAvailable();
}

}

LineTextValidator::LineTextValidator(int limit, QLineEdit *field)
    : QValidator(field)
    , m_limit(limit)
    , m_field(field)
{
    Remember();
    connect(field, &QLineEdit::textChanged, this, &LineTextValidator::Remember);
    connect(field, &QLineEdit::cursorPositionChanged, this, &LineTextValidator::CursorMoved);
    connect(field, &QLineEdit::selectionChanged, this, &LineTextValidator::CursorMoved);
    field->installEventFilter(this);
    // An editable list box takes the keys of its line and hands them on
    // past the line's filters.
    if (auto *list = qobject_cast<QComboBox *>(field->parentWidget()); list && list->lineEdit() == field)
        list->installEventFilter(this);
}

// After every change, and every move of the cursor or selection between
// changes, the field's state: where the next change begins.
void LineTextValidator::Remember()
{
    // A change refused whole that the field kept all the same: a redo
    // (after the limit was lowered) is not taken back by the field as a key
    // is. It is taken back here, and stays to be redone.
    if (!m_refused.isNull() && m_field->text() == m_refused) {
        m_refused.clear();
        m_field->undo();
        return;
    }
    m_before.text = m_field->text();
    if (m_field->hasSelectedText()) {
        m_before.start = m_field->selectionStart();
        m_before.end = m_field->selectionEnd();
    } else {
        m_before.start = m_before.end = m_field->cursorPosition();
    }
}

// An input method may move the cursor after putting its text in and before
// the change is checked: a move counts only once the text is the one held.
void LineTextValidator::CursorMoved()
{
    if (m_field->text() == m_before.text)
        Remember();
}

QValidator::State LineTextValidator::validate(QString &input, int &pos) const
{
    m_refused.clear();
    Before before = m_before;
    if (const std::optional<Arrived> known = replacedIn(before, input))
        keepCharactersWhole(before, input, pos, *known);
    dropRefused(input, pos);
    if (m_limit <= 0)
        return Acceptable;
    const auto cut = [&input, &pos](qsizetype from, qsizetype to) {
        input.remove(from, to - from);
        if (pos >= to)
            pos -= int(to - from);
        else if (pos > from)
            pos = int(from);
    };
    if (const qsizetype excess = LineText::Length(input) - m_limit; excess > 0) {
        const std::optional<Arrived> known = replacedIn(before, input);
        const Arrived arrived = known ? *known : guessedIn(before.text, input, pos);
        const qsizetype from = startOfCut(input, arrived, excess);
        // Refused whole, with nothing of the field's own replaced: the field
        // is left as it was, its undo history too.
        if (known && from == arrived.start && before.start == before.end && takenBackByField(m_field)) {
            m_refused = input;
            return Invalid;
        }
        cut(from, arrived.end);
    }
    // Too long without what arrived (a limit lowered under a longer text):
    // what comes last before the cursor goes, or the text's end with the
    // cursor at the start.
    while (LineText::Length(input) > m_limit) {
        const TextCut::Span last = TextCut::CharacterBefore(input, pos > 0 ? pos : input.size());
        cut(last.start, last.end);
    }
    return Acceptable;
}

bool LineTextValidator::eventFilter(QObject *watched, QEvent *event)
{
    // Only the events of a paste touch the field: others come while it is
    // being destroyed too.
    switch (event->type()) {
    case QEvent::KeyPress:
        if ((watched == m_field || watched == m_field->parentWidget()) && !m_field->isReadOnly()) {
            const auto *key = static_cast<QKeyEvent *>(event);
            // Ctrl+Shift+Insert, a paste only where the X11 keys are used,
            // takes the selection there, as the field's own paste does.
            const bool selection = key->key() == Qt::Key_Insert
                                   && key->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier);
            if (key->matches(QKeySequence::Paste) && Paste(selection ? QClipboard::Selection : QClipboard::Clipboard)) {
                event->accept();
                return true;
            }
        }
        break;
    case QEvent::MouseButtonRelease:
        // The middle button pastes the selection where there is one, at the
        // place its press put the cursor, as the field's own paste does.
        if (watched == m_field && !m_field->isReadOnly() && static_cast<QMouseEvent *>(event)->button() == Qt::MiddleButton
            && QGuiApplication::clipboard()->supportsSelection()) {
            m_field->deselect();
            if (Paste(QClipboard::Selection)) {
                event->accept();
                return true;
            }
        }
        break;
    case QEvent::ContextMenu:
        // The field's own menu, its Paste through the guard.
        if (watched == m_field && !m_field->isReadOnly()) {
            QMenu *menu = m_field->createStandardContextMenu();
            // The menu's Paste is the item that calls the field's paste (Qt
            // 6.4 connects it by name).
            for (QAction *item : menu->actions())
                if (disconnect(item, &QAction::triggered, m_field, &QLineEdit::paste)
                    || disconnect(item, SIGNAL(triggered()), m_field, SLOT(paste())))
                    connect(item, &QAction::triggered, this, [this] {
                        if (!Paste(QClipboard::Clipboard))
                            m_field->paste();
                    });
            menu->setAttribute(Qt::WA_DeleteOnClose);
            menu->popup(static_cast<QContextMenuEvent *>(event)->globalPos());
            event->accept();
            return true;
        }
        break;
    default:
        break;
    }
    return QValidator::eventFilter(watched, event);
}

// A paste that does not fit whole: what fits of it goes in, as one step of
// the field's undo history (the field's own paste would be cut after the
// fact, and a text cut then loses the history). False when the field's own
// paste fits.
bool LineTextValidator::Paste(QClipboard::Mode mode)
{
    if (m_limit <= 0 || m_field->text() != m_before.text)
        return false;
    const Before whole = wholeCharacters(m_before);
    const bool moved = whole.start != m_before.start || whole.end != m_before.end;
    QString arriving = QGuiApplication::clipboard()->text(mode);
    int unused = 0;
    dropRefused(arriving, unused);
    QString now = whole.text;
    now.replace(whole.start, whole.end - whole.start, arriving);
    const qsizetype excess = LineText::Length(now) - m_limit;
    const Arrived arrived{whole.start, whole.start + arriving.size()};
    // Over the limit without the paste (a limit lowered under the text):
    // the field's own paste, checked as any change.
    if (LineText::Length(now) - LineText::Length(QStringView(arriving)) > m_limit)
        return false;
    if (excess <= 0 && !moved)
        return false;
    const QString fits = now.mid(arrived.start, (excess > 0 ? startOfCut(now, arrived, excess) : arrived.end) - arrived.start);
    if (fits.isEmpty() && whole.start == whole.end)
        return true;
    if (whole.start < whole.end) {
        m_field->setSelection(int(whole.start), int(whole.end - whole.start));
    } else {
        // A move of the cursor ends the step before, as the field's own
        // paste does: undo takes back the paste alone, not the typing
        // before it.
        if (!whole.text.isEmpty())
            m_field->setCursorPosition(int(whole.start > 0 ? whole.start - 1 : whole.start + 1));
        m_field->setCursorPosition(int(whole.start));
    }
    if (fits.isEmpty())
        m_field->del();
    else
        m_field->insert(fits);
    return true;
}

namespace LineText {

qsizetype Length(QStringView text)
{
    qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

void Guard(QLineEdit *field)
{
    // Guarded already, or a field with rules of its own.
    if (field->validator())
        return;
    const int limit = field->maxLength() < Unlimited ? field->maxLength() : 0;
    field->setMaxLength(Unlimited);
    field->setValidator(new LineTextValidator(limit, field));
}

int Limit(const QLineEdit *field)
{
    const auto *v = qobject_cast<const LineTextValidator *>(field->validator());
    return v ? v->Limit() : 0;
}

void SetLimit(QLineEdit *field, int limit)
{
    Guard(field);
    if (auto *v = const_cast<LineTextValidator *>(qobject_cast<const LineTextValidator *>(field->validator())))
        v->SetLimit(limit);
}

}
