/*
 * Cuts, counts and pads text by grapheme clusters. Text whose every UTF-16 unit is its own
 * character takes a fast path; any other text goes through Qt's QTextBoundaryFinder. headOf walks
 * boundaries forward from the start and gives both the unit length and the character count, which
 * Count, Left and PadTo build on. CharacterBefore, which DropLast uses, walks backward from a
 * position instead. NextBoundary and PreviousBoundary step over the boundaries the finder reports
 * between the halves of a surrogate pair, so no cut splits a pair.
 */
#include "platform/TextCut.h"

#include <QTextBoundaryFinder>

namespace {

// Below U+0300 every unit is a character of its own, but for a carriage
// return, which a line feed joins.
bool unitsAreCharacters(QStringView text)
{
    for (const QChar c : text)
        if (c.unicode() >= 0x300 || c == u'\r')
            return false;
    // Empty text counts as plain and takes the fast path.
    return true;
}

struct Head {
    qsizetype units;
    qsizetype characters;
};

// The units and count of the text's first n characters (fewer when the
// text has fewer).
Head headOf(QStringView text, qsizetype n)
{
    if (unitsAreCharacters(text)) {
        // On the fast path n characters are n units, clipped to the text: n = 10 on "abc" gives
        // {3, 3}.
        const qsizetype k = qMin(n, text.size());
        return {k, k};
    }
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    Head head{0, 0};
    // Each boundary after the start closes one character. The loop stops after n of them, or when
    // the finder gives -1 past the end, so a shorter text reports its own count.
    while (head.characters < n) {
        const qsizetype next = TextCut::NextBoundary(finder, text);
        if (next < 0)
            break;
        head = {next, head.characters + 1};
    }
    return head;
}

}

namespace TextCut {

qsizetype Count(QStringView text)
{
    // No text has more characters than units, so asking for text.size() characters never stops
    // early and counts them all.
    return headOf(text, text.size()).characters;
}

QString Left(const QString &text, qsizetype n)
{
    // A negative n is taken as 0 and gives the empty text.
    return text.left(headOf(text, qMax<qsizetype>(n, 0)).units);
}

QString PadTo(const QString &text, qsizetype n, QChar fill)
{
    const Head head = headOf(text, qMax<qsizetype>(n, 0));
    // With n = 5 on "ab" the head is {2, 2} and three fills follow. A text longer than n is cut to
    // exactly n characters, and 0 fills are added.
    return text.left(head.units) + QString(n - head.characters, fill);
}

QString DropLast(const QString &text)
{
    // Empty text gives {0, 0} and so the empty text.
    return text.left(CharacterBefore(text, text.size()).start);
}

Span CharacterBefore(QStringView text, qsizetype pos)
{
    pos = qBound<qsizetype>(0, pos, text.size());
    if (pos == 0)
        return {0, 0};
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    finder.setPosition(pos);
    qsizetype end = pos;
    // When pos falls inside a character (not a boundary, or between surrogate halves), that
    // character ends at the next boundary. The finder is then set back to pos so the backward
    // search starts there.
    if (!finder.isAtBoundary() || InsidePair(text, pos)) {
        end = NextBoundary(finder, text);
        finder.setPosition(pos);
    }
    const qsizetype start = PreviousBoundary(finder, text);
    // A -1 from either search is clamped, the start to 0 and the end to the text's length.
    return {qMax<qsizetype>(start, 0), end < 0 ? text.size() : end};
}

bool InsidePair(QStringView text, qsizetype pos)
{
    // The ends of the text never count: pos 0 and pos == size both give false.
    return pos > 0 && pos < text.size() && text[pos].isLowSurrogate() && text[pos - 1].isHighSurrogate();
}

qsizetype NextBoundary(QTextBoundaryFinder &finder, QStringView text)
{
    qsizetype next = finder.toNextBoundary();
    // A -1 from the finder fails the pos > 0 test, so the loop also ends at the text's end.
    while (InsidePair(text, next))
        next = finder.toNextBoundary();
    return next;
}

qsizetype PreviousBoundary(QTextBoundaryFinder &finder, QStringView text)
{
    qsizetype previous = finder.toPreviousBoundary();
    while (InsidePair(text, previous))
        previous = finder.toPreviousBoundary();
    return previous;
}

}
