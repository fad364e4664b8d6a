#include "platform/SabrimoError.h"

#include <utility>

TSabrimoError::TSabrimoError(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

QString TSabrimoError::BoxText() const
{
    if (!m_message.isEmpty() && m_message.back() > QLatin1Char('.'))
        return m_message + QLatin1Char('.');
    return m_message;
}
