#pragma once

#include <QString>

struct sqlite3;

// Text comparison without regard to case for every alphabet, not only the
// ASCII letters the engine folds itself: "müller", "Müller" and "MÜLLER" are
// the same name. Each code point is folded on its own (simple folding), so
// a text never changes length and "ß" stays "ß".
namespace CaseFold {

// The LIKE rule with folded letters: "%" any run, "_" one character, the
// escape character (when not null) taking the next one literally.
bool Like(const QString &pattern, const QString &text, QChar escape = QChar());

// Orders folded texts by code point; 0 when they differ only in case.
int Compare(const QString &a, const QString &b);

// Name of the collation registered on every connection.
inline constexpr const char *Collation = "CASEFOLD";

// The capital A to Z a text's first letter is without its accent: "Żółć"
// gives "Z", "ó" gives "O", "Øde" gives "O"; empty when the text begins
// with anything else.
QString PlainInitial(const QString &text);
// Name of the engine function that gives PlainInitial of a text.
inline constexpr const char *InitialFunction = "PLAIN_INITIAL";

// Puts the folding LIKE (in place of the engine's own, with and without
// ESCAPE), the collation and PLAIN_INITIAL on an open engine connection.
// The engine's result code.
int Register(sqlite3 *db);

}
