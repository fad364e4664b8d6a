#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Whole-file reads and atomic writes. Every failure throws TSabrimoError
// with a message that names the file and the system's reason.
namespace TextFile {

QByteArray ReadBytes(const QString& path);

// Replaces the file only once the new contents are complete on disk, so a
// failed write leaves the old file whole.
void WriteBytesAtomically(const QString& path, const QByteArray& bytes);

// Splits at CR, LF or CR LF; a last line without a line break counts as a
// line, and a final line break does not start another one.
QStringList SplitLines(const QString& text);

struct Lines {
    QStringList lines;
    bool malformed = false; // some bytes were not CP932
};

Lines ReadCp932Lines(const QString& path);

// Every line ends with CR LF, the last one included. A line that holds a
// line break itself is refused (TSabrimoError) with the file untouched.
void WriteCp932Lines(const QString& path, const QStringList& lines);

}
