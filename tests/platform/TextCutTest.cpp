#include "platform/TextCut.h"

#include <gtest/gtest.h>

namespace {

// U+20BB7, one character in two UTF-16 units (as in the surname "𠮷田").
const QString Yoshi = QString::fromUtf8("\xF0\xA0\xAE\xB7");
// "é" as a letter and its combining mark.
const QString EAcute = QStringLiteral("e\u0301");

}

// A column of n characters holds n characters as a reader counts them,
// whatever their encoding; plain text comes out as a cut by units gives it.
TEST(TextCut, PadsAndCutsByWholeCharacters)
{
    struct Case { QString text; int width; QString padded; qsizetype count; };
    const Case cases[] = {
        {"Adams, Ann", 12, "Adams, Ann..", 10},
        {"Bartholomew-Whitting, Max", 10, "Bartholome", 25},
        {"", 3, "...", 0},
        {"½ ¼ ¾", 4, "½ ¼ ", 5},
        {"Taro" + Yoshi, 5, "Taro" + Yoshi, 5},            // the cut right after it
        {"Tar" + Yoshi + "o", 4, "Tar" + Yoshi, 5},         // the cut inside its units
        {Yoshi + "田, Taro", 10, Yoshi + "田, Taro..", 8},   // fills by characters too
        {"Andr" + EAcute + "s", 5, "Andr" + EAcute, 6},     // its mark stays with the letter
        {"M" + QString("u\u0308") + "ller", 2, "M" + QString("u\u0308"), 6},
        {"ab\r\ncd", 3, "ab\r\n", 5},                       // a line end is one
    };
    for (const Case &c : cases) {
        EXPECT_EQ(TextCut::PadTo(c.text, c.width, '.'), c.padded) << c.text.toStdString();
        EXPECT_EQ(TextCut::Count(c.text), c.count) << c.text.toStdString();
        // No text here ends in the fill: the cut alone is the padded text without it.
        QString cut = c.padded;
        while (cut.endsWith('.'))
            cut.chop(1);
        EXPECT_EQ(TextCut::Left(c.text, c.width), cut) << c.text.toStdString();
    }
    EXPECT_EQ(TextCut::Left(Yoshi + "田", 1), Yoshi);
    EXPECT_EQ(TextCut::Left(EAcute + "mile", 1), EAcute);
    EXPECT_EQ(TextCut::Left("abc", 0), "");
}

TEST(TextCut, DropsTheLastWholeCharacterAndFindsTheOneBeforeAPosition)
{
    struct Case { QString text; QString dropped; };
    const Case cases[] = {
        {"Smith", "Smit"}, {"", ""}, {"Taro" + Yoshi, "Taro"}, {"Andr" + EAcute, "Andr"}, {Yoshi, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(TextCut::DropLast(c.text), c.dropped) << c.text.toStdString();

    // "ab" + é + 𠮷: units a0 b1 e2 ́3 𠮷4,5.
    const QString text = "ab" + EAcute + Yoshi;
    struct Before { qsizetype pos; qsizetype start; qsizetype end; };
    const Before before[] = {{0, 0, 0}, {1, 0, 1}, {3, 2, 4}, {4, 2, 4}, {5, 4, 6}, {6, 4, 6}};
    for (const Before &b : before) {
        const TextCut::Span span = TextCut::CharacterBefore(text, b.pos);
        EXPECT_EQ(span.start, b.start) << b.pos;
        EXPECT_EQ(span.end, b.end) << b.pos;
    }
}

// Qt's boundary finder gives a place between the two halves of a character
// outside the basic plane that follows a letter of some scripts; a cut
// never falls there.
TEST(TextCut, NeverCutsBetweenTheHalvesOfACharacterAfterAnIndicOrThaiLetter)
{
    const QString grin = QString::fromUcs4(U"\U0001F600");
    for (const QString &letter : {QString("\u0937"), QString("\u0E01"), QString("\u0B95"), QString("\u1780")}) {
        const QString text = letter + grin + "x";   // units: letter 0, grin 1-2, x 3
        const std::string what = text.toStdString();
        EXPECT_EQ(TextCut::Count(text), 3) << what;
        EXPECT_EQ(TextCut::Left(text, 2), letter + grin) << what;
        EXPECT_EQ(TextCut::PadTo(text, 2, '.'), letter + grin) << what;
        EXPECT_EQ(TextCut::DropLast(letter + grin), letter) << what;
        for (const qsizetype pos : {2, 3}) {
            const TextCut::Span span = TextCut::CharacterBefore(text, pos);
            EXPECT_EQ(span.start, 1) << what << " " << pos;
            EXPECT_EQ(span.end, 3) << what << " " << pos;
        }
    }
}
