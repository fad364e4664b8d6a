// Saves settings as the windows do, for the programs installed in a given
// folder: save_settings FOLDER SECTION KEY=VALUE... The test of a shared
// install runs it as each user in turn.
#include "platform/AppPaths.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    if (arguments.size() < 4) {
        std::fputs("usage: save_settings FOLDER SECTION KEY=VALUE...\n", stderr);
        return 2;
    }
    AppPaths::SetProgramFolder(arguments[1]);
    try {
        AppPaths::PrepareFileFolder();
        TIniFile settings(AppPaths::SettingsFile());
        for (const QString& pair : arguments.mid(3)) {
            const qsizetype equals = pair.indexOf(QLatin1Char('='));
            settings.WriteString(arguments[2], pair.left(equals), pair.mid(equals + 1));
        }
    } catch (const TSabrimoError& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    std::printf("%s\n", qPrintable(AppPaths::SettingsFile()));
    return 0;
}
