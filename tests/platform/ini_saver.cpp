// Saves keys into a settings file as a window does, one settings object per
// save: ini_saver <file> <key prefix> <count> writes <prefix>1 ... <prefix>N
// into section "Saves", each save also rewriting the shared key "Last".
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"

#include <QCoreApplication>
#include <QStringList>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    const QString& path = args[1];
    const QString& prefix = args[2];
    const int count = args[3].toInt();
    try {
        for (int i = 1; i <= count; ++i) {
            TIniFile settings(path);
            settings.Write({{QStringLiteral("Saves"), prefix + QString::number(i), QString::number(i)},
                            {QStringLiteral("Saves"), QStringLiteral("Last"), prefix}});
        }
    } catch (const TSabrimoError& error) {
        std::fputs(error.Message().toLocal8Bit().constData(), stderr);
        return 1;
    }
    return 0;
}
