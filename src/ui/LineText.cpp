#include "ui/LineText.h"

#include "platform/TextCut.h"

#include <QLineEdit>
#include <QTextBoundaryFinder>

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

// Where the text that arrived lies in the new text: what is not in the
// text held before. Of the places a repeated letter could have gone in,
// the one ending at the cursor (where typing and pasting leave it).
struct Arrived {
    qsizetype start;
    qsizetype end;
};

Arrived arrivedIn(const QString &held, const QString &now, int cursor)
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
    if (head > 0 && head < now.size() && now[head].isLowSurrogate() && now[head - 1].isHighSurrogate())
        --head;
    if (end > head && end < now.size() && now[end].isLowSurrogate() && now[end - 1].isHighSurrogate())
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
        const qsizetype previous = qMax<qsizetype>(finder.toPreviousBoundary(), arrived.start);
        removed += LineText::Length(QStringView(text).mid(previous, start - previous));
        start = previous;
    }
    return start;
}

}

LineTextValidator::LineTextValidator(int limit, QObject *parent)
    : QValidator(parent)
    , m_limit(limit)
{
}

QValidator::State LineTextValidator::validate(QString &input, int &pos) const
{
    for (qsizetype i = 0; i < input.size();) {
        if (input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
            i += 2;
        } else if (refused(input[i])) {
            input.remove(i, 1);
            if (i < pos)
                --pos;
        } else {
            ++i;
        }
    }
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
        const Arrived arrived = arrivedIn(m_held, input, pos);
        cut(startOfCut(input, arrived, excess), arrived.end);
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
    auto *validator = new LineTextValidator(limit, field);
    validator->SetHeld(field->text());
    QObject::connect(field, &QLineEdit::textChanged, validator, &LineTextValidator::SetHeld);
    field->setValidator(validator);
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
