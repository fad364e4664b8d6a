#include "platform/AppPaths.h"
#include "platform/AppPathsSystem.h"

#include "platform/FileErrorText.h"
#include "platform/SabrimoError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace AppPaths::System {

namespace {

// The folder's own name, as the messages show it.
QString Shown(const QString& folder) { return QDir::toNativeSeparators(folder); }

// "nobody (65534)", or the number alone for an id that no account holds.
QString UserName(uid_t id)
{
    struct passwd entry {};
    struct passwd* found = nullptr;
    char buffer[1024];
    if (::getpwuid_r(id, &entry, buffer, sizeof buffer, &found) == 0 && found)
        return QStringLiteral("%1 (%2)").arg(QString::fromLocal8Bit(found->pw_name)).arg(id);
    return QString::number(id);
}

const QString kUseYourOwn = QStringLiteral("自分だけが書き込めるフォルダーにしてください");

// Makes `folder` and what is missing above it, but never the home folder
// itself, which is the system's to make: 0, with `made` set when the folder
// itself was made, or errno with `failed` the folder that could not be made.
int MakeWithParents(const QString& folder, bool& made, QString& failed)
{
    const QByteArray name = QFile::encodeName(folder);
    if (::mkdir(name.constData(), S_IRWXU) == 0) {
        made = true;
        return 0;
    }
    int systemError = errno;
    if (systemError == EEXIST)
        return 0;
    const QString parent = QFileInfo(folder).path();
    if (systemError == ENOENT && parent != folder) {
        if (parent == QDir::cleanPath(QDir::homePath())) {
            failed = parent;
            return ENOENT;
        }
        bool parentMade = false;
        if (const int parentError = MakeWithParents(parent, parentMade, failed))
            return parentError;
        if (::mkdir(name.constData(), S_IRWXU) == 0) {
            made = true;
            return 0;
        }
        systemError = errno;
        if (systemError == EEXIST)
            return 0;
    }
    failed = folder;
    return systemError;
}

}

// access() asks the system itself, so group membership, ACLs, root and
// read-only mounts all count as they will for the save.
bool CanWriteIn(const QString& folder)
{
    return ::access(QFile::encodeName(folder).constData(), W_OK) == 0;
}

QString UserFileFolder()
{
    return ChooseFileFolder(QString(), false, qEnvironmentVariable("XDG_DATA_HOME"), QDir::homePath());
}

bool MakeFolder(const QString& folder)
{
    bool made = false;
    QString failed;
    const int systemError = MakeWithParents(QDir::cleanPath(folder), made, failed);
    if (systemError == 0)
        return made;
    const QString reason = FileErrorText::Reason(QFileDevice::OpenError, systemError);
    const QString message = QStringLiteral("設定ファイルと系統・レース表のフォルダー %1 を作れません。").arg(Shown(folder));
    throw TSabrimoError(message + (failed == QDir::cleanPath(folder) ? reason : Shown(failed) + QStringLiteral(": ") + reason));
}

// The folder itself is looked at without following a link: a link is used
// only when the user made it, and then its target must be the user's alone
// as well. What lies above the folder is not looked at: a folder of the
// user's own keeps what it holds from every other user wherever it stands,
// and one put in its place is seen here at the next start.
void RequireUsersOwn(const QString& folder)
{
    const QByteArray name = QFile::encodeName(folder);
    const uid_t user = ::geteuid();
    struct stat status {};
    const auto lookFailed = [&] {
        const int systemError = errno;
        throw TSabrimoError(QStringLiteral("設定ファイルと系統・レース表のフォルダー %1 を調べられません。%2")
                                .arg(Shown(folder), FileErrorText::Reason(QFileDevice::OpenError, systemError)));
    };
    if (::lstat(name.constData(), &status) != 0)
        lookFailed();
    QString shown = Shown(folder);
    if (S_ISLNK(status.st_mode)) {
        if (status.st_uid != user)
            throw TSabrimoError(QStringLiteral("設定ファイルと系統・レース表のフォルダー %1 は別のユーザー %2 が作ったシンボリック"
                                               "リンクなので使いません。%3")
                                    .arg(shown, UserName(status.st_uid), kUseYourOwn));
        if (::stat(name.constData(), &status) != 0)
            lookFailed();
        shown += QStringLiteral(" (リンク先 %1)").arg(Shown(QFileInfo(folder).symLinkTarget()));
    }
    if (!S_ISDIR(status.st_mode))
        throw TSabrimoError(QStringLiteral("設定ファイルと系統・レース表のフォルダー %1 はフォルダーではありません").arg(shown));
    if (status.st_uid != user)
        throw TSabrimoError(QStringLiteral("設定ファイルと系統・レース表のフォルダー %1 は別のユーザー %2 のものなので使いません。%3")
                                .arg(shown, UserName(status.st_uid), kUseYourOwn));
    if ((status.st_mode & (S_IWGRP | S_IWOTH)) != 0)
        throw TSabrimoError(QStringLiteral("設定ファイルと系統・レース表のフォルダー %1 はほかのユーザーも書き込める (モード %2) "
                                           "ので使いません。%3")
                                .arg(shown)
                                .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'))
                                .arg(kUseYourOwn));
}

}

namespace AppPaths {

QString UserFileFolderShown() { return QStringLiteral("$XDG_DATA_HOME/sabrimo、既定 ~/.local/share/sabrimo"); }

}
