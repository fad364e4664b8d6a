#include "platform/FileName.h"

#include <QFileInfo>

#include <cerrno>

// A Windows name is UTF-16, which QString holds as it is: Qt's own file
// classes reach every file.
namespace FileName {

QString FromSystem(const QByteArray& bytes)
{
    return QString::fromLocal8Bit(bytes);
}

QByteArray ToSystem(const QString& name)
{
    return name.toLocal8Bit();
}

QString FromDialog(const QString& chosen)
{
    return chosen;
}

TStatus Status(const QString& name)
{
    TStatus status;
    const QFileInfo info(name);
    if (name.isEmpty() || !info.exists()) {
        status.systemError = ENOENT;
        return status;
    }
    if (info.isFile()) {
        status.kind = TKind::RegularFile;
        status.size = info.size();
    } else {
        status.kind = info.isDir() ? TKind::Folder : TKind::Other;
    }
    return status;
}

TOpened OpenForReading(QFile& file, const QString& name, TOpen)
{
    TOpened opened;
    errno = 0;
    file.setFileName(name);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        opened.systemError = errno ? errno : EACCES;
        return opened;
    }
    opened.regularFile = !file.isSequential();
    opened.size = opened.regularFile ? file.size() : 0;
    return opened;
}

int WriteReplacing(const QString&, const QByteArray&)
{
    // Every Windows name is one Qt reaches (QtCanName): never called.
    return ENOSYS;
}

}
