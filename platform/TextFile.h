#pragma once

#include "platform/SabrimoError.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <cstdint>

// Whole-file reads and atomic writes. Every failure throws TSabrimoError
// with a message that names the file and the system's reason. Names go
// through FileName, so a name that is not UTF-8 reaches its own file.
namespace TextFile {

// A kind of file the program reads (settings, table, scenario, weather):
// what a message calls it, and the most bytes a file of the kind holds.
// No real file comes near its cap; one beyond it (a device of zeros, a
// wrong file) is refused before it is read whole.
struct TFileKind {
    QString what;
    qint64 maxBytes = 0;
    // The text ends at its first NUL character: a stream is read no further.
    bool endsAtNul = false;
};

// Where a file may come from.
enum class TSource {
    // A regular file only, as the windows read the files of the data folder
    // and those the user picks: a FIFO, a device or a socket in its place is
    // refused without a read that could wait for ever.
    RegularFile,
    // A pipe, a process substitution or a device as well, read as it comes,
    // for a file named on sabrimo-calc's command line.
    StreamToo,
};

// The whole file, refused with the kind's cap (TooLarge) before it is read
// when it is larger, a stream once it has given more. `memoryPerByte` is
// what reading the file takes in memory for each of its bytes: a file that
// would take more than there is is refused with "メモリが足りません"
// beforehand, a stream once it has given more than that allows.
QByteArray ReadBytes(const QString& path, const TFileKind& kind, TSource source = TSource::RegularFile,
                     std::uint64_t memoryPerByte = 1);

// Any file, whole, with no cap: the program's own examples.
QByteArray ReadBytes(const QString& path);

// Throws NotRegularFile when something other than a regular file or a
// folder stands at `path`; a missing file passes. Nothing is opened.
void RequireRegularFile(const QString& path, const TFileKind& kind);
TSabrimoError NotRegularFile(const QString& path, const TFileKind& kind);
TSabrimoError TooLarge(const QString& path, const TFileKind& kind);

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
