#include "ui/LineText.h"

#include <QClipboard>
#include <QApplication>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace {

const QString Yoshi = QString::fromUtf8("\xF0\xA0\xAE\xB7");   // U+20BB7, two UTF-16 units
const QString Yoshi2 = QString::fromUtf8("\xF0\xA0\xAE\xB8");  // U+20BB8: the same first half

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

// At a field's limit what arrives gives way, however it arrives; what the
// field held never does. A combining mark with no room is refused, never
// joined to the letter before it and taken away with it.
TEST(LineText, AtTheLimitWhatArrivesGivesWayAndWhatWasThereStays)
{
    enum class By { Key, InputMethod, Paste };
    struct Case {
        const char *what;
        int limit;
        QString before;
        int cursor;
        By by;
        QString arriving;
        QString kept;
        int cursorAfter;
        int selected = 0;   // units from the cursor, replaced by what arrives
    };
    const Case cases[] = {
        {"mark typed at the end", 5, "Smith", 5, By::Key, "\u0308", "Smith", 5},
        {"mark typed after the first letter", 5, "abcde", 1, By::Key, "\u0301", "abcde", 1},
        {"letter typed", 5, "Smith", 5, By::Key, "s", "Smith", 5},
        {"mark committed at the end", 5, "Smith", 5, By::InputMethod, "\u0308", "Smith", 5},
        {"mark committed after the first letter", 5, "abcde", 1, By::InputMethod, "\u0301", "abcde", 1},
        {"mark pasted at the end", 5, "Smith", 5, By::Paste, "\u0308", "Smith", 5},
        {"mark typed with room", 6, "Smith", 5, By::Key, "\u0308", "Smith\u0308", 6},
        {"mark committed with room", 6, "abcde", 1, By::InputMethod, "\u0301", "a\u0301bcde", 2},
        {"paste keeps what fits", 5, "abcd", 4, By::Paste, "xyz", "abcdx", 5},
        {"paste many times the limit", 5, "abc", 3, By::Paste, QString(30000, 'x'), "abcxx", 5},
        {"paste into the middle", 6, "abcd", 2, By::Paste, "xyz", "abxycd", 4},
        {"paste of letters like those beside it", 6, "Hello", 3, By::Paste, "ll", "Helllo", 4},
        {"decomposed letter left out whole", 5, "abcd", 4, By::Paste, "e\u0301f", "abcd", 4},
        {"decomposed letter into an empty field", 3, "", 0, By::Paste, "abe\u0301", "ab", 2},
        {"paste over a letter sharing its first half", 3, Yoshi + "bc", 0, By::Paste, Yoshi2 + "\u0301", "bc", 0, 2},
    };
    for (const Case &c : cases) {
        QLineEdit field;
        field.setMaxLength(c.limit);
        LineText::Guard(&field);
        field.setText(c.before);
        field.show();
        QApplication::setActiveWindow(&field);
        field.setFocus();
        field.setSelection(c.cursor, c.selected);
        switch (c.by) {
        case By::Key:
            QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, c.arriving, Qt::NoModifier);
            break;
        case By::InputMethod: {
            QInputMethodEvent commit;
            commit.setCommitString(c.arriving);
            QCoreApplication::sendEvent(&field, &commit);
            break;
        }
        case By::Paste:
            QApplication::clipboard()->setText(c.arriving);
            QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
            break;
        }
        EXPECT_EQ(field.text(), c.kept) << c.what;
        EXPECT_EQ(field.cursorPosition(), c.cursorAfter) << c.what;
    }
}
