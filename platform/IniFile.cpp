#include "platform/IniFile.h"

#include "leaf/VelFuncs.h"
#include "platform/Cp932.h"
#include "platform/DateTimeText.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFileInfo>
#include <QList>

#include <utility>

namespace {

const QByteArray kLineBreak = QByteArrayLiteral("\r\n");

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

QList<RawLine> SplitRawLines(const QByteArray& bytes)
{
    QList<RawLine> lines;
    qsizetype begin = 0;
    const qsizetype size = bytes.size();
    for (qsizetype i = 0; i < size; ++i) {
        const char c = bytes[i];
        if (c != '\r' && c != '\n')
            continue;
        const qsizetype textEnd = i;
        if (c == '\r' && i + 1 < size && bytes[i + 1] == '\n')
            ++i;
        lines.append({begin, textEnd, i + 1});
        begin = i + 1;
    }
    if (begin < size)
        lines.append({begin, size, size});
    return lines;
}

// Where a key stands in the file. Indices are into the raw lines, -1 when
// there is no such line.
struct KeyPlace {
    qsizetype sectionLine = -1; // the header of the first matching section
    qsizetype lastEntryLine = -1; // its last key line, or the header itself
    qsizetype keyLine = -1; // the first matching key in that section
    QString value;
};

KeyPlace FindKey(const QByteArray& bytes, const QList<RawLine>& lines, const QString& section, const QString& key)
{
    KeyPlace place;
    Cp932::TLineDecoder decoder;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const RawLine& raw = lines[i];
        const QString text = TrimBlanks(decoder.Decode(bytes.mid(raw.begin, raw.textEnd - raw.begin)));
        if (text.startsWith(u';'))
            continue;
        if (text.startsWith(u'[')) {
            const qsizetype close = text.indexOf(u']');
            if (close < 0)
                continue;
            // Only the first section of a name counts; a later one of the same
            // name is never read.
            if (place.sectionLine >= 0)
                break;
            if (SameName(TrimBlanks(text.mid(1, close - 1)), section))
                place.sectionLine = place.lastEntryLine = i;
            continue;
        }
        if (place.sectionLine < 0)
            continue;
        const qsizetype equals = text.indexOf(u'=');
        if (equals < 0)
            continue;
        place.lastEntryLine = i;
        if (SameName(TrimBlanks(text.left(equals)), key)) {
            place.keyLine = i;
            place.value = TrimBlanks(text.mid(equals + 1));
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
// line, "=" ends a key and "]" ends a section header.
void CheckNames(const QString& section, const QString& key, const QString& path)
{
    const auto reject = [&](const QString& name) {
        throw TSabrimoError(QStringLiteral("'%1' は %2 の項目名として保存できません")
                                .arg(name, QDir::toNativeSeparators(path)));
    };
    if (HasLineBreak(section) || section.contains(u']'))
        reject(section);
    if (HasLineBreak(key) || key.contains(u'='))
        reject(key);
}

QByteArray ReplaceValue(const QByteArray& bytes, const RawLine& line, const QByteArray& value)
{
    // The key as written and the blanks after "=" stay; only the value changes.
    qsizetype valueBegin = bytes.indexOf('=', line.begin) + 1;
    while (valueBegin < line.textEnd && IsBlankByte(bytes[valueBegin]))
        ++valueBegin;
    return bytes.left(valueBegin) + value + bytes.mid(line.textEnd);
}

QByteArray InsertLineAfter(const QByteArray& bytes, const RawLine& line, const QByteArray& text)
{
    const bool unterminated = line.textEnd == line.end;
    return bytes.left(line.end) + (unterminated ? kLineBreak : QByteArray()) + text + kLineBreak
           + bytes.mid(line.end);
}

QByteArray AppendSection(const QByteArray& bytes, const QByteArray& section, const QByteArray& entry)
{
    QByteArray result = bytes;
    if (!result.isEmpty() && !result.endsWith('\n') && !result.endsWith('\r'))
        result += kLineBreak;
    return result + '[' + section + ']' + kLineBreak + entry + kLineBreak;
}

}

TIniFile::TIniFile(QString path)
    : m_path(std::move(path))
{
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& defaultValue) const
{
    if (!QFileInfo::exists(m_path))
        return defaultValue;
    const QByteArray bytes = TextFile::ReadBytes(m_path);
    const KeyPlace place = FindKey(bytes, SplitRawLines(bytes), TrimBlanks(section), TrimBlanks(key));
    return place.keyLine >= 0 ? place.value : defaultValue;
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

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value)
{
    const QString sectionName = TrimBlanks(section);
    const QString keyName = TrimBlanks(key);
    CheckNames(sectionName, keyName, m_path);
    if (HasLineBreak(value))
        throw TSabrimoError(QStringLiteral("%1 の [%2] %3 に改行を含む値は保存できません")
                                .arg(QDir::toNativeSeparators(m_path), sectionName, keyName));
    // Everything is encoded before the file is read, so a character CP932
    // cannot hold stops the write with the file untouched.
    const QString what = QDir::toNativeSeparators(m_path);
    const QByteArray sectionBytes = Cp932::Encode(sectionName, what);
    const QByteArray keyBytes = Cp932::Encode(keyName, what);
    const QByteArray valueBytes = Cp932::Encode(value, what);

    const QByteArray bytes = QFileInfo::exists(m_path) ? TextFile::ReadBytes(m_path) : QByteArray();
    const QList<RawLine> lines = SplitRawLines(bytes);
    const KeyPlace place = FindKey(bytes, lines, sectionName, keyName);
    const QByteArray entry = keyBytes + '=' + valueBytes;
    QByteArray updated;
    if (place.keyLine >= 0)
        updated = ReplaceValue(bytes, lines[place.keyLine], valueBytes);
    else if (place.sectionLine >= 0)
        updated = InsertLineAfter(bytes, lines[place.lastEntryLine], entry);
    else
        updated = AppendSection(bytes, sectionBytes, entry);
    TextFile::WriteBytesAtomically(m_path, updated);
}

void TIniFile::WriteInteger(const QString& section, const QString& key, std::int32_t value)
{
    WriteString(section, key, QString::number(value));
}

void TIniFile::WriteDateTime(const QString& section, const QString& key, double value)
{
    WriteString(section, key, DateTimeText::Format(value));
}
