#include "platform/AppPaths.h"
#include "platform/AppPathsSystem.h"

#include <QDir>
#include <QFile>

#include <unistd.h>

namespace AppPaths::System {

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

}

namespace AppPaths {

QString UserFileFolderShown() { return QStringLiteral("$XDG_DATA_HOME/sabrimo、既定 ~/.local/share/sabrimo"); }

}
