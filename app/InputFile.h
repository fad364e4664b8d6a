#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>

// The files sabrimo-calc is given, each read once, whole, into memory.
namespace InputFile {

// Whether the file is there to be read. A missing file is an error when it
// was named on the command line (the windows take a missing file for an
// empty one); a folder is always one.
bool Exists(const QString& path, bool named);

// The file's bytes. `bytesPerFileByte` is what reading the file takes in
// memory for each of its bytes, the bytes themselves included: a regular
// file is refused with "メモリが足りません" before it is read when that much
// is not there, and a stream (a pipe, a process substitution, a device)
// is read as it comes and refused the same way once it has given more than
// that allows, so that a stream without end cannot hang the run.
// `end` says whether the text ends at a NUL character, as a weather file's
// does: a stream is then read no further than that.
enum class TTextEnd { EndOfFile, FirstNul };
QByteArray Read(const QString& path, std::uint64_t bytesPerFileByte, TTextEnd end = TTextEnd::EndOfFile);

}
