/*
 * Checks the text and number helpers against fixed cases: how numbers are read from text,
 * converted whole, rounded and written back, and how dates are read in many forms and written for
 * display or storage. Bad text must throw AppError, and each test stands alone with no setup.
 */
#include "platform/AppError.h"
#include "platform/Basic.h"

#include <gtest/gtest.h>

#include <bit>

using namespace Basic;

TEST(Basic, ValReadsTheLeadingNumber)
{
    struct Case { const char *text; double value; };
    // Val stops at the first character that cannot carry on a number, so "12abc" gives 12 and "2
    // 3" gives 2. "1d2" reads as 1 times ten squared, 100. Text with no leading digits, such as
    // "abc" or a lone "-", gives 0.
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"  12", 12}, {"12abc", 12}, {"-3.5x", -3.5}, {"1.02", 1.02},
        {"1.10", 1.1}, {".5", 0.5}, {"3RD", 3}, {"1e3", 1000}, {"2 3", 2}, {"+7", 7}, {"-", 0},
        {"-42", -42}, {"007", 7}, {"123456789012345", 123456789012345.0},
        {"12345678901234567", 12345678901234567.0}, {"1d2", 100},
    };
    for (const Case &c : cases)
        EXPECT_DOUBLE_EQ(Val(QString::fromUtf8(c.text)), c.value) << c.text;
}

// Decimals are read straight when short enough: to the very bit the full
// reading gives, as sorting compares them.
TEST(Basic, ValReadsDecimalsToTheNearestDouble)
{
    for (const char *text : {"5.5", "0.1", "2.675", "-1234.5678", "99999999999999.9", "0.000000000000001",
                             "+0.3", "-0.0", "1234567890.12345", "1.", "0.3333333333333333"}) {
        const QString t = QString::fromUtf8(text);
        bool ok = false;
        const double full = t.toDouble(&ok);
        ASSERT_TRUE(ok) << text;
        EXPECT_EQ(std::bit_cast<quint64>(Val(t)), std::bit_cast<quint64>(full)) << text;
    }
}

TEST(Basic, WholeTextConversionsFailOnBadText)
{
    EXPECT_TRUE(IsNumeric(QStringLiteral(" 12 ")));
    EXPECT_FALSE(IsNumeric(QString()));
    EXPECT_FALSE(IsNumeric(QStringLiteral("12a")));
    EXPECT_EQ(CInt(QStringLiteral("150")), 150);
    // "1x" is not whole numeric text, and 40000 is past what CInt takes, so both throw, while CLng
    // accepts 40000.
    EXPECT_THROW(CInt(QStringLiteral("1x")), AppError);
    EXPECT_THROW(CInt(QStringLiteral("40000")), AppError);
    EXPECT_EQ(CLng(QStringLiteral("40000")), 40000);
    // FAIL() is reached only if CDbl returns without throwing; the catch then checks that the
    // error is TypeMismatch in particular, not just any AppError.
    try {
        CDbl(QStringLiteral("abc"));
        FAIL();
    } catch (const AppError &e) {
        EXPECT_EQ(e.number(), ErrorNumber::TypeMismatch);
    }
}

// The bulk import reads references as bytes: they must be judged as the text would be.
TEST(Basic, NumericBytesAreJudgedAsTheirText)
{
    // The list covers whitespace on either side, signs, exponents with "e" and "d", a lone sign or
    // point, inner spaces and hex prefixes. The byte and text overloads must agree on each one,
    // whatever the answer is.
    for (const char *text : {"12345", " 12345 ", "\t42\r", "123456A", "A123", "", "  ", "+1", "-2.5", ".5", "5.",
                             "1e5", "1E", "1d2", "1e+", "+", ".", "12 34", "0x1F", "&H1F"}) {
        EXPECT_EQ(IsNumeric(QByteArrayView(text)), IsNumeric(QString::fromLatin1(text))) << '"' << text << '"';
    }
}

TEST(Basic, RoundingIsHalfToEven)
{
    // Halves go to the even neighbour: 2.5 gives 2, 3.5 gives 4, -2.5 gives -2 and 0.5 gives 0.
    // 2.6 is not a half, so it rounds up to 3.
    EXPECT_EQ(CInt(2.5), 2);
    EXPECT_EQ(CInt(3.5), 4);
    EXPECT_EQ(CInt(-2.5), -2);
    EXPECT_EQ(CInt(2.6), 3);
    EXPECT_EQ(CLng(0.5), 0);
    EXPECT_EQ(CLng(1.5), 2);
}

TEST(Basic, NumbersInShortestText)
{
    EXPECT_EQ(NumberText(3.0), "3");
    EXPECT_EQ(NumberText(2.5), "2.5");
    EXPECT_EQ(NumberText(-0.5), "-0.5");
    EXPECT_EQ(NumberText(0.0), "0");
    // CSng narrows 0.1 to single precision, whose value is not exactly 0.1, yet the text must
    // still read "0.1".
    EXPECT_EQ(NumberText(CSng(0.1)), "0.1");
    EXPECT_EQ(NumberText(1234567.0), "1234567");
    EXPECT_EQ(NumberText(-42.0), "-42");
    // Fifteen digits are still written in full, while 1e15, with sixteen, switches to exponent
    // form, and -0.0 loses its sign.
    EXPECT_EQ(NumberText(999999999999999.0), "999999999999999");
    EXPECT_EQ(NumberText(1e15), "1e+15");
    EXPECT_EQ(NumberText(-0.0), "0");
}

TEST(Basic, DatesParseByFixedRules)
{
    struct Case { const char *text; QDate date; };
    // Two-digit years split at 30, so "29" becomes 2029 and "30" becomes 1930. English month names
    // are read day first, whole or shortened, in any case. Impossible days, a missing field, a
    // three-digit year, month first or a foreign name give a null QDate.
    const Case cases[] = {
        {"31/08/1990", QDate(1990, 8, 31)}, {"1/9/2001", QDate(2001, 9, 1)},
        {"01/02/29", QDate(2029, 2, 1)}, {"01/02/30", QDate(1930, 2, 1)},
        {"1990-08-31", QDate(1990, 8, 31)}, {"1990-08-31T00:00:00", QDate(1990, 8, 31)},
        {"31.12.1999", QDate(1999, 12, 31)}, {"31-12-1999", QDate(1999, 12, 31)},
        {"31/02/1990", QDate()}, {"abc", QDate()}, {"", QDate()}, {"12/1990", QDate()},
        {"1/1/123", QDate()},
        // Every date field takes these, and rewrites them as dd/mm/yyyy.
        {"14-12-2026", QDate(2026, 12, 14)}, {"1/9/26", QDate(2026, 9, 1)},
        {"1 Sep 2024", QDate(2024, 9, 1)}, {"1 September 2024", QDate(2024, 9, 1)},
        {" 01-sep-24 ", QDate(2024, 9, 1)}, {"1 Sept. 2024", QDate(2024, 9, 1)},
        {"29 FEB 2024", QDate(2024, 2, 29)}, {"1 May, 1990", QDate(1990, 5, 1)},
        {"29 Feb 2023", QDate()}, {"1 Sep", QDate()}, {"1 Sepx 2024", QDate()}, {"Sep 1 2024", QDate()},
        {"1 9 2024", QDate()}, {"1 Sep 202", QDate()}, {"1 septembre 2024", QDate()},
    };
    for (const Case &c : cases)
        EXPECT_EQ(ParseDate(QString::fromUtf8(c.text)), c.date) << c.text;
    // DateText writes dd/mm/yyyy for display, while StoredDate writes yyyy-mm-dd with the year
    // padded to four digits, and a null date stores as empty text.
    EXPECT_EQ(DateText(QDate(1965, 3, 4)), "04/03/1965");
    EXPECT_EQ(StoredDate(QDate(1965, 3, 4)), "1965-03-04");
    EXPECT_EQ(StoredDate(QDate(812, 11, 30)), "0812-11-30");
    EXPECT_EQ(StoredDate(QDate()), "");
    EXPECT_EQ(DateTextOf(QVariant(QStringLiteral("1965-03-04"))), "04/03/1965");
    // Blank text stores as null, but text that is not a date throws.
    EXPECT_TRUE(StoredDateOrNull(QStringLiteral(" ")).isNull());
    EXPECT_THROW(StoredDateOrNull(QStringLiteral("32/01/2000")), AppError);
}
