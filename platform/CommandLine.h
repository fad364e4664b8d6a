#pragma once

#include <QStringList>

// The program's own arguments, without the program's name, as the user
// gave them: on Windows from the wide command line, since argv holds them
// in the ANSI code page, which loses every character outside it (a
// scenario "試験区1.sabrimo" opened from Explorer on a Windows set to
// another language).
QStringList CommandLineArguments(int argc, char* argv[]);
