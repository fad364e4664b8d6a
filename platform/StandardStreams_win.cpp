#include "platform/StandardStreams.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <io.h>

namespace {

// The code page belongs to the console, not to the program: left at UTF-8,
// it would garble what the next program in the same window writes in the
// system's code page (a batch file's Japanese echo after the calculation).
UINT consoleCodePageBefore = 0;

void RestoreConsoleCodePage() { SetConsoleOutputCP(consoleCodePageBefore); }

}

void PrepareStandardStreams()
{
    // The C runtime opens the standard streams in text mode, which writes
    // every line end as CR LF and reads a Ctrl+Z as the end of the input.
    // The output is the same bytes as on Linux; a program that wants CR LF
    // (a spreadsheet's CSV) gets it from --excel.
    _setmode(_fileno(stdin), _O_BINARY);
    _setmode(_fileno(stdout), _O_BINARY);
    _setmode(_fileno(stderr), _O_BINARY);
    // The messages are UTF-8; a console shows them as such only when told.
    if (GetConsoleWindow()) {
        consoleCodePageBefore = GetConsoleOutputCP();
        if (consoleCodePageBefore != 0 && consoleCodePageBefore != CP_UTF8 && SetConsoleOutputCP(CP_UTF8))
            std::atexit(RestoreConsoleCodePage);
    }
}
