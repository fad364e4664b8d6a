#pragma once

#include <QString>

// Where the programs find their files. "sabrimo" and "sabrimo-calc" share
// one folder and one settings file: the folder of their executables when
// the user may write there (a folder install, a build), otherwise the
// user's own data folder (a shared install that only root may change),
// under the same names.
namespace AppPaths {

// The folder of the running executable, unless one was set (tests keep
// their files in a temporary folder). The manual and the examples live here.
QString ProgramFolder();
void SetProgramFolder(const QString& folder);

// The folder that holds "sabrimo.ini" and "Inherit.txt".
QString FileFolder();
QString SettingsFile();   // "sabrimo.ini"
QString InheritFile();    // "Inherit.txt"

// The choice behind FileFolder, from plain values: the program folder when
// it is writable, otherwise "sabrimo" in the XDG data home, which is
// $XDG_DATA_HOME when that is an absolute path and ~/.local/share otherwise.
QString ChooseFileFolder(const QString& programFolder, bool programFolderWritable, const QString& xdgDataHome,
                         const QString& home);

// The first start in the user's data folder: MakeDataFolder with the
// example table of the program folder. Nothing happens when the files live
// beside the program (the install puts the table there).
void PrepareFileFolder();

// Makes `folder` (owner only) and copies `exampleTable` into it as
// "Inherit.txt". Only the call that makes the folder copies, so a table
// the user has since removed stays removed, and of two first starts at
// once only one copies. A folder that cannot be made is left to the first
// read or save to name; a missing example leaves the folder empty. Throws
// TSabrimoError when the example cannot be copied, with the new folder
// removed again so that the next start tries afresh.
void MakeDataFolder(const QString& folder, const QString& exampleTable);

}
