#pragma once

#include <QByteArrayView>
#include <QDate>
#include <QString>
#include <QVariant>

// The run-time conversions the system's rules lean on, kept in one place so
// that every record reads numbers and dates the same way.
namespace Basic {

// The leading number of a text as a double: leading blanks skipped, reading
// stops at the first character that can't continue a number, 0 when the
// text has none (the empty text included).
double Val(const QString &text);
double Val(QStringView text);

// True when the whole text (blanks around it allowed) is a number; the empty
// text is not.
bool IsNumeric(const QString &text);
bool IsNumeric(const QVariant &value);
// The same for ASCII text as bytes, sparing a QString.
bool IsNumeric(QByteArrayView ascii);

// Whole-text conversions: fail with a type-mismatch error on bad text and an
// overflow error out of range. Integers round half to even.
double CDbl(const QString &text);
int CInt(const QString &text);      // 16-bit range
qint32 CLng(const QString &text);   // 32-bit range
int CInt(double value);
qint32 CLng(double value);

// Round half to even, to a whole number.
double RoundHalfEven(double value);

// Single precision, where a rule computes in it.
inline float CSng(double value) { return static_cast<float>(value); }

// A number in its shortest text: "3", "2.5", "-0.5".
QString NumberText(double value);
QString NumberText(float value);
// Text of a value read from the database: Null gives the empty text,
// numbers their plain decimal text (no exponent, no separators).
QString ValueText(const QVariant &value);

// Dates typed or shown by the user are "dd/mm/yyyy". Also taken: d/m/yy with
// two-digit years 30-99 as 19xx and 00-29 as 20xx, "-" or "." as separators,
// the month as an English name or its short form ("1 Sep 2024",
// "1 September 2024", "1-sep-24"), and the ISO form the database stores.
// An invalid text gives a null QDate.
QDate ParseDate(const QString &text);
// As ParseDate, but fails with a type-mismatch error on bad text.
QDate CDate(const QString &text);
QString DateText(const QDate &date);        // "dd/mm/yyyy", empty for a null date
QString StoredDate(const QDate &date);      // ISO "yyyy-MM-dd"
// Text of a stored date column value ("" for Null).
QString DateTextOf(const QVariant &stored);

// A text for a SQL value: Null stays Null, empty text becomes Null (the rule
// of numeric and date columns).
QVariant NullIfEmpty(const QString &text);
// A date text for a date column: Null when empty, else the ISO form.
// Fails with a type-mismatch error on a text that is not a date.
QVariant StoredDateOrNull(const QString &text);

}
