/*
 * Splits the wide command line Windows keeps into arguments, skipping the first entry, the
 * program's name.
 */
#include "platform/CommandLine.h"

#include <windows.h>
#include <shellapi.h>

QStringList CommandLineArguments(int, char*[])
{
    int count = 0;
    LPWSTR* const wide = CommandLineToArgvW(GetCommandLineW(), &count);
    QStringList arguments;
    // A null array from a failed split leaves the list empty.
    for (int i = 1; wide && i < count; ++i)
        arguments.append(QString::fromWCharArray(wide[i]));
    LocalFree(wide);
    return arguments;
}
