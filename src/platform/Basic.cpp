#include "platform/Basic.h"

#include "platform/AppError.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace Basic {

namespace {

bool asciiDigit(QChar c) { return c.unicode() >= '0' && c.unicode() <= '9'; }
bool asciiDigit(char c) { return c >= '0' && c <= '9'; }

// Length of the number at the start of s from position i (sign, digits,
// point, exponent), or 0 when none starts there; s is a QString or ASCII
// bytes.
template <typename Text>
int numberLength(const Text &s, int i, bool allowExponent = true)
{
    const int start = i;
    const int n = int(s.size());
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    int digits = 0;
    while (i < n && asciiDigit(s[i])) {
        ++i;
        ++digits;
    }
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && asciiDigit(s[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (allowExponent && i < n && (s[i] == 'e' || s[i] == 'E' || s[i] == 'd' || s[i] == 'D')) {
        int j = i + 1;
        if (j < n && (s[j] == '+' || s[j] == '-'))
            ++j;
        int expDigits = 0;
        while (j < n && asciiDigit(s[j])) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i - start;
}

double parseNumber(QStringView text)
{
    // Whole numbers (grades, ids, pins, rounds) and scores with their half
    // points are most of what is read, many thousands of times while
    // scoring and sorting: read their digits straight. Up to 15 digits a
    // double holds them exactly, and so each power of ten up to 15; divided
    // by one, the result is the nearest double, as the full reading gives.
    const QChar *c = text.constData();
    const qsizetype n = text.size();
    const qsizetype first = n > 0 && (c[0] == '-' || c[0] == '+') ? 1 : 0;
    if (n > first && n - first <= 16) {
        static constexpr double Tens[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7,
                                          1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
        qint64 whole = 0;
        qsizetype i = first;
        qsizetype point = -1;
        for (; i < n; ++i) {
            if (c[i] >= '0' && c[i] <= '9')
                whole = whole * 10 + (c[i].unicode() - '0');
            else if (c[i] == '.' && point < 0)
                point = i;
            else
                break;
        }
        const qsizetype decimals = point < 0 ? 0 : n - point - 1;
        const bool digitsBothSides = point < 0 || (point > first && decimals > 0);
        if (i == n && digitsBothSides && n - first - (point < 0 ? 0 : 1) <= 15) {
            const double v = static_cast<double>(whole) / Tens[decimals];
            return c[0] == '-' ? -v : v;
        }
    }
    QString t = text.toString();
    t.replace('d', 'e').replace('D', 'e');
    bool ok = false;
    double v = t.toDouble(&ok);
    return ok ? v : 0.0;
}

// 1 to 12 for an English month name, whole or in its usual short form
// ("Sep", "Sept"), in any case; 0 for any other word. Never the system's
// language, so that a date reads the same on every machine.
int monthNamed(const QString &word)
{
    static const char *const names[] = {"january", "february", "march",     "april",   "may",      "june",
                                        "july",    "august",   "september", "october", "november", "december"};
    const QString w = word.toLower();
    for (int i = 0; i < 12; ++i) {
        const QLatin1String name(names[i]);
        if (w == name || w == name.left(3) || (i == 8 && w == QLatin1String("sept")))
            return i + 1;
    }
    return 0;
}

[[noreturn]] void typeMismatch(const QString &text)
{
    throw AppError(ErrorNumber::TypeMismatch, QStringLiteral("Basic"),
                   QStringLiteral("Type mismatch: \"%1\"").arg(text));
}

[[noreturn]] void overflow()
{
    throw AppError(ErrorNumber::Overflow, QStringLiteral("Basic"), QStringLiteral("Overflow"));
}

}

double Val(const QString &text)
{
    return Val(QStringView(text));
}

double Val(QStringView text)
{
    int i = 0;
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r'))
        ++i;
    const int len = numberLength(text, i);
    if (len == 0)
        return 0.0;
    return parseNumber(text.mid(i, len));
}

bool IsNumeric(const QString &text)
{
    const QString t = text.trimmed();
    return !t.isEmpty() && numberLength(t, 0) == t.size();
}

bool IsNumeric(QByteArrayView ascii)
{
    auto space = [](char c) { return c == ' ' || (c >= '\t' && c <= '\r'); };
    while (!ascii.isEmpty() && space(ascii.front()))
        ascii = ascii.sliced(1);
    while (!ascii.isEmpty() && space(ascii.back()))
        ascii.chop(1);
    return !ascii.isEmpty() && numberLength(ascii, 0) == ascii.size();
}

bool IsNumeric(const QVariant &value)
{
    if (value.isNull())
        return false;
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Short:
    case QMetaType::Bool:
        return true;
    default:
        return IsNumeric(value.toString());
    }
}

double CDbl(const QString &text)
{
    if (!IsNumeric(text))
        typeMismatch(text);
    return parseNumber(text.trimmed());
}

double RoundHalfEven(double value)
{
    return std::nearbyint(value);   // the default rounding mode is half to even
}

int CInt(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= -32768.0 && r <= 32767.0))
        overflow();
    return static_cast<int>(r);
}

qint32 CLng(double value)
{
    const double r = RoundHalfEven(value);
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        overflow();
    return static_cast<qint32>(r);
}

int CInt(const QString &text) { return CInt(CDbl(text)); }
qint32 CLng(const QString &text) { return CLng(CDbl(text)); }

QString NumberText(double value)
{
    if (value == 0.0)
        return QStringLiteral("0");
    // Whole numbers, the common case, without the general conversion.
    if (std::abs(value) < 1e15 && value == std::trunc(value))
        return QString::number(static_cast<qint64>(value));
    return QString::number(value, 'g', 15);
}

QString NumberText(float value)
{
    if (value == 0.0f)
        return QStringLiteral("0");
    return QString::number(static_cast<double>(value), 'g', 7);
}

QString ValueText(const QVariant &value)
{
    if (value.isNull())
        return {};
    switch (value.typeId()) {
    case QMetaType::Double:
        return NumberText(value.toDouble());
    case QMetaType::Float:
        return NumberText(value.toFloat());
    default:
        return value.toString();
    }
}

QDate ParseDate(const QString &input)
{
    const QString text = input.trimmed();
    if (text.isEmpty())
        return {};
    // The stored ISO form, possibly with a time part.
    if (text.size() >= 10 && text[4] == '-' && text[7] == '-') {
        QDate d = QDate::fromString(text.left(10), QStringLiteral("yyyy-MM-dd"));
        if (d.isValid() && (text.size() == 10 || text[10] == 'T' || text[10] == ' '))
            return d;
    }
    static const QRegularExpression separators(QStringLiteral("[/.-]"));
    static const QRegularExpression named(QStringLiteral("^(\\d{1,2})(?:\\s*[/.-]\\s*|\\s+)([A-Za-z]+)\\.?"
                                                         "(?:\\s*[/.-]\\s*|,?\\s+)(\\d+)$"));
    QStringList parts;
    int month = 0;
    bool okM = false;
    if (const auto m = named.match(text); m.hasMatch()) {
        parts = {m.captured(1), m.captured(2), m.captured(3)};
        month = monthNamed(m.captured(2));
        okM = month != 0;
    } else {
        parts = text.split(separators);
        if (parts.size() != 3)
            return {};
        month = parts[1].toInt(&okM);
    }
    bool okD = false, okY = false;
    const int day = parts[0].toInt(&okD);
    int year = parts[2].toInt(&okY);
    if (!okD || !okM || !okY || parts[2].isEmpty() || parts[2].size() > 4 || parts[2].size() == 3)
        return {};
    if (parts[2].size() <= 2)
        year += year < 30 ? 2000 : 1900;
    QDate d(year, month, day);
    return d.isValid() ? d : QDate();
}

QDate CDate(const QString &text)
{
    const QDate d = ParseDate(text);
    if (!d.isValid())
        typeMismatch(text);
    return d;
}

QString DateText(const QDate &date)
{
    return date.isValid() ? date.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString StoredDate(const QDate &date)
{
    // Written digit by digit: imports store hundreds of thousands of dates,
    // and the formatter reads its pattern anew at every call.
    int y = 0, m = 0, d = 0;
    date.getDate(&y, &m, &d);
    if (!date.isValid() || y < 1 || y > 9999)
        return date.toString(QStringLiteral("yyyy-MM-dd"));
    const char16_t text[10] = {char16_t('0' + y / 1000), char16_t('0' + y / 100 % 10), char16_t('0' + y / 10 % 10),
                               char16_t('0' + y % 10), u'-', char16_t('0' + m / 10), char16_t('0' + m % 10), u'-',
                               char16_t('0' + d / 10), char16_t('0' + d % 10)};
    return QString(reinterpret_cast<const QChar *>(text), 10);
}

QString DateTextOf(const QVariant &stored)
{
    if (stored.isNull())
        return {};
    return DateText(ParseDate(stored.toString()));
}

QVariant NullIfEmpty(const QString &text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? QVariant() : QVariant(t);
}

QVariant StoredDateOrNull(const QString &text)
{
    if (text.trimmed().isEmpty())
        return {};
    return StoredDate(CDate(text));
}

}
