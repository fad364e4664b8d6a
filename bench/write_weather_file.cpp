#include "bench/TenYearWeather.h"

#include "platform/Cp932.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QCoreApplication>

#include <cstdio>

// Writes the ten-year hourly download (CP932) to the file given, for timing
// "sabrimo-calc coefficient" on it.
int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() != 2) {
        std::fprintf(stderr, "usage: write_weather_file FILE\n");
        return 2;
    }
    try {
        TextFile::WriteBytesAtomically(arguments[1], Cp932::Encode(TenYearWeather::DownloadLayout(), arguments[1]));
    } catch (const TSabrimoError& error) {
        std::fprintf(stderr, "%s\n", qPrintable(error.Message()));
        return 1;
    }
    return 0;
}
