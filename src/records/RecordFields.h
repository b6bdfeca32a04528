#pragma once

#include <QString>
#include <QVariant>

// How the records hand their text fields to the database and take them
// back: whole-number and number columns get the number the text names (Null
// for the empty text), yes/no columns 0 or 1, and a loaded value becomes
// its plain text (Basic::ValueText).
namespace RecordFields {

// Null for the empty text; otherwise the text as a whole number, rounded
// half to even as the original engine stored fractions in whole-number
// columns. A text that is no number fails with a type mismatch.
QVariant WholeOrNull(const QString &text);
// Null for the empty text; otherwise the number the whole text names.
QVariant NumberOrNull(const QString &text);
// "True"/"False" (any case) or a number (non-zero is true); the empty text
// is false. Anything else fails with a type mismatch.
bool YesNo(const QString &text);
QString YesNoText(const QVariant &stored);

// Fails like the original's edit of a vanished row when an UPDATE changed
// no row: the count is the UPDATE's own, never asked of another statement.
void RequireChangedRow(qint64 changedRows, const QString &source);

}
