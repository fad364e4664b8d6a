#pragma once

#include <QString>
#include <QStringList>

// Where the programs find their files. "sabrimo" and "sabrimo-calc" share
// one folder and one settings file: the folder of their executables when
// the user may write there (a folder install, a build, a zip unpacked on
// the desktop), otherwise the user's own data folder (a shared install that
// only root may change, a Windows install), under the same names: on Linux
// "sabrimo" in the XDG data home, on Windows %APPDATA%\SABRIMO.
namespace AppPaths {

// The folder of the running executable, unless one was set (tests keep
// their files in a temporary folder). The manual and the examples live here.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The folder that holds "sabrimo.ini" and "Inherit.txt".
QString FileFolder();
// The user's own folder for them, as the help names it: on Linux
// "$XDG_DATA_HOME/sabrimo、既定 ~/.local/share/sabrimo", on Windows
// "%APPDATA%\SABRIMO".
QString UserFileFolderShown();
QString SettingsFile();   // "sabrimo.ini"
QString InheritFile();    // "Inherit.txt"

// The choice behind FileFolder on Linux, from plain values: the program
// folder when it is the user's to write, otherwise "sabrimo" in the XDG
// data home, which is $XDG_DATA_HOME when that is an absolute path and
// ~/.local/share otherwise.
QString ChooseFileFolder(const QString& programFolder, bool programFolderIsUsers, const QString& xdgDataHome,
                         const QString& home);

// A file of this name beside the programs marks a folder that every user
// of the computer shares (the package's): the files are each user's own,
// in the data folder, also for root, who may write the folder but whose
// files there would outlive the package and be read by no one else.
inline const QString SharedInstallMark = QStringLiteral("shared-install");

// The example files of "examples/" in the program folder, under the names
// the programs read them by: the table and the settings of one worked
// example, so that the first calculation computes it.
inline const QStringList ExampleFiles{QStringLiteral("Inherit.txt"), QStringLiteral("sabrimo.ini")};

// The start of either program, before it reads a file of FileFolder: the
// folder is made when it is the user's data folder (MakeDataFolder), and
// must be the user's alone (owned by the user and writable by no one else,
// a link to it made by the user), wherever it is. Throws TSabrimoError
// with the reason when it cannot be made or is not the user's alone: its
// files must then not be read or written. On a first start the program
// folder's examples are copied into it; examples that cannot be copied do
// not stop the programs: their message is returned (empty when all went
// well), with the copies of this start taken back.
QString PrepareFileFolder();

// Makes `folder` (owner only, with the folders above it that are missing,
// but not the home folder) and copies the ExampleFiles of `examples` into
// it. Only the call that makes the folder copies, so a file the user has
// since removed stays removed, and of two first starts at once only one
// copies; an example that is missing is left out. Throws TSabrimoError
// when the folder cannot be made or is not the user's alone, and when an
// example cannot be copied, then with the new folder removed again so
// that the next start tries afresh.
void MakeDataFolder(const QString& folder, const QString& examples);

// The same for a program folder the user may write (a build, a folder
// install), which exists already: a folder that holds neither of the
// ExampleFiles is a first start, and gets both; one that holds either is
// the user's, so a file the user has since removed stays removed. A copy
// never replaces a file that is there, even one put there meanwhile by
// the user or by another first start. Throws TSabrimoError when an example
// cannot be copied, with the copies of this call removed again.
void FillProgramFolder(const QString& folder, const QString& examples);

}
