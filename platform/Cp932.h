#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

// The Windows Japanese code page (windows-31j), in which the program's own
// files and the weather files are stored. Read and written with the
// program's own table (Cp932Table.h), the same on every system.
namespace Cp932 {

// As Windows reads its code page, except that bytes that are not valid
// CP932 become U+FFFD, one for each byte that cannot start or end a
// character, and never a blank or control character; *malformed tells
// whether that happened.
QString Decode(const QByteArray& bytes, bool* malformed = nullptr);

// Whether Decode would read the bytes without a U+FFFD; plain ASCII is
// answered without decoding.
bool IsWellFormed(const QByteArray& bytes);

// Decodes the lines of a file one by one, each on its own and exactly as
// Decode reads it. It holds nothing: the table needs no opening, so a
// reader may keep one for a whole file or make one for each line.
class TLineDecoder {
public:
    QString Decode(const QByteArray& bytes, bool* malformed = nullptr) const;
};

// Files of the program's own are CP932, yet another program may have saved
// one as UTF-8 (a spreadsheet's "CSV UTF-8", a text editor). Whether these
// bytes are such a file: UTF-8 after a UTF-8 byte-order mark, or, where
// `unmarked` allows it, UTF-8 that is not CP932. The mark is no CP932
// (0xEF 0xBB has no character), and CP932 without it is never taken for
// UTF-8, so no file the program wrote changes meaning; UTF-8 without the
// mark that happens to be CP932 as well stays CP932.
enum class TUnmarkedUtf8 { Cp932, Utf8WhereNotCp932 };
bool IsUtf8Instead(const QByteArray& bytes, TUnmarkedUtf8 unmarked);

// UTF-8 bytes as text, a leading byte-order mark dropped.
QString DecodeUtf8(const QByteArray& bytes);

// Whether every byte is ASCII, which reads the same in both encodings.
bool IsAscii(QByteArrayView bytes);

// Text that may come from elsewhere in either encoding: bytes that are
// valid UTF-8 and hold non-ASCII text are read as UTF-8 (a byte-order mark
// dropped), all others as CP932.
QString DecodeUtf8OrCp932(const QByteArray& bytes);

// ASCII characters are written as themselves, and U+FFFD (a byte that was
// not CP932 when the text was read) as the geta mark U+3013. Throws
// TSabrimoError naming `what` and the first character that CP932 cannot
// store (any outside the Basic Multilingual Plane among them): such a text
// is never written with substitutes.
QByteArray Encode(const QString& text, const QString& what);

}
