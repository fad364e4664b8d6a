#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace AppPaths {

QString ProgramFolder() { return QCoreApplication::applicationDirPath(); }

QString SettingsFile() { return QDir(ProgramFolder()).filePath(QStringLiteral("sabrimo.ini")); }

QString InheritFile() { return QDir(ProgramFolder()).filePath(QStringLiteral("Inherit.txt")); }

}
