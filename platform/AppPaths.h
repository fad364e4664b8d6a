#pragma once

#include <QString>

// The program keeps its files beside its executables ("sabrimo" and
// "sabrimo-calc" share one folder and one settings file).
namespace AppPaths {

// The folder of the running executable, unless one was set (tests keep
// their files in a temporary folder).
QString ProgramFolder();
void SetProgramFolder(const QString& folder);
QString SettingsFile();   // "sabrimo.ini"
QString InheritFile();    // "Inherit.txt"

}
