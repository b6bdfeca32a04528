#pragma once

#include <QString>
#include <QValidator>

class QLineEdit;

// What a one-line text field takes, however the text arrives (typed,
// pasted, dropped or put there by the program):
//   - no control characters (tab, line breaks, NUL...): they are dropped and
//     the rest of the text is kept;
//   - at most `limit` characters, counted as the database's columns count
//     them (a character outside the basic plane is one, not two), so that
//     what is shown is what can be stored. A character that would cross the
//     limit is refused whole, never cut in half: typed or pasted text loses
//     what comes last before the cursor, as a line edit's own limit does.
class LineTextValidator : public QValidator
{
    Q_OBJECT

public:
    LineTextValidator(int limit, QObject *parent);

    int Limit() const { return m_limit; }
    void SetLimit(int limit) { m_limit = limit; }

    State validate(QString &input, int &pos) const override;

private:
    int m_limit;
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
