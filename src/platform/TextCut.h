#pragma once

#include <QString>
#include <QStringView>

class QTextBoundaryFinder;

// Text cut and padded for show by characters as a reader counts them: a
// letter with its combining marks is one ("u" + U+0308 is one "ü"), and a
// character outside the basic plane is one though it takes two UTF-16
// units. A cut never falls inside one, so a column of n characters holds
// n whatever their encoding, and no half character or lone mark is shown.
// Text of plain letters comes out exactly as a cut by units would give it.
namespace TextCut {

// How many characters the text holds.
qsizetype Count(QStringView text);

// The text's first n characters (the whole text when it has fewer).
QString Left(const QString &text, qsizetype n);

// The text cut to n characters, then filled with `fill` up to n.
QString PadTo(const QString &text, qsizetype n, QChar fill);

// The text without its last character.
QString DropLast(const QString &text);

// Where the character holding the unit just before `pos` starts and ends
// (units, end past its last); {pos, pos} at the start of the text.
struct Span {
    qsizetype start;
    qsizetype end;
};
Span CharacterBefore(QStringView text, qsizetype pos);

// Whether pos falls between the two halves of a character outside the
// basic plane.
bool InsidePair(QStringView text, qsizetype pos);

// A grapheme finder's next and previous boundary in `text` (the text it
// was made on), -1 past either end. A place between the two halves of a
// character outside the basic plane is never one, though Qt's finder gives
// one there after a letter of some scripts (Devanagari, Thai, Tamil...).
qsizetype NextBoundary(QTextBoundaryFinder &finder, QStringView text);
qsizetype PreviousBoundary(QTextBoundaryFinder &finder, QStringView text);

}
