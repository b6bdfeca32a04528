#include "ui/LineText.h"

#include <QClipboard>
#include <QApplication>
#include <QComboBox>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QMenu>
#include <QContextMenuEvent>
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

namespace {

// One real edit of a field: a key typed, an input method's text committed,
// a paste, a cursor key, an undo; or the program setting the field's limit.
struct Edit {
    enum Kind { Type, Commit, Paste, Key, Select, Limit } kind;
    QString text;       // what arrives
    int key = 0;        // Key: the key, with `modifiers`
    Qt::KeyboardModifiers modifiers = Qt::NoModifier;
    int at = -1;        // Commit: where the input method puts the cursor; Select: start; Limit: the limit
    int length = 0;     // Select: units selected
};

Edit typed(const QString &text) { return {Edit::Type, text}; }
Edit committed(const QString &text, int cursorAt = -1) { return {Edit::Commit, text, 0, Qt::NoModifier, cursorAt}; }
Edit pasted(const QString &text) { return {Edit::Paste, text}; }
Edit key(int k, Qt::KeyboardModifiers m = Qt::NoModifier) { return {Edit::Key, {}, k, m}; }
Edit selected(int start, int length) { return {Edit::Select, {}, 0, Qt::NoModifier, start, length}; }
Edit limited(int limit) { return {Edit::Limit, {}, 0, Qt::NoModifier, limit}; }
const Edit Undo = key(Qt::Key_Z, Qt::ControlModifier);
const Edit Redo = key(Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);

void apply(QLineEdit &field, const Edit &e)
{
    switch (e.kind) {
    case Edit::Type:
        QTest::sendKeyEvent(QTest::Click, &field, Qt::Key_unknown, e.text, Qt::NoModifier);
        break;
    case Edit::Commit: {
        QList<QInputMethodEvent::Attribute> attributes;
        if (e.at >= 0)
            attributes.append({QInputMethodEvent::Selection, e.at, 0, QVariant()});
        QInputMethodEvent commit(QString(), attributes);
        commit.setCommitString(e.text);
        QCoreApplication::sendEvent(&field, &commit);
        break;
    }
    case Edit::Paste:
        QApplication::clipboard()->setText(e.text);
        QTest::keyClick(&field, Qt::Key_V, Qt::ControlModifier);
        break;
    case Edit::Key:
        QTest::keyClick(&field, Qt::Key(e.key), e.modifiers);
        break;
    case Edit::Select:
        field.setSelection(e.at, e.length);
        break;
    case Edit::Limit:
        LineText::SetLimit(&field, e.at);
        break;
    }
}

// A guarded field with the focus, holding `text` with the cursor at its end.
void prepare(QLineEdit &field, int limit, const QString &text)
{
    field.setMaxLength(limit);
    LineText::Guard(&field);
    field.setText(text);
    field.show();
    QApplication::setActiveWindow(&field);
    field.setFocus();
}

const QString Grin = QString::fromUcs4(U"\U0001F600");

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
        prepare(field, c.limit, c.before);
        field.setSelection(c.cursor, c.selected);
        apply(field, c.by == By::Key ? typed(c.arriving) : c.by == By::InputMethod ? committed(c.arriving) : pasted(c.arriving));
        EXPECT_EQ(field.text(), c.kept) << c.what;
        EXPECT_EQ(field.cursorPosition(), c.cursorAfter) << c.what;
    }
}

// What a field at its limit held stays, its undo history too, whatever
// arrives and however: a character of a script whose letters the boundary
// finder splits from a following astral character, an input method that
// moves the cursor as it commits, a paste over part of a letter's marks.
TEST(LineText, AtTheLimitTheFieldKeepsWhatItHeldAndItsHistory)
{
    struct Case {
        const char *what;
        int limit;
        QString before;
        std::vector<Edit> edits;
        QString kept;
    };
    const QString ram = QStringLiteral("\u0930\u093E\u092E");   // "राम"
    const Case cases[] = {
        {"mark, Devanagari letter, astral character pasted", 4, "abcd",
         {pasted(QString("\u0301\u0937") + QString::fromUcs4(U"\U0001F618"))}, "abcd"},
        {"Devanagari vowel sign, letter, astral character pasted", 3, ram,
         {pasted(QString("\u093E\u092E ") + Grin)}, ram},
        {"mark, Thai letter, astral letter committed", 4, "abcd",
         {committed(QString("\u0308\u0E01") + QString::fromUcs4(U"\U0001D400"))}, "abcd"},
        {"commit that puts the cursor at the end", 5, "abcde", {key(Qt::Key_Home), committed("xy", 7)}, "abcde"},
        {"paste over a decomposed letter", 5, "abce\u0301", {selected(3, 2), pasted("e\u0302\u0303")}, "abc"},
        {"commit over a decomposed letter", 5, "abce\u0301", {selected(3, 2), committed("e\u0302\u0303")}, "abc"},
        {"refused key, then undo", 5, "", {typed("a"), typed("b"), typed("c"), typed("d"), pasted("x"), typed("y"), Undo}, "abcd"},
        {"refused commit, then undo", 5, "", {typed("abcd"), pasted("x"), committed("y"), Undo}, "abcd"},
        {"refused paste, then undo", 5, "", {typed("abcd"), pasted("x"), pasted("yz"), Undo}, "abcd"},
        {"paste cut to fit, then undo", 5, "", {typed("abc"), pasted("xyz"), Undo}, "abc"},
        {"paste cut to fit, undo, redo", 5, "", {typed("abc"), pasted("xyz"), Undo, Redo}, "abcxy"},
        // The field takes back a refused key, but not a refused redo.
        {"redo with no room after the limit was lowered", 10, "",
         {typed("abcdef"), key(Qt::Key_Left), key(Qt::Key_End), typed("gh"), Undo, limited(6), Redo, typed("x")}, "abcdef"},
    };
    for (const Case &c : cases) {
        QLineEdit field;
        prepare(field, c.limit, c.before);
        for (const Edit &e : c.edits)
            apply(field, e);
        EXPECT_EQ(field.text(), c.kept) << c.what;
    }
}

// Random runs of real edits at small limits, against what the field must
// keep: never more than its limit, no half of a character, and of a change
// what the field held outside the selection it replaced, with at most a
// beginning of what arrived between (nothing, when it came with no room).
TEST(LineText, RandomEditsAtSmallLimitsNeverLoseWhatTheFieldHeld)
{
    const QString pieces[] = {"a", "b", "\u0301", "\u0308", "\u0937", "\u093E", "\u0E01", "\u0E34", Yoshi, Grin,
                              "e\u0301", "\u200D", "\t"};
    quint32 seed = 20261215;
    const auto next = [&seed](quint32 n) {
        seed = seed * 1664525u + 1013904223u;
        return (seed >> 8) % n;
    };
    for (int run = 0; run < 500; ++run) {
        QLineEdit field;
        const int limit = 1 + int(next(5));
        prepare(field, limit, QString());
        for (int step = 0; step < 25; ++step) {
            const QString held = field.text();
            const int selStart = field.hasSelectedText() ? field.selectionStart() : field.cursorPosition();
            const int selEnd = field.hasSelectedText() ? field.selectionEnd() : selStart;
            // The cursor can stand inside a character outside the basic
            // plane (after some scripts' letters): a change there keeps
            // that character whole.
            const auto inside = [&held](int p) { return p > 0 && p < held.size() && held[p].isLowSurrogate(); };
            const int start = selStart + (inside(selStart) ? 1 : 0);
            int end = selEnd - (selEnd > selStart && inside(selEnd) ? 1 : 0);
            end = qMax(start, end);
            QString arriving;
            for (quint32 n = 1 + next(4); n > 0; --n)
                arriving += pieces[next(std::size(pieces))];
            Edit edit = typed(arriving);
            bool inserts = true;
            switch (next(8)) {
            case 0: case 1: edit = typed(arriving); break;
            case 2: edit = committed(arriving); break;
            case 3: edit = pasted(arriving); break;
            case 4: edit = key(Qt::Key_Left, next(2) ? Qt::ShiftModifier : Qt::NoModifier); inserts = false; break;
            case 5: edit = key(Qt::Key_Home, Qt::ShiftModifier); inserts = false; break;
            case 6: edit = Undo; inserts = false; break;
            default: edit = key(Qt::Key_Backspace); inserts = false; break;
            }
            apply(field, edit);
            const QString now = field.text();
            const std::string where = "run " + std::to_string(run) + " step " + std::to_string(step) + " limit "
                                      + std::to_string(limit) + ": " + held.toStdString() + " -> " + now.toStdString()
                                      + " (" + std::to_string(int(edit.kind)) + " of " + arriving.toStdString() + " at "
                                      + std::to_string(start) + "-" + std::to_string(end) + ")";
            ASSERT_LE(LineText::Length(now), limit) << where;
            for (qsizetype i = 0; i < now.size(); ++i)
                ASSERT_TRUE(!now[i].isSurrogate()
                            || (now[i].isHighSurrogate() && i + 1 < now.size() && now[i + 1].isLowSurrogate() && ++i))
                    << where;
            if (!inserts || now == held)
                continue;
            // What the field held outside the selection stays, in place.
            ASSERT_TRUE(now.startsWith(held.left(start)) && now.endsWith(held.mid(end))
                        && now.size() >= start + held.size() - end)
                << where;
            // Between them, a beginning of what arrived (less what no line holds).
            QString clean = arriving;
            clean.remove('\t');
            ASSERT_TRUE(clean.startsWith(now.mid(start, now.size() - (held.size() - end) - start))) << where;
        }
    }
}

// An editable list box takes the keys of its line itself: a paste there is
// cut to fit as one step of the line's undo history too.
TEST(LineText, ListBoxLineKeepsItsHistoryAtTheLimit)
{
    QComboBox list;
    list.setEditable(true);
    list.lineEdit()->setMaxLength(5);
    LineText::Guard(list.lineEdit());
    list.show();
    QApplication::setActiveWindow(&list);
    list.setFocus();
    QTest::keyClicks(&list, "abc");
    QApplication::clipboard()->setText("xyz");
    QTest::keyClick(&list, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(list.lineEdit()->text(), "abcxy");
    QTest::keyClick(&list, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(list.lineEdit()->text(), "abc");
}

// A paste from the field's own menu is cut to fit as one step of its undo
// history, as a paste by key is.
TEST(LineText, MenuPasteKeepsTheHistoryAtTheLimit)
{
    QLineEdit field;
    prepare(field, 5, QString());
    QTest::keyClicks(&field, "abc");
    QApplication::clipboard()->setText("xyz");
    QContextMenuEvent menuEvent(QContextMenuEvent::Mouse, QPoint(2, 2), field.mapToGlobal(QPoint(2, 2)));
    QCoreApplication::sendEvent(&field, &menuEvent);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    QAction *paste = nullptr;
    for (QAction *item : menu->actions())
        if (item->text().startsWith("&Paste"))
            paste = item;
    ASSERT_NE(paste, nullptr);
    paste->trigger();
    menu->close();
    EXPECT_EQ(field.text(), "abcxy");
    QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(field.text(), "abc");
}

// Where there is a selection to paste (X11), Ctrl+Shift+Insert and the
// middle button paste it, not the clipboard; a platform with none skips.
TEST(LineText, SelectionPasteTakesTheSelection)
{
    QClipboard *clipboard = QApplication::clipboard();
    if (!clipboard->supportsSelection())
        GTEST_SKIP() << "no selection paste here";
    const bool byKey = QKeyEvent(QEvent::KeyPress, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier)
                           .matches(QKeySequence::Paste);
    for (const bool middle : {false, true}) {
        if (!middle && !byKey)
            continue;
        for (const QString &selection : {QString("xy"), QString("vwxyz")}) {
            QLineEdit field;
            prepare(field, 5, "abc");
            clipboard->setText("clipboard");
            clipboard->setText(selection, QClipboard::Selection);
            if (middle)
                QTest::mouseClick(&field, Qt::MiddleButton, Qt::NoModifier, QPoint(field.width() - 2, field.height() / 2));
            else
                QTest::keyClick(&field, Qt::Key_Insert, Qt::ControlModifier | Qt::ShiftModifier);
            EXPECT_EQ(field.text(), "abc" + selection.left(2)) << selection.toStdString() << middle;
            QTest::keyClick(&field, Qt::Key_Z, Qt::ControlModifier);
            EXPECT_EQ(field.text(), "abc") << selection.toStdString() << middle;
        }
    }
}
