#include "platform/IniFile.h"

#include "platform/Cp932.h"
#include "platform/DateTimeText.h"
#include "platform/FileErrorText.h"
#include "platform/FileName.h"
#include "platform/NumberParse.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QFileInfo>
#include <QLockFile>
#include <QStorageInfo>

#include <cerrno>

#include <utility>

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");
const QByteArray kUtf8Mark = QByteArrayLiteral("\xEF\xBB\xBF");

// How long a save waits for another program's save of the same file; a lock
// left by a program that died is taken over at once.
constexpr int kLockWaitMs = 10000;

// An editor that saved the file as UTF-8 may have put a byte-order mark in
// front of the first line; it is not part of that line, which may be the
// first section's header. The mark stays in the file.
qsizetype TextBegin(const QByteArray& bytes)
{
    return bytes.startsWith(kUtf8Mark) ? kUtf8Mark.size() : 0;
}

// A settings file that an editor saved as UTF-8 with its byte-order mark
// is read as UTF-8. One of ASCII alone reads the same either way and stays
// as it is, mark and all; CP932 after the mark (the program's own values
// written after a kept mark) is still CP932.
bool StoredAsUtf8(const QByteArray& bytes)
{
    return Cp932::IsUtf8Instead(bytes, Cp932::TUtf8Rule::MarkUnlessCp932)
        && !Cp932::IsAscii(QByteArrayView(bytes).sliced(TextBegin(bytes)));
}

bool IsBlank(QChar c)
{
    return c == u' ' || c == u'\t';
}

bool IsBlankByte(char c)
{
    return c == ' ' || c == '\t';
}

// Only spaces and tabs count as blanks, as in the profile files; a
// full-width space belongs to the name or value.
QString TrimBlanks(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

char16_t FoldAscii(char16_t c)
{
    return c >= u'A' && c <= u'Z' ? static_cast<char16_t>(c - u'A' + u'a') : c;
}

// Names match without regard to ASCII case only, as Windows compares them:
// full-width letters and other scripts are never folded, so "Ｄａｔｅ" and
// "ｄａｔｅ" stay two different keys.
bool SameName(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i) {
        if (FoldAscii(a[i].unicode()) != FoldAscii(b[i].unicode()))
            return false;
    }
    return true;
}

// One line of the file as bytes: [begin, textEnd) is its text, [textEnd,
// end) its line break (empty for a last line without one). The file is
// split at CR and LF bytes, which never occur inside a CP932 character, so
// every line can be decoded on its own and lines that are not CP932 are
// carried over untouched.
struct RawLine {
    qsizetype begin = 0;
    qsizetype textEnd = 0;
    qsizetype end = 0;
};

// The line that starts at `begin` (< bytes.size()).
RawLine LineAt(const QByteArray& bytes, qsizetype begin)
{
    const qsizetype size = bytes.size();
    qsizetype i = begin;
    while (i < size && bytes[i] != '\r' && bytes[i] != '\n')
        ++i;
    const qsizetype textEnd = i;
    if (i < size)
        i += bytes[i] == '\r' && i + 1 < size && bytes[i + 1] == '\n' ? 2 : 1;
    return {begin, textEnd, i};
}

// The first byte of a line that is not a blank, or 0 for a blank line.
// It starts a character, and "[" and ";" as a first byte are those
// characters themselves, so this tells a section header or a comment
// without decoding the line.
char FirstNonBlankByte(const QByteArray& bytes, const RawLine& line)
{
    for (qsizetype i = line.begin; i < line.textEnd; ++i) {
        if (!IsBlankByte(bytes[i]))
            return bytes[i];
    }
    return 0;
}

// Where a key stands in the file.
struct KeyPlace {
    bool sectionFound = false; // the first section of the name
    RawLine lastEntry; // its last key line, or the header itself
    std::optional<RawLine> keyLine; // the first matching key in that section
    QString value;
};

// CR, LF, "[", ";", "=" and blanks are never part of another character in
// UTF-8 either, so the scan below holds for both encodings.
KeyPlace FindKey(const QByteArray& bytes, bool utf8, const QString& section, const QString& key)
{
    KeyPlace place;
    const Cp932::TLineDecoder cp932;
    const auto decode = [&](const QByteArray& text) { return utf8 ? QString::fromUtf8(text) : cp932.Decode(text); };
    for (qsizetype begin = TextBegin(bytes); begin < bytes.size();) {
        const RawLine raw = LineAt(bytes, begin);
        begin = raw.end;
        const char first = FirstNonBlankByte(bytes, raw);
        // Before the section only its header matters.
        if (first == ';' || (!place.sectionFound && first != '['))
            continue;
        if (first == '[') {
            const QString text = TrimBlanks(decode(bytes.mid(raw.begin, raw.textEnd - raw.begin)));
            const qsizetype close = text.indexOf(u']');
            if (close < 0)
                continue;
            // Only the first section of a name counts; a later one of the same
            // name is never read.
            if (place.sectionFound)
                break;
            if (SameName(TrimBlanks(text.mid(1, close - 1)), section)) {
                place.sectionFound = true;
                place.lastEntry = raw;
            }
            continue;
        }
        // "=" is never the second byte of a character, so the name can be
        // decoded without the value, which may be long.
        const qsizetype equals = bytes.indexOf('=', raw.begin);
        if (equals < 0 || equals >= raw.textEnd)
            continue;
        place.lastEntry = raw;
        if (SameName(TrimBlanks(decode(bytes.mid(raw.begin, equals - raw.begin))), key)) {
            place.keyLine = raw;
            place.value = TrimBlanks(decode(bytes.mid(equals + 1, raw.textEnd - equals - 1)));
            return place;
        }
    }
    return place;
}

bool HasLineBreak(const QString& text)
{
    return text.contains(u'\r') || text.contains(u'\n');
}

// Names that could not be found again once written: a line break splits the
// line, "=" ends a key and "]" ends a section header; a key line that
// starts with ";" is a comment and one that starts with "[" a header.
void CheckNames(const QString& section, const QString& key, const QString& what)
{
    const auto reject = [&](const QString& name) {
        throw TSabrimoError(QStringLiteral("'%1' は %2 の項目名として保存できません").arg(name, what));
    };
    if (HasLineBreak(section) || section.contains(u']'))
        reject(section);
    if (HasLineBreak(key) || key.contains(u'=') || key.startsWith(u';') || key.startsWith(u'['))
        reject(key);
}

QByteArray ReplaceValue(const QByteArray& bytes, const RawLine& line, const QByteArray& value)
{
    // The key stays as written; everything after "=" is the old value, so
    // blanks kept there would add to a value that starts with blanks on
    // every save.
    const qsizetype valueBegin = bytes.indexOf('=', line.begin) + 1;
    return bytes.left(valueBegin) + value + bytes.mid(line.textEnd);
}

QByteArray InsertLineAfter(const QByteArray& bytes, const RawLine& line, const QByteArray& text)
{
    const bool unterminated = line.textEnd == line.end;
    return bytes.left(line.end) + (unterminated ? kLineBreak : QByteArray()) + text + kLineBreak
           + bytes.mid(line.end);
}

std::optional<QString> ValueIn(const QByteArray& bytes, bool utf8, const QString& section, const QString& key)
{
    KeyPlace place = FindKey(bytes, utf8, TrimBlanks(section), TrimBlanks(key));
    if (!place.keyLine)
        return std::nullopt;
    return std::move(place.value);
}

QByteArray AppendSection(const QByteArray& bytes, const QByteArray& section, const QByteArray& entry)
{
    QByteArray result = bytes;
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r'))
        result += kLineBreak;
    return result + '[' + section + ']' + kLineBreak + entry + kLineBreak;
}

// Why the lock file could not be made. Qt tells only "permission" or
// "unknown"; the number its failed call left says more. A full disk lets
// the lock file be made but not written, which Qt reports as unknown
// after removing the file again, so the room left is asked as well.
QString LockReason(const QLockFile& lock, const QString& path, int systemError)
{
    if (systemError != 0 && systemError != ENOENT)
        return FileErrorText::Reason(QFileDevice::OpenError, systemError);
    if (lock.error() == QLockFile::PermissionError)
        return FileErrorText::Reason(QFileDevice::PermissionsError, 0);
    if (QStorageInfo(QFileInfo(path).absolutePath()).bytesAvailable() == 0)
        return FileErrorText::Reason(QFileDevice::ResourceError, ENOSPC);
    return FileErrorText::Reason(QFileDevice::OpenError, systemError);
}

}

namespace IniText {

std::optional<QString> Value(const QByteArray& bytes, const QString& section, const QString& key)
{
    return ValueIn(bytes, StoredAsUtf8(bytes), section, key);
}

QByteArray WithValue(const QByteArray& bytes, const QString& section, const QString& key, const QString& value,
                     const QString& what)
{
    const QString sectionName = TrimBlanks(section);
    const QString keyName = TrimBlanks(key);
    CheckNames(sectionName, keyName, what);
    if (HasLineBreak(value))
        throw TSabrimoError(QStringLiteral("%1 の [%2] %3 に改行を含む値は保存できません").arg(what, sectionName, keyName));
    const QByteArray sectionBytes = Cp932::Encode(sectionName, what);
    const QByteArray keyBytes = Cp932::Encode(keyName, what);
    const QByteArray valueBytes = Cp932::Encode(value, what);

    // A file read as UTF-8 is stored as CP932 whole, mark dropped, so that it
    // never holds both; a character CP932 cannot hold leaves it untouched.
    if (StoredAsUtf8(bytes))
        return WithValue(Cp932::Encode(Cp932::DecodeUtf8(bytes), what), section, key, value, what);
    const KeyPlace place = FindKey(bytes, false, sectionName, keyName);
    if (place.keyLine)
        return ReplaceValue(bytes, *place.keyLine, valueBytes);
    const QByteArray entry = keyBytes + '=' + valueBytes;
    if (place.sectionFound)
        return InsertLineAfter(bytes, place.lastEntry, entry);
    return AppendSection(bytes, sectionBytes, entry);
}

}

TIniFile::TIniFile(QString path, const TextFile::TFileKind& kind, TextFile::TSource source)
    : m_path(std::move(path))
    , m_kind(kind)
    , m_source(source)
{
}

const QByteArray& TIniFile::Bytes() const
{
    if (!m_bytes) {
        const bool exists = FileName::Status(m_path).kind != FileName::TKind::Missing;
        m_bytes = exists ? TextFile::ReadBytes(m_path, m_kind, m_source) : QByteArray();
        m_utf8 = StoredAsUtf8(*m_bytes);
    }
    return *m_bytes;
}

bool TIniFile::ReadAsUtf8() const
{
    Bytes();
    return m_utf8;
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    const QByteArray& bytes = Bytes();
    return ValueIn(bytes, m_utf8, section, key).value_or(defaultValue);
}

std::int32_t TIniFile::ReadInteger(const QString& section, const QString& key, std::int32_t defaultValue) const
{
    return ParseWholeNumber(ReadString(section, key, QString()), defaultValue);
}

double TIniFile::ReadDateTime(const QString& section, const QString& key, double defaultValue) const
{
    const QString text = ReadString(section, key, QString());
    if (text.isEmpty())
        return defaultValue;
    return DateTimeText::TryParse(text).value_or(defaultValue);
}

int TIniFile::FirstMalformedLine() const
{
    const QByteArray& bytes = Bytes();
    // The byte-order mark is no part of the first line; the lines keep their numbers.
    const qsizetype begin = TextBegin(bytes);
    return TextFile::FirstMalformedLine(QByteArray::fromRawData(bytes.constData() + begin, bytes.size() - begin), m_utf8);
}

QString TIniFile::ReadingNotice() const
{
    QString notice = ReadAsUtf8() ? TextFile::Utf8Notice(m_path) : QString();
    if (const int line = FirstMalformedLine())
        notice += TextFile::MalformedNotice(m_path, line, m_utf8);
    return notice;
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    Write({{section, key, value}});
}

void TIniFile::Write(const QList<TIniEntry>& entries)
{
    const QString shownPath = FileName::Shown(m_path);
    // Another program saving the same file between this read and this write
    // would lose what it wrote; the lock beside the file keeps the two
    // read-modify-writes apart.
    QLockFile lock(m_path + QStringLiteral(".lock"));
    errno = 0;
    if (!lock.tryLock(kLockWaitMs)) {
        const int systemError = errno;
        if (lock.error() == QLockFile::LockFailedError)
            throw TSabrimoError(QStringLiteral("ファイル %1 は別のプログラムが保存中のため書き込めません").arg(shownPath));
        throw TSabrimoError(QStringLiteral("ファイル %1 のロックファイルを作れないため書き込めません。%2")
                                .arg(shownPath, LockReason(lock, m_path, systemError)));
    }
    // Read afresh under the lock: what another program saved since this
    // object's read must stay. A file that exists but cannot be read throws
    // here, so it is never replaced by one made of these keys alone.
    const bool exists = FileName::Status(m_path).kind != FileName::TKind::Missing;
    QByteArray changed = exists ? TextFile::ReadBytes(m_path, m_kind) : QByteArray();
    // The new text is complete before anything is written, so a name or
    // value that cannot be stored leaves the file untouched.
    for (const TIniEntry& entry : entries)
        changed = IniText::WithValue(changed, entry.section, entry.key, entry.value, shownPath);
    TextFile::WriteBytesAtomically(m_path, changed);
    m_utf8 = StoredAsUtf8(changed);
    m_bytes = std::move(changed);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteDateTime(const QString& section, const QString& key, double value)
{
    WriteString(section, key, DateTimeText::Format(value));
}
