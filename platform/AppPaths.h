#pragma once

#include <QString>

// The program keeps its files beside its executables ("sabrimo" and
// "sabrimo-calc" share one folder and one settings file).
namespace AppPaths {

QString ProgramFolder();
QString SettingsFile();   // "sabrimo.ini"
QString InheritFile();    // "Inherit.txt"

}
