#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// File names as the system holds them, for every file the user names (on
// the command line, in a file dialog, in the settings). On Linux a name is
// a string of bytes that need not be UTF-8: a weather file unpacked from a
// Windows zip keeps its CP932 name ("\x90\xb7\x89\xaa.csv", 盛岡.csv). Qt's
// own file classes turn such bytes into U+FFFD and can then open or make
// only another name, so a byte that is not part of a UTF-8 character is
// held in the QString as a lone surrogate, U+DC80 to U+DCFF ("surrogate
// escape"), and every operation on such a name goes through here, which
// gives the system the bytes again. On Windows a name is UTF-16 and passes
// as it is.
namespace FileName {

// The name for the system's own bytes (an argument, a folder entry).
QString FromSystem(const QByteArray& bytes);
// The bytes the system knows the name by.
QByteArray ToSystem(const QString& name);
// Whether Qt's file classes reach the file of this name: they do for
// every name that holds no escaped byte.
bool QtCanName(const QString& name);

// The name of a file chosen in Qt's file dialog, which lists a name that
// is not UTF-8 with U+FFFD for its stray bytes: where no file has the name
// as given, the one entry of its folder that Qt lists so is taken.
QString FromDialog(const QString& chosen);

// The name as a message shows it: the system's folder separator, and
// U+FFFD for a byte that is not UTF-8.
QString Shown(const QString& name);

// What the name stands for, links followed; looking does not open it.
enum class TKind {
    Missing,      // nothing of that name, or a folder on the way missing
    Unreachable,  // cannot be looked at (a folder on the way that may not be entered)
    RegularFile,
    Folder,
    Other,        // a pipe (FIFO), a device, a socket
};
struct TStatus {
    TKind kind = TKind::Missing;
    qint64 size = 0;       // of a regular file
    int systemError = 0;   // errno, for Missing and Unreachable
};
TStatus Status(const QString& name);

// How a file is opened for reading.
enum class TOpen {
    // A pipe or a device in the file's place must not hold the call: the
    // open does not wait for a writer (a FIFO nobody writes to), and what
    // was opened is looked at before anything is read.
    NeverWait,
    // A stream the user named (a pipe, a process substitution) is waited
    // for, as a shell's reader waits.
    WaitForStream,
};
struct TOpened {
    int systemError = 0;   // errno of a failed open, 0 when it is open
    bool regularFile = false;
    qint64 size = 0;       // of a regular file, as it was opened
};
// Opens `file` (closed) for unbuffered reading; nothing is read.
TOpened OpenForReading(QFile& file, const QString& name, TOpen how);

// Writes the bytes under a new name in the folder of `name` and renames it
// over `name` once they are all on disk: a failure leaves the old file
// whole and no new file behind. For names Qt's own classes cannot reach
// (QtCanName); returns errno, 0 on success.
int WriteReplacing(const QString& name, const QByteArray& bytes);

}
