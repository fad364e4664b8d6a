#pragma once

#include <QString>

// The folder every file dialog of the program opens in. A folder that is
// not there is never handed to a dialog: Qt's dialog would open in its
// parent with the missing folder's name typed in as the file name (an
// account without a documents folder saw "Documents" there).
namespace DialogFolder {

// `remembered` while it is a folder given as an absolute path, otherwise
// `documents` while it is a folder, otherwise `home`.
QString Choose(const QString& remembered, const QString& documents, const QString& home);

// Choose with the user's documents folder and home.
QString Start(const QString& remembered);

// What an open dialog for a remembered file opens on: the file itself (its
// folder, with its name typed in) while its folder is there, otherwise the
// start folder alone, with no name typed in.
QString ForFile(const QString& rememberedFile);

}
