#pragma once

#include <QByteArray>
#include <QString>
#include <exception>

// The one error an action raises when it meets bad input or a failed
// operation. It carries a fixed Japanese message; the error box shows it.
class TSabrimoError : public std::exception {
public:
    explicit TSabrimoError(QString message);

    const QString& Message() const noexcept { return m_message; }
    // The text as the error box shows it: a full stop is added when the
    // message's last character sorts after "." (so every Japanese message
    // ends with one).
    QString BoxText() const;
    const char* what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// Called inside a catch block: the text of the exception being handled, as
// the error box shows it. The program's own error gives its message, lack
// of memory and other standard exceptions their texts, anything else the
// general message; every window and sabrimo-calc report failures with it.
QString CurrentErrorText();

// The platform's own failure texts, shown the same way as the program's.
namespace PlatformMessages {
inline const QString RangeCheck = QStringLiteral("範囲チェックエラー");
inline const QString Overflow = QStringLiteral("浮動小数点数のオーバーフロー");
inline const QString InvalidOperation = QStringLiteral("不正な浮動小数点数演算命令");
inline const QString ZeroDivide = QStringLiteral("0 による浮動小数点数除算");
inline const QString OutOfMemory = QStringLiteral("メモリが足りません");
inline const QString Unexpected = QStringLiteral("予期しないエラーが発生しました");
}
