#pragma once

#include "platform/TextFile.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <cstdint>
#include <optional>

// The settings text itself, as the bytes of a whole file (CP932, or UTF-8
// after a byte-order mark, as TIniFile describes); TIniFile reads and
// writes files through these, and a write gives CP932.
namespace IniText {

// The value of the first matching key of the first matching section.
std::optional<QString> Value(const QByteArray& bytes, const QString& section, const QString& key);

// The bytes with that value replaced, or the key added at the end of its
// section, or the section added at the end. Throws TSabrimoError naming
// `what` when a name or the value cannot be stored (a line break, a name
// that could not be found again, a character CP932 cannot hold).
QByteArray WithValue(const QByteArray& bytes, const QString& section, const QString& key, const QString& value,
                     const QString& what);

}

// One key to write: its section, its name and its value.
struct TIniEntry {
    QString section;
    QString key;
    QString value;
};

// A settings file in the INI format as Windows profile files treat it:
// CP932 text, or UTF-8 after a UTF-8 byte-order mark (an editor's save),
// which a write stores as CP932; section and key names compared without regard to ASCII case;
// blanks around names and values ignored; the first matching section and
// key win; lines whose first non-blank character is ";" are comments; a
// UTF-8 byte-order mark in front of the first line is no part of it (and
// is kept on a write where the rest is ASCII alone).
// The file is read once, at the first read, and every key comes from that
// copy, so a stream (a pipe, a process substitution) gives all its keys. A
// write holds the lock file beside it (path + ".lock") while it reads the
// file afresh and replaces it atomically, keeping every other section, key,
// comment and line exactly as it was, and becomes the copy.
// The file is read only as a regular file (TextFile::TSource), or as a
// stream too where sabrimo-calc was given it; either way no larger than
// its kind's cap (the settings file's by default).
class TIniFile {
public:
    // The settings file (sabrimo.ini): four sections of a few keys, the
    // longest values a table row's race names and a weather file's path,
    // some kilobytes in all. 1 MiB.
    static inline const TextFile::TFileKind SettingsFile{QStringLiteral("設定ファイル"), qint64{1} << 20};

    explicit TIniFile(QString path, const TextFile::TFileKind& kind = SettingsFile,
                      TextFile::TSource source = TextFile::TSource::RegularFile);

    const QString& FileName() const { return m_path; }

    // The file's bytes as read once (empty for a missing file). Throws
    // TSabrimoError naming the file when it exists but cannot be read.
    const QByteArray& Bytes() const;

    // A missing file, section or key gives the default. A file that exists
    // but cannot be read throws TSabrimoError naming it.
    QString ReadString(const QString& section, const QString& key, const QString& defaultValue) const;
    // The number (from 1) of the first line holding bytes that are not
    // CP932, or 0 when there is none; those bytes read as U+FFFD.
    int FirstMalformedLine() const;

    // Whether the text after a UTF-8 byte-order mark was read as UTF-8.
    bool ReadAsUtf8() const;
    // What to tell the user about reading the file: that it was read as
    // UTF-8, or the first line that is not CP932; empty for neither.
    QString ReadingNotice() const;

    std::int32_t ReadInteger(const QString& section, const QString& key, std::int32_t defaultValue) const;
    // A value that is not a date and time gives the default.
    double ReadDateTime(const QString& section, const QString& key, double defaultValue) const;

    // Replaces the whole value after "=" of the first matching key, or adds the key at the
    // end of the first matching section, or adds the section at the end of
    // the file. Throws TSabrimoError naming the file when it cannot be
    // written or the value cannot be stored in CP932.
    void WriteString(const QString& section, const QString& key, const QString& value);
    void WriteInteger(const QString& section, const QString& key, std::int32_t value);
    void WriteDateTime(const QString& section, const QString& key, double value);

    // Every entry in one read-modify-write, in order, as WriteString would
    // write them one by one; nothing is written when one cannot be stored.
    void Write(const QList<TIniEntry>& entries);

private:
    QString m_path;
    TextFile::TFileKind m_kind;
    TextFile::TSource m_source;
    mutable std::optional<QByteArray> m_bytes;
    mutable bool m_utf8 = false;
};
