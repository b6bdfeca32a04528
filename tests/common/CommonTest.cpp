/*
 * Checks the shared helpers in mCommon: the nested busy counter and its pointer hook, QVariant
 * maximum and minimum, text casing, quoting and padding, ages from dates, and the fatal error
 * report. The hooks for the busy pointer and for ending the program are set within a test and
 * cleared again at its end, so the other tests see none.
 */
#include "common/mCommon.h"
#include "platform/AppInfo.h"
#include "platform/ScriptedPrompt.h"

#include <QDir>

#include <gtest/gtest.h>

using namespace mCommon;

TEST(Common, BusyCounterNestsAndNeverGoesBelowZero)
{
    QList<bool> pointer;
    // The hook records each call to it.
    SetBusyPointerHook([&](bool busy) { pointer << busy; });
    BusyOn();
    BusyOn();
    BusyOff();
    EXPECT_EQ(BusyDepth(), 1);
    // Each BusyOn calls the hook; a BusyOff that leaves the depth above zero does not.
    EXPECT_EQ(pointer, (QList<bool>{true, true}));
    BusyOff();
    EXPECT_EQ(BusyDepth(), 0);
    EXPECT_FALSE(pointer.last());
    // A BusyOff at depth zero stays at zero.
    BusyOff();
    EXPECT_EQ(BusyDepth(), 0);
    SetBusyPointerHook({});
}

TEST(Common, MaxOfAndMinOfKeepTheGivenValue)
{
    const QVariant t10(QStringLiteral("10")), t9(QStringLiteral("9"));
    // Two numeric texts compare as numbers, so "10" beats "9".
    EXPECT_EQ(MaxOf(t10, t9), t10);                       // numeric comparison
    EXPECT_EQ(MaxOf(QVariant("abc"), QVariant("abd")), QVariant("abd"));
    // Between a text and a number, the number is the larger.
    EXPECT_EQ(MaxOf(QVariant("abc"), QVariant(5)), QVariant(5));
    EXPECT_EQ(MinOf(QVariant(0), QVariant(1)), QVariant(0));
    EXPECT_EQ(MaxOf(QVariant(""), QVariant(1)), QVariant(1));
    const QVariant a(3), b(3.0);
    // On a tie the second argument comes back, seen by its type.
    EXPECT_EQ(MaxOf(a, b).typeId(), QMetaType::Double);   // tie: the second
    EXPECT_EQ(MaxOf(QVariant(""), QVariant(QString())).typeId(), QMetaType::QString);
    // A null QVariant throws.
    EXPECT_THROW(MaxOf(QVariant(), QVariant(1)), AppError);
}

TEST(Common, TextProcedures)
{
    // Blanks alone give the empty text, yet a leading blank before a word is kept.
    EXPECT_EQ(CapitaliseWords("   "), "");
    EXPECT_EQ(CapitaliseWords("anne marie"), "Anne Marie");
    EXPECT_EQ(CapitaliseWords(" ann"), " Ann");
    // CapitaliseWords leaves the rest of a word as it was; ProperCase below lowercases it, so
    // "MCDONALD" becomes "Mcdonald".
    EXPECT_EQ(CapitaliseWords("mcDONALD smith"), "McDONALD Smith");
    EXPECT_EQ(CapitaliseWords("a\nb"), "A\nB");

    struct Case { const char *in, *out; };
    for (const Case &c : {Case{"SMITH-JONES", "Smith-Jones"}, Case{"o'neil", "O'Neil"},
                          Case{"MCDONALD", "Mcdonald"}, Case{"3RD", "3Rd"}, Case{"", ""}, Case{"a", "A"},
                          Case{"O'BRIEN", "O'Brien"}})
        EXPECT_EQ(ProperCase(c.in), c.out) << c.in;
    // Letters of every alphabet are letters; a combining accent (a
    // decomposed "Ü") stays with its letter.
    for (const Case &c : {Case{"MÜLLER", "Müller"}, Case{"ØDEGÅRD", "Ødegård"}, Case{"ÉMILE", "Émile"},
                          Case{"ŻÓŁĆ-NOWAK", "Żółć-Nowak"}, Case{"ó súilleabháin", "Ó Súilleabháin"},
                          Case{"MU\u0308LLER", "Mu\u0308ller"},
                          Case{"D'ÅRHUS", "D'Århus"}})
        EXPECT_EQ(ProperCase(QString::fromUtf8(c.in)), QString::fromUtf8(c.out)) << c.in;

    EXPECT_EQ(QuoteTrimmed(QVariant(" smith ")), "\"smith\"");
    EXPECT_EQ(QuoteTrimmed(QVariant("a\"b")), "\"a\"\"b\"");
    EXPECT_EQ(QuoteString(""), "\"\"");
    EXPECT_EQ(QuoteString(" a\"b "), "\" a\"b \"");

    QString s = "Tom & Jerry";
    EXPECT_EQ(DoubleAmpersands(s), "Tom && Jerry");
    // DoubleAmpersands changes its argument as well as returning it.
    EXPECT_EQ(s, "Tom && Jerry");
    QString two = "&&", empty;
    EXPECT_EQ(DoubleAmpersands(two), "&&&&");
    EXPECT_EQ(DoubleAmpersands(empty), "");

    // Only the first character of the pad text repeats, and a longer text is cut to the length.
    EXPECT_EQ(PadTo("ab", 5, "xyz"), "abxxx");
    EXPECT_EQ(PadTo("abcdef", 3, " "), "abc");
    EXPECT_EQ(PadTo("ab", 0, " "), "");
    // Lengths count characters, so "1½" is two long.
    EXPECT_EQ(PadTo(QString::fromUtf8("1½"), 3, " "), QString::fromUtf8("1½ "));
    EXPECT_THROW(PadTo("ab", -1, " "), AppError);
    EXPECT_THROW(PadTo("ab", 2, ""), AppError);
}

TEST(Common, AgeAtCountsTheBirthdayFromTheDayAfter)
{
    // The first argument is the date, the second the birth date; the age rises on the day after
    // the birthday.
    EXPECT_EQ(AgeAt("31/08/2001", "31/08/1990"), "10");
    EXPECT_EQ(AgeAt("01/09/2001", "31/08/1990"), "11");
    EXPECT_EQ(AgeAt("15/03/2000", "20/01/1990"), "10");
    EXPECT_EQ(AgeAt("", "31/08/1990"), "");
    EXPECT_EQ(AgeAt("01/01/2000", ""), "");
    // A birth date after the date gives "-1".
    EXPECT_EQ(AgeAt("01/01/2000", "02/01/2000"), "-1");
    EXPECT_THROW(AgeAt("01/01/2000", "never"), AppError);
}

TEST(Common, FatalReportTextAndBox)
{
    const AppError error(3024, "cDatabase", "Could not find file 'x'.");
    // The program folder in native separators, its trailing separator chopped off.
    const QString folder = QDir::toNativeSeparators(AppInfo::programDir()).chopped(1);
    const QString expected = "Lorvath! (Version: 1.3.2)\n" + folder
        + "\n\nAn unknown error has occured\ncDatabase\n3024: Could not find file 'x'.\n";
    EXPECT_EQ(FatalErrorText(error), expected);

    ScriptedPrompt prompt;
    struct Ended { int code; };
    // The hook throws in place of ending the program, so the test gets control back and can read
    // the exit code.
    SetTerminateHook([](int code) { throw Ended{code}; });
    try {
        ReportFatalError(error);
        FAIL();
    } catch (const Ended &e) {
        EXPECT_EQ(e.code, 1);
    }
    SetTerminateHook({});
    ASSERT_EQ(prompt.asked().size(), 1);
    EXPECT_EQ(prompt.asked()[0].message.icon, PromptIcon::Critical);
    EXPECT_EQ(prompt.asked()[0].message.title, "Lorvath!");
    EXPECT_EQ(prompt.asked()[0].message.text, expected);
}
