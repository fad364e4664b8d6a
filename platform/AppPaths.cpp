#include "platform/AppPaths.h"

#include <QCoreApplication>
#include <QDir>

namespace AppPaths {

namespace {
QString& FolderOverride()
{
    static QString folder;
    return folder;
}
}

QString ProgramFolder()
{
    const QString& folder = FolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProgramFolder(const QString& folder) { FolderOverride() = folder; }

QString SettingsFile() { return QDir(ProgramFolder()).filePath(QStringLiteral("sabrimo.ini")); }

QString InheritFile() { return QDir(ProgramFolder()).filePath(QStringLiteral("Inherit.txt")); }

}
