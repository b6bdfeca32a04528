#include "ui/LineText.h"

#include <QLineEdit>

#include <gtest/gtest.h>

namespace {

const QString Yoshi = QString::fromUtf8("\xF0\xA0\xAE\xB7");   // U+20BB7, two UTF-16 units

}

// What a one-line field keeps of text typed or pasted at its cursor: no
// unit that would be lost or would turn a printed line around, and at its
// limit (counted as the columns count: code points) a letter kept or left
// out with its combining marks, never stored without them.
TEST(LineText, FieldKeepsWholeCharactersAndNothingThatBreaksALine)
{
    struct Case {
        const char *what;
        int limit;      // 0: none
        QString before;
        int cursor;
        QString inserted;
        QString kept;
        int cursorAfter;
    };
    const Case cases[] = {
        {"bidi override", 0, "Smith", 5, "\u202EJones\u202C", "SmithJones", 10},
        {"bidi embeddings", 0, "", 0, "\u202AA\u202BB\u202DC", "ABC", 3},
        {"bidi isolates", 0, "", 0, "\u2066A\u2067B\u2068C\u2069", "ABC", 3},
        {"line and paragraph separators", 0, "", 0, "1 High St\u20282 Low St\u2029", "1 High St2 Low St", 17},
        {"lone high surrogate", 0, "Ab", 1, QString(QChar(0xD842)), "Ab", 1},
        {"lone low surrogate", 0, "Ab", 2, QChar(0xDFB7) + QString("c"), "Abc", 3},
        {"whole astral character", 3, "a", 1, Yoshi + "b", "a" + Yoshi + "b", 4},
        {"joiner and marks are kept", 0, "", 0, "A\u200DB\u0301", "A\u200DB\u0301", 4},
        {"letter and mark over the limit", 3, "", 0, "abe\u0301", "ab", 2},
        {"mark typed after the limit's letter", 3, "abe", 3, "\u0301", "ab", 2},
        {"letter and mark at the start", 3, "xy", 0, "e\u0301", "xy", 0},
        {"letter and mark within the limit", 4, "", 0, "abe\u0301", "abe\u0301", 4},
    };
    for (const Case &c : cases) {
        QLineEdit field;
        if (c.limit > 0)
            field.setMaxLength(c.limit);
        LineText::Guard(&field);
        field.setText(c.before);
        field.setCursorPosition(c.cursor);
        field.insert(c.inserted);
        EXPECT_EQ(field.text(), c.kept) << c.what;
        EXPECT_EQ(field.cursorPosition(), c.cursorAfter) << c.what;
    }
}
