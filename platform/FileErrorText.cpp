/*
 * Turns failed file operations into Japanese reasons. The first Reason prefers the errno text from
 * SystemReason and falls back to the Qt category from CategoryReason. The path-taking overloads
 * look at the path first: a folder in the file's place is reported as one, and SaveReason reports
 * a folder that takes no new file.
 */
#include "platform/FileErrorText.h"

#include <QDir>
#include <QFileInfo>

#include <cerrno>

namespace FileErrorText {
namespace {

QString SystemReason(int systemError)
{
    // Only the errno values listed here have their own text. 0 and any other number give an empty
    // string, which makes Reason use the category instead.
    switch (systemError) {
    case ENOENT:
        return QStringLiteral("ファイルまたはフォルダーがありません");
    case EACCES:
    case EPERM:
        return QStringLiteral("アクセスが許可されていません");
    case EISDIR:
        return QStringLiteral("ファイルではなくフォルダーです");
    case ENOTDIR:
        return QStringLiteral("途中のフォルダー名がフォルダーではありません");
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
        return QStringLiteral("ディスクの空きが足りません");
    case EROFS:
        return QStringLiteral("書き込みのできない場所です");
    case EFBIG:
        return QStringLiteral("ファイルが大きすぎます");
    case EIO:
        return QStringLiteral("装置の読み書きに失敗しました");
    case EMFILE:
    case ENFILE:
        return QStringLiteral("開いているファイルが多すぎます");
    case ENOMEM:
        return QStringLiteral("メモリが足りません");
    case ENAMETOOLONG:
        return QStringLiteral("ファイル名が長すぎます");
    case ELOOP:
        return QStringLiteral("シンボリックリンクが多すぎます");
    case EBUSY:
    case ETXTBSY:
        return QStringLiteral("ファイルが使用中です");
    case EEXIST:
        return QStringLiteral("同じ名前のファイルがすでにあります");
    default:
        return QString();
    }
}

QString CategoryReason(QFileDevice::FileError error)
{
    switch (error) {
    case QFileDevice::NoError:
        return QString();
    case QFileDevice::ReadError:
        return QStringLiteral("読み込みに失敗しました");
    case QFileDevice::WriteError:
        return QStringLiteral("書き込みに失敗しました");
    case QFileDevice::FatalError:
        return QStringLiteral("回復できないエラーが起きました");
    case QFileDevice::ResourceError:
        return QStringLiteral("ディスクの空きなどの資源が足りません");
    case QFileDevice::OpenError:
        return QStringLiteral("開けませんでした");
    case QFileDevice::AbortError:
        return QStringLiteral("操作が中止されました");
    case QFileDevice::TimeOutError:
        return QStringLiteral("時間切れになりました");
    case QFileDevice::RemoveError:
        return QStringLiteral("削除できませんでした");
    case QFileDevice::RenameError:
        return QStringLiteral("名前を変えられませんでした");
    case QFileDevice::PositionError:
        return QStringLiteral("読み書きの位置を移せませんでした");
    case QFileDevice::ResizeError:
        return QStringLiteral("大きさを変えられませんでした");
    case QFileDevice::PermissionsError:
        return QStringLiteral("アクセスが許可されていません");
    case QFileDevice::CopyError:
        return QStringLiteral("コピーできませんでした");
    case QFileDevice::UnspecifiedError:
        // Breaks out to the generic text below, as any value outside the listed cases also does.
        break;
    }
    return QStringLiteral("原因のわからないエラーが起きました");
}

}

QString Reason(QFileDevice::FileError error, int systemError)
{
    const QString system = SystemReason(systemError);
    // For example, (WriteError, ENOSPC) gives the disk-space text, while (WriteError, 0) gives the
    // write-failure text.
    return system.isEmpty() ? CategoryReason(error) : system;
}

QString Reason(const QFileDevice& file, const QString& path, int systemError)
{
    // The path is looked at after the failure, and a folder there wins over whatever errno says.
    if (QFileInfo(path).isDir())
        return SystemReason(EISDIR);
    return Reason(file.error(), systemError);
}

QString SaveReason(const QFileDevice& file, const QString& path, int systemError)
{
    const QFileInfo info(path);
    // ENOENT with the parent folder present means the missing thing is the new file, not a folder
    // on the way.
    if (systemError == ENOENT && !info.isDir() && info.dir().exists())
        return QStringLiteral("フォルダー %1 には新しいファイルを作れないため、置き換えられません")
            .arg(QDir::toNativeSeparators(info.absolutePath()));
    return Reason(file, path, systemError);
}

}
