/*
 * Builds the error value: the description is kept as UTF-8 for what() and as a QString.
 */
#include "platform/AppError.h"

AppError::AppError(int number, QString source, QString description)
    : std::runtime_error(description.toStdString()),
      m_number(number),
      m_source(std::move(source)),
      m_description(std::move(description))
{
}

QString AppError::numberAndText() const
{
    return QString::number(m_number) + QStringLiteral(": ") + m_description;
}
