#pragma once

#include <QFileDevice>
#include <QString>

// The reasons of failed file operations in Japanese. Qt's own texts are
// English and some are its own ("file to open is a directory"), so a box
// would mix languages; the system's error number, where there is one, says
// more than Qt's category of the failure.
namespace FileErrorText {

// `systemError` is errno as it stood right after the failed call (0 when
// unknown); an error number without a text of its own falls back to the
// category.
QString Reason(QFileDevice::FileError error, int systemError);

// The reason for a failed operation on the file at `path`. A folder in the
// file's place is told as such, whatever number the call left behind.
QString Reason(const QFileDevice& file, const QString& path, int systemError);

// The reason for a failed save of the file at `path`, which writes a new
// file beside it and renames it over the old one: where the folder is
// there but takes no new file (/proc, which has "no such file" for every
// new name), that is said instead of a missing file.
QString SaveReason(const QFileDevice& file, const QString& path, int systemError);

}
