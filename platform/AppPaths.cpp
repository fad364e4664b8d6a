#include "platform/AppPaths.h"

#include "platform/AppPathsSystem.h"
#include "platform/FileErrorText.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>

namespace AppPaths {

namespace {
QString& FolderOverride()
{
    static QString folder;
    return folder;
}

// A link that leads nowhere is there all the same: a copy would not be
// put in its place.
bool Present(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() || info.isSymLink();
}

// Puts a copy of `example` at `target` unless something is there by then:
// the copy is written under a name of its own and then given the target's
// name by a rename that never replaces (QTemporaryFile's, which unlike
// QFile's never falls back to copying over the target). It gets the
// example's permissions, as the install's copies do, and is the user's to
// write even where the example is read-only. False when the target was
// there.
bool PlaceCopy(const QString& example, const QString& target)
{
    const QByteArray bytes = TextFile::ReadBytes(example);
    const QFileInfo place(target);
    QTemporaryFile file(place.dir().filePath(QLatin1Char('.') + place.fileName() + QStringLiteral(".XXXXXX")));
    const auto fail = [&] {
        const int systemError = errno;
        throw TSabrimoError(QStringLiteral("ファイル %1 に書き込めません。%2")
                                .arg(QDir::toNativeSeparators(target), FileErrorText::Reason(file, target, systemError)));
    };
    errno = 0;
    if (!file.open() || file.write(bytes) != bytes.size() || !file.flush()
        || !file.setPermissions(QFile::permissions(example) | QFile::ReadOwner | QFile::WriteOwner))
        fail();
    if (file.rename(target)) {
        file.setAutoRemove(false);
        return true;
    }
    if (Present(target))
        return false;
    fail();
    return false;
}

// Copies every one of the ExampleFiles that `examples` holds into
// `folder`, beside nothing of the same name. A failed copy takes back
// the ones this call made, so that the folder is as it was.
void CopyExamples(const QString& folder, const QString& examples)
{
    QStringList placed;
    try {
        for (const QString& name : ExampleFiles) {
            const QString example = QDir(examples).filePath(name);
            const QString target = QDir(folder).filePath(name);
            if (QFileInfo::exists(example) && PlaceCopy(example, target))
                placed.append(target);
        }
    } catch (const TSabrimoError&) {
        for (const QString& target : placed)
            QFile::remove(target);
        throw;
    }
}

// The examples into a folder this start has just made; a failed copy
// takes the folder away again (rmdir, not a recursive removal: whatever
// another start has put there meanwhile is kept), so that the next start
// tries afresh.
void CopyIntoNewFolder(const QString& folder, const QString& examples)
{
    try {
        CopyExamples(folder, examples);
    } catch (const TSabrimoError&) {
        QDir().rmdir(folder);
        throw;
    }
}

}

QString ProgramFolder()
{
    const QString& folder = FolderOverride();
    return folder.isEmpty() ? QCoreApplication::applicationDirPath() : folder;
}

void SetProgramFolder(const QString& folder) { FolderOverride() = folder; }

QString ChooseFileFolder(const QString& programFolder, bool programFolderIsUsers, const QString& xdgDataHome,
                         const QString& home)
{
    if (programFolderIsUsers)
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
    const bool usersOwn = System::CanWriteIn(program) && !QFileInfo::exists(QDir(program).filePath(SharedInstallMark));
    return usersOwn ? program : System::UserFileFolder();
}

QString SettingsFile() { return QDir(FileFolder()).filePath(QStringLiteral("sabrimo.ini")); }

QString InheritFile() { return QDir(FileFolder()).filePath(QStringLiteral("Inherit.txt")); }

QString PrepareFileFolder()
{
    const QString program = ProgramFolder();
    const QString folder = FileFolder();
    const QString examples = QDir(program).filePath(QStringLiteral("examples"));
    const bool made = folder != program && System::MakeFolder(folder);
    System::RequireUsersOwn(folder);
    // The folder is usable from here on: examples that are missing from it
    // are the user's to copy, and the programs run without them.
    try {
        if (folder == program)
            FillProgramFolder(program, examples);
        else if (made)
            CopyIntoNewFolder(folder, examples);
    } catch (const TSabrimoError& error) {
        return error.Message();
    }
    return QString();
}

void MakeDataFolder(const QString& folder, const QString& examples)
{
    const bool made = System::MakeFolder(folder);
    System::RequireUsersOwn(folder);
    if (made)
        CopyIntoNewFolder(folder, examples);
}

void FillProgramFolder(const QString& folder, const QString& examples)
{
    const QDir dir(folder);
    for (const QString& name : ExampleFiles) {
        if (Present(dir.filePath(name)))
            return;
    }
    CopyExamples(folder, examples);
}

}
