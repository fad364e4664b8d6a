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
// bytes are such a file, by the rule of the kind of file. The mark is no
// CP932 (0xEF 0xBB has no character), and CP932 without it is never taken
// for UTF-8, so no file the program wrote changes meaning; UTF-8 without
// the mark that happens to be CP932 as well stays CP932.
enum class TUtf8Rule {
    // The settings: what follows a UTF-8 byte-order mark, unless it is CP932
    // and not UTF-8. The program keeps a mark it found before ASCII and
    // writes its own CP932 values after it.
    MarkUnlessCp932,
    // The table, which the program writes without a mark: all that follows
    // a mark, a stray invalid byte included, and UTF-8 that is not CP932.
    MarkOrNotCp932,
};
bool IsUtf8Instead(const QByteArray& bytes, TUtf8Rule rule);

// Whether the bytes are well-formed UTF-8 (no overlong forms, surrogates or
// code points above U+10FFFF).
bool IsUtf8(QByteArrayView bytes);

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
