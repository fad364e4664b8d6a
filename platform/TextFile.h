#pragma once

#include "platform/SabrimoError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

// Whole-file reads and atomic writes. Every failure throws TSabrimoError
// with a message that names the file and the system's reason.
namespace TextFile {

QByteArray ReadBytes(const QString& path);

// Replaces the file only once the new contents are complete on disk, so a
// failed write leaves the old file whole. Only an ordinary file (or a link
// to one) is replaced: a device, a pipe or a socket is refused, and so is
// a folder, with the system's reason.
void WriteBytesAtomically(const QString& path, const QByteArray& bytes);

// Splits at CR, LF or CR LF; a last line without a line break counts as a
// line, and a final line break does not start another one.
QStringList SplitLines(const QString& text);

// The lines of CP932 bytes, split as SplitLines splits text (CR and LF
// never occur inside a CP932 character), at most maxLines of them.
QList<QByteArray> SplitByteLines(const QByteArray& bytes, qsizetype maxLines);

// The number (from 1) of the first line that holds bytes that are not CP932
// (or not UTF-8, for a file read as UTF-8), or 0 when there is none.
int FirstMalformedLine(const QByteArray& bytes, bool utf8 = false);

// The error for a file of the program's own (settings, table, scenario)
// that holds bytes which are not CP932 (not UTF-8, for a file read as
// UTF-8), where that is not to be read past.
TSabrimoError NotCp932(const QString& path, bool utf8 = false);

// The notice that the file's line holds bytes that are not CP932 (not
// UTF-8), which are shown as U+FFFD.
QString MalformedNotice(const QString& path, int line, bool utf8 = false);

// The notice that the file was read as UTF-8 (Cp932::IsUtf8Instead) and
// is written as CP932 when it is saved.
QString Utf8Notice(const QString& path);

// Every line ends with CR LF, the last one included. A line that holds a
// line break itself is refused (TSabrimoError) with the file untouched.
void WriteCp932Lines(const QString& path, const QStringList& lines);

}
