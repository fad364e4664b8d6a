#pragma once

#include <QByteArray>
#include <QString>
#include <QStringDecoder>

// The Windows Japanese code page (windows-31j), in which the program's own
// files and the weather files are stored.
namespace Cp932 {

// As Windows reads its code page, except that bytes that are not valid
// CP932 become U+FFFD, one for each byte that cannot start or end a
// character, and never a blank or control character; *malformed tells
// whether that happened.
QString Decode(const QByteArray& bytes, bool* malformed = nullptr);

// Whether Decode would read the bytes without a U+FFFD; plain ASCII is
// answered without decoding.
bool IsWellFormed(const QByteArray& bytes);

// Decodes many short texts, such as the lines of a settings file, with one
// converter, which costs more to open than a line costs to decode. Each text
// is decoded on its own and reads exactly as Decode reads it.
class TLineDecoder {
public:
    TLineDecoder();
    QString Decode(const QByteArray& bytes, bool* malformed = nullptr);

private:
    QStringDecoder m_converter;
};

// Text that may come from elsewhere in either encoding: bytes that are
// valid UTF-8 and hold non-ASCII text are read as UTF-8 (a byte-order mark
// dropped), all others as CP932.
QString DecodeUtf8OrCp932(const QByteArray& bytes);

// ASCII characters are written as themselves. Throws TSabrimoError naming
// `what` when the text holds a character that CP932 cannot store: such a
// text is never written with substitutes.
QByteArray Encode(const QString& text, const QString& what);

}
