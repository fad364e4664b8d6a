#include "platform/CommandLine.h"

#include "platform/FileName.h"

// A name is the bytes it is, also where they are not UTF-8: FileName
// keeps such bytes, so a file named by them is the one opened or written.
QStringList CommandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(FileName::FromSystem(QByteArray(argv[i])));
    return arguments;
}
