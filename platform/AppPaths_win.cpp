#include "platform/AppPaths.h"
#include "platform/AppPathsSystem.h"

#include "platform/SabrimoError.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryFile>

#include <windows.h>
#include <shlobj.h>

namespace AppPaths::System {

// Access rights on Windows are lists, not mode bits, and a folder's
// read-only attribute does not stop files being made in it: only making a
// file there tells. The trial file is removed at once.
bool CanWriteIn(const QString& folder)
{
    if (folder.isEmpty() || !QDir(folder).exists())
        return false;
    QTemporaryFile trial(QDir(folder).filePath(QStringLiteral(".sabrimo-write-XXXXXX")));
    return trial.open();
}

// %APPDATA%\SABRIMO: the roaming application data, the folder Windows keeps
// for a program's settings, which follows the user to another computer
// where the domain has roaming profiles. Asked of the shell, as
// QStandardPaths asks it, since that names the folder after the running
// program and both programs share one.
QString UserFileFolder()
{
    PWSTR path = nullptr;
    QString roaming;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DONT_VERIFY, nullptr, &path)))
        roaming = QDir::fromNativeSeparators(QString::fromWCharArray(path));
    CoTaskMemFree(path);
    if (roaming.isEmpty())
        roaming = QDir::homePath() + QStringLiteral("/AppData/Roaming");
    return QDir(roaming).filePath(QStringLiteral("SABRIMO"));
}

bool MakeFolder(const QString& folder)
{
    if (QFileInfo(folder).isDir())
        return false;
    if (QDir().mkpath(folder))
        return true;
    throw TSabrimoError(QStringLiteral("設定ファイルと系統・レース表のフォルダー %1 を作れません")
                            .arg(QDir::toNativeSeparators(folder)));
}

// %APPDATA% lies in the user's profile, which Windows gives to the user
// alone (and to the administrators, who may change anything), and a
// folder's access list is inherited from it; the mode bits the check on
// Linux reads have no counterpart here.
void RequireUsersOwn(const QString&) {}

}

namespace AppPaths {

QString UserFileFolderShown() { return QStringLiteral("%APPDATA%\\SABRIMO"); }

}
