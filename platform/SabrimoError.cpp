/*
 * Stores a UTF-8 copy of the message for what() when the error is constructed, and formats texts
 * for the error box. CurrentErrorText rethrows the exception being handled to choose its text.
 */
#include "platform/SabrimoError.h"

#include <new>
#include <utility>

TSabrimoError::TSabrimoError(QString message)
    : m_message(std::move(message)), m_utf8(m_message.toUtf8())
{
}

QString TSabrimoError::BoxText() const
{
    // Compares UTF-16 code units, so a message that ends in "。" or a letter also gets a "."; an
    // empty message stays empty.
    if (!m_message.isEmpty() && m_message.back() > QLatin1Char('.'))
        return m_message + QLatin1Char('.');
    return m_message;
}

QString CurrentErrorText()
{
    QString text;
    try {
        throw;
    } catch (const TSabrimoError& error) {
        text = error.Message();
    } catch (const std::bad_alloc&) {
        text = PlatformMessages::OutOfMemory;
    } catch (const std::exception& error) {
        text = QString::fromLocal8Bit(error.what());
    } catch (...) {
        text = PlatformMessages::Unexpected;
    }
    return TSabrimoError(text).BoxText();
}
