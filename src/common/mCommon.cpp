/*
 * Shared helpers: a nesting busy count that drives a pointer hook, comparisons that pick the
 * larger or smaller of two values, text shaping and quoting, an age from two dates, and the
 * fatal-error report. The busy count and the two hooks are file-level state set through the Set
 * functions. BusyOn and BusyOff must be paired, as BusyCursor does. Failures are thrown as
 * AppError with source "mCommon".
 */
#include "common/mCommon.h"

#include "platform/AppInfo.h"
#include "platform/Basic.h"
#include "platform/Prompt.h"
#include "platform/TextCut.h"

#include <QDir>

#include <cstdlib>

namespace mCommon {

namespace {

// A 16-bit count: BusyOn refuses at 32767, and BusyOff pins any count at or below zero back to
// zero.
qint16 g_busyDepth = 0;
std::function<void(bool)> g_busyHook;
std::function<void(int)> g_terminate;

[[noreturn]] void fail(int number, const QString &text)
{
    throw AppError(number, QStringLiteral("mCommon"), text);
}

bool isNumber(const QVariant &v)
{
    return Basic::IsNumeric(v);
}

double numericValue(const QVariant &v)
{
    if (v.isNull())
        fail(ErrorNumber::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    switch (v.typeId()) {
    case QMetaType::QString:
        return Basic::Val(v.toString());
    default:
        return v.toDouble();
    }
}

// -1, 0 or 1 as the run time compares two values of their kinds.
int compareValues(const QVariant &a, const QVariant &b)
{
    // One numeric side makes both compare as numbers: MaxOf("10", 9) reads "10" as 10 and returns
    // "10". A null on either side then throws.
    if (isNumber(a) || isNumber(b)) {
        const double x = numericValue(a), y = numericValue(b);
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    if (a.typeId() == QMetaType::QDate && b.typeId() == QMetaType::QDate) {
        const QDate x = a.toDate(), y = b.toDate();
        return x < y ? -1 : (x > y ? 1 : 0);
    }
    // Anything else, a date against a text included, compares by character code, so "b" is above
    // "Z".
    const int c = QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}

void BusyOn()
{
    if (g_busyDepth == 32767)
        fail(ErrorNumber::Overflow, QStringLiteral("Overflow"));
    ++g_busyDepth;
    // Each call, not only the first, reports busy to the hook; the window layer's hook ignores the
    // repeats.
    if (g_busyDepth >= 1 && g_busyHook)
        g_busyHook(true);
}

void BusyOff()
{
    if (g_busyDepth == -32768)
        fail(ErrorNumber::Overflow, QStringLiteral("Overflow"));
    --g_busyDepth;
    // At or below zero the pointer is switched off and the count reset, so an unpaired BusyOff
    // cannot push it negative.
    if (g_busyDepth <= 0) {
        if (g_busyHook)
            g_busyHook(false);
        g_busyDepth = 0;
    }
}

int BusyDepth() { return g_busyDepth; }

void SetBusyPointerHook(std::function<void(bool)> hook) { g_busyHook = std::move(hook); }

QVariant MaxOf(const QVariant &first, const QVariant &second)
{
    return compareValues(first, second) > 0 ? first : second;
}

QVariant MinOf(const QVariant &first, const QVariant &second)
{
    return compareValues(first, second) < 0 ? first : second;
}

QString CapitaliseWords(const QString &text)
{
    // Blank text gives the empty text. Otherwise the first character and each one after a space or
    // line break is upper-cased: "ann lee" gives "Ann Lee".
    if (text.trimmed().isEmpty())
        return {};
    QString s = text;
    s[0] = s[0].toUpper();
    for (int i = 0; i + 1 < s.size(); ++i)
        if (s[i] == ' ' || s[i] == '\n')
            s[i + 1] = s[i + 1].toUpper();
    return s;
}

QString ProperCase(const QString &text)
{
    // Letters of every alphabet count, so "MÜLLER" becomes "Müller" as
    // "MILLER" becomes "Miller". Case is changed a code point at a time,
    // which keeps the text's length; a combining accent belongs to the
    // letter before it.
    QString result;
    result.reserve(text.size());
    bool afterLetter = false;
    for (const char32_t c : text.toUcs4()) {
        const char32_t cased = afterLetter ? QChar::toLower(c) : QChar::toUpper(c);
        result += QString::fromUcs4(&cased, 1);
        // Anything that is neither a letter nor a mark after one starts a new word, so "O'NEIL"
        // gives "O'Neil".
        afterLetter = QChar::isLetter(c) || (QChar::isMark(c) && afterLetter);
    }
    return result;
}

QString QuoteTrimmed(const QVariant &value)
{
    // Null throws; inner quotes are doubled, so a"b gives "a""b".
    if (value.isNull())
        fail(ErrorNumber::InvalidUseOfNull, QStringLiteral("Invalid use of Null"));
    QString s = value.toString().trimmed();
    s.replace('"', QStringLiteral("\"\""));
    return '"' + s + '"';
}

QString QuoteString(const QString &text)
{
    return '"' + text + '"';
}

// The caller's text is changed in place as well as returned: "A&B" becomes "A&&B".
QString DoubleAmpersands(QString &text)
{
    text.replace('&', QStringLiteral("&&"));
    return text;
}

QString PadTo(const QString &text, int width, const QString &fill)
{
    // A negative width or an empty fill throws; only the fill's first character is used.
    if (width < 0 || fill.isEmpty())
        fail(ErrorNumber::InvalidArgument, QStringLiteral("Invalid procedure call or argument"));
    return TextCut::PadTo(text, width, fill[0]);
}

QString AgeAt(const QString &referenceDate, const QString &dateOfBirth)
{
    if (referenceDate.isEmpty() || dateOfBirth.isEmpty())
        return {};
    const QDate ref = Basic::CDate(referenceDate);
    const QDate dob = Basic::CDate(dateOfBirth);
    // Year difference, plus one for a later reference month, plus one for the same month with a
    // later day, less one. A reference of 10 June 2024 and a birth of 5 March 2000 give 24+1-1,
    // "24"; 1 February 2024 gives 24-1, "23".
    int age = ref.year() - dob.year();
    if (ref.month() > dob.month())
        ++age;
    if (ref.month() == dob.month() && ref.day() > dob.day())
        ++age;
    return QString::number(age - 1);
}

QString FatalErrorText(const AppError &error)
{
    QString folder = QDir::toNativeSeparators(AppInfo::programDir());
    if (folder.size() > 1 && folder.endsWith('/'))
        folder.chop(1);
    QString text;
    text += AppInfo::Title + QStringLiteral(" (Version: ") + AppInfo::versionText() + QStringLiteral(")\n");
    text += folder + '\n';
    text += '\n';
    text += QStringLiteral("An unknown error has occured") + '\n';
    text += error.source() + '\n';
    text += error.numberAndText() + '\n';
    return text;
}

void ReportFatalError(const AppError &error)
{
    prompt().message({PromptIcon::Critical, PromptButtons::Ok, AppInfo::Title, FatalErrorText(error)});
    // A hook that returns still leaves std::exit(1) to end the program.
    if (g_terminate)
        g_terminate(1);
    std::exit(1);
}

void SetTerminateHook(std::function<void(int)> hook) { g_terminate = std::move(hook); }

}
