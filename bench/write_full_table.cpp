#include "bench/FullTable.h"

#include "platform/SabrimoError.h"

#include <QCoreApplication>
#include <QDir>

#include <cstdio>

// Writes the full-table pair of files into the folder given, for timing
// sabrimo-calc on it.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: write_full_table FOLDER\n");
        return 2;
    }
    try {
        QDir().mkpath(arguments[1]);
        FullTable::Write(arguments[1]);
    } catch (const TSabrimoError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
