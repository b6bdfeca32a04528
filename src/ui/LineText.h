#pragma once

#include <QClipboard>
#include <QString>
#include <QValidator>

class QLineEdit;

// What a one-line text field takes, however the text arrives (typed,
// pasted, dropped or put there by the program):
//   - no control characters (tab, line breaks, NUL...), no line or
//     paragraph separator (U+2028, U+2029), no bidi control (U+202A-U+202E,
//     U+2066-U+2069: they turn the rest of a printed line around) and no
//     half of a character outside the basic plane (stored, it becomes
//     U+FFFD): they are dropped and the rest of the text is kept;
//   - at most `limit` characters, counted as the database's columns count
//     them (code points: a character outside the basic plane is one, not
//     two; a combining mark is one of its own), so that what is shown is
//     what can be stored. A character that would cross the limit is refused
//     whole, never cut: a letter with its combining marks is kept or left
//     out whole, never stored without its marks. What arrives (a key, an
//     input method's text, a paste, a drop) gives way, from its end; what
//     the field held before never does: a mark with no room is refused,
//     never joined to the letter before it and taken away with it.
//   - what is refused whole changes nothing, not even the field's undo
//     history; a paste cut to fit is one step of it, as any paste.
class LineTextValidator : public QValidator
{
    Q_OBJECT

public:
    // The field's guard, owned by it. The field is watched so that a
    // change is known from where it began (its cursor and selection before
    // it), not guessed from the text after it.
    LineTextValidator(int limit, QLineEdit *field);

    int Limit() const { return m_limit; }
    void SetLimit(int limit) { m_limit = limit; }

    State validate(QString &input, int &pos) const override;

    // What the field held before a change: its text, and the units a
    // change replaces (its selection, or none at its cursor).
    struct Before {
        QString text;
        qsizetype start = 0;
        qsizetype end = 0;
    };

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Remember();
    void CursorMoved();
    bool Paste(QClipboard::Mode mode);

    int m_limit;
    QLineEdit *m_field;
    Before m_before;
    // The text of the change last refused whole, until the next check.
    mutable QString m_refused;
};

namespace LineText {

// Characters of a text as the database counts them.
qsizetype Length(QStringView text);

// Puts the field under those rules; its maximum length, when set, becomes
// the limit in characters (its own count of UTF-16 units is lifted).
void Guard(QLineEdit *field);
// The field's limit in characters (Guard first); 0 when it has none.
int Limit(const QLineEdit *field);
void SetLimit(QLineEdit *field, int limit);

}
