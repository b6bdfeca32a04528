#include "ui/LineText.h"

#include <QLineEdit>

namespace {

// The default of a line edit: no limit was set.
constexpr int Unlimited = 32767;

// Code units of the character that ends just before `pos`.
int lastCharacterUnits(const QString &text, int pos)
{
    return pos >= 2 && text[pos - 1].isLowSurrogate() && text[pos - 2].isHighSurrogate() ? 2 : 1;
}

}

LineTextValidator::LineTextValidator(int limit, QObject *parent)
    : QValidator(parent)
    , m_limit(limit)
{
}

QValidator::State LineTextValidator::validate(QString &input, int &pos) const
{
    for (int i = 0; i < input.size();) {
        if (input[i].category() == QChar::Other_Control) {
            input.remove(i, 1);
            if (i < pos)
                --pos;
        } else {
            ++i;
        }
    }
    if (m_limit > 0) {
        qsizetype excess = LineText::Length(input) - m_limit;
        // What was just typed or pasted ends at the cursor.
        for (; excess > 0 && pos > 0; --excess) {
            const int units = lastCharacterUnits(input, pos);
            pos -= units;
            input.remove(pos, units);
        }
        for (; excess > 0; --excess)
            input.chop(lastCharacterUnits(input, int(input.size())));
    }
    return Acceptable;
}

namespace LineText {

qsizetype Length(QStringView text)
{
    qsizetype n = text.size();
    for (qsizetype i = 0; i + 1 < text.size(); ++i)
        if (text[i].isHighSurrogate() && text[i + 1].isLowSurrogate()) {
            --n;
            ++i;
        }
    return n;
}

void Guard(QLineEdit *field)
{
    // Guarded already, or a field with rules of its own.
    if (field->validator())
        return;
    const int limit = field->maxLength() < Unlimited ? field->maxLength() : 0;
    field->setMaxLength(Unlimited);
    field->setValidator(new LineTextValidator(limit, field));
}

int Limit(const QLineEdit *field)
{
    const auto *v = qobject_cast<const LineTextValidator *>(field->validator());
    return v ? v->Limit() : 0;
}

void SetLimit(QLineEdit *field, int limit)
{
    Guard(field);
    if (auto *v = const_cast<LineTextValidator *>(qobject_cast<const LineTextValidator *>(field->validator())))
        v->SetLimit(limit);
}

}
