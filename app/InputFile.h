#pragma once

#include "platform/TextFile.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

// The files sabrimo-calc is given, each read once, whole, into memory,
// through the readers the windows use, with their kinds' caps.
namespace InputFile {

// Whether the file is there to be read. A missing file is an error when it
// was named on the command line (the windows take a missing file for an
// empty one); a folder is always one.
bool Exists(const QString& path, bool named);

// Where the file may come from: a file named on the command line may be a
// stream (a pipe, a process substitution, a device), read as it comes; the
// files of the data folder, which the windows read too, only regular files.
TextFile::TSource SourceOf(bool named);

// The file's bytes (TextFile::ReadBytes). `bytesPerFileByte` is what
// reading the file takes in memory for each of its bytes, the bytes
// themselves included: a file is refused with "メモリが足りません" before
// it is read when that much is not there, a stream once it has given more
// than that allows, and either beyond the kind's cap.
QByteArray Read(const QString& path, const TextFile::TFileKind& kind, bool named, std::uint64_t bytesPerFileByte);

}
