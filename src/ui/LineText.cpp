#include "ui/LineText.h"

#include "platform/TextCut.h"

#include <QLineEdit>

namespace {

// The default of a line edit: no limit was set.
constexpr int Unlimited = 32767;

// A unit no one-line text holds (the halves of a character outside the
// basic plane are looked at in pairs before this).
bool refused(QChar c)
{
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || c.isSurrogate() || u == 0x2028 || u == 0x2029
           || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

}

LineTextValidator::LineTextValidator(int limit, QObject *parent)
    : QValidator(parent)
    , m_limit(limit)
{
}

QValidator::State LineTextValidator::validate(QString &input, int &pos) const
{
    for (qsizetype i = 0; i < input.size();) {
        if (input[i].isHighSurrogate() && i + 1 < input.size() && input[i + 1].isLowSurrogate()) {
            i += 2;
        } else if (refused(input[i])) {
            input.remove(i, 1);
            if (i < pos)
                --pos;
        } else {
            ++i;
        }
    }
    if (m_limit > 0) {
        // What was just typed or pasted ends at the cursor; once the cursor
        // is at the start, the text's end gives way.
        while (LineText::Length(input) > m_limit) {
            const TextCut::Span last = TextCut::CharacterBefore(input, pos > 0 ? pos : input.size());
            input.remove(last.start, last.end - last.start);
            pos = int(qMin<qsizetype>(pos, last.start));
        }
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
