#include "platform/CommandLine.h"

#include <QFile>

// A name is the bytes it is; decoded as the system decodes file names.
QStringList CommandLineArguments(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments.append(QFile::decodeName(argv[i]));
    return arguments;
}
