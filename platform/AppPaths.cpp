#include "platform/AppPaths.h"

#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <unistd.h>

namespace AppPaths {

namespace {
QString& FolderOverride()
{
    static QString folder;
    return folder;
}

// access() asks the system itself, so group membership, ACLs, root and
// read-only mounts all count as they will for the save.
bool Writable(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}
}

QString ProgramFolder()
{
    const QString& folder = FolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProgramFolder(const QString& folder) { FolderOverride() = folder; }

QString ChooseFileFolder(const QString& programFolder, bool programFolderWritable, const QString& xdgDataHome,
                         const QString& home)
{
    if (programFolderWritable)
        return programFolder;
    // A relative XDG_DATA_HOME is invalid and ignored, as the XDG base
    // directory rules say; taken as given it would land in whatever folder
    // the program was started from.
    const QString dataHome = QDir::isAbsolutePath(xdgDataHome)
        ? xdgDataHome
        : QDir(home).filePath(QStringLiteral(".local/share"));
    return QDir::cleanPath(QDir(dataHome).filePath(QStringLiteral("sabrimo")));
}

QString FileFolder()
{
    const QString program = ProgramFolder();
    return ChooseFileFolder(program, Writable(program), qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

QString SettingsFile() { return QDir(FileFolder()).filePath(QStringLiteral("sabrimo.ini")); }

QString InheritFile() { return QDir(FileFolder()).filePath(QStringLiteral("Inherit.txt")); }

void PrepareFileFolder()
{
    const QString program = ProgramFolder();
    const QString folder = FileFolder();
    if (folder != program)
        MakeDataFolder(folder, QDir(program).filePath(QStringLiteral("examples/Inherit.txt")));
}

void MakeDataFolder(const QString& folder, const QString& exampleTable)
{
    if (!QDir().mkpath(QFileInfo(folder).path())
        || !QDir().mkdir(folder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner))
        return;
    if (!QFileInfo::exists(exampleTable))
        return;
    const QString table = QDir(folder).filePath(QStringLiteral("Inherit.txt"));
    try {
        TextFile::WriteBytesAtomically(table, TextFile::ReadBytes(exampleTable));
    } catch (const TSabrimoError&) {
        // rmdir, not a recursive removal: whatever another start has put
        // there meanwhile is kept.
        QFile::remove(table);
        QDir().rmdir(folder);
        throw;
    }
}

}
