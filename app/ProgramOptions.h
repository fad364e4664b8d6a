#pragma once

#include "app/CommandTable.h"

#include <QString>
#include <QStringList>

// What the windowed program is asked to do at start.
struct TProgramArguments {
    // "help" or "version" when either was given: no window is opened.
    QString answer;
    // A scenario file to open in the main window; empty: the start window.
    QString scenario;
};

namespace ProgramOptions {

// sabrimo's command line: its argument and options, their help, and the
// texts of its manual page.
const CommandTable::TCommand& Command();

// Reads the arguments (without the program's name), before any window
// exists. Throws TSabrimoError with the mistake.
TProgramArguments Parse(const QStringList& arguments);

}
