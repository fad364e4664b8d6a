#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <unistd.h>

// Running a program as a user who is not root, for the tests of what such a
// user sees: through setpriv (util-linux), which only root may use.
namespace OtherUser {

// "nobody" on Debian; no account needs to hold the id.
inline constexpr uint kNobody = 65534;

// Runs `program` as user and group `id`, with no supplementary groups.
inline void Start(QProcess& process, uint id, const QString& program, const QStringList& arguments)
{
    const QString number = QString::number(id);
    process.start(QStandardPaths::findExecutable(QStringLiteral("setpriv")),
                  QStringList{QStringLiteral("--reuid=") + number, QStringLiteral("--regid=") + number,
                              QStringLiteral("--clear-groups"), program}
                      + arguments);
}

// Empty when the tests can run programs as another user here; otherwise
// why not, for QSKIP. Besides root and setpriv, the system must let such a
// user run a program at all: in a root folder that only root may enter (a
// chroot unpacked into a `mktemp -d` folder, mode 0700), no other user can
// even load the C library.
inline QString WhyNot()
{
    if (::geteuid() != 0)
        return QStringLiteral("running as another user needs root");
    if (QStandardPaths::findExecutable(QStringLiteral("setpriv")).isEmpty())
        return QStringLiteral("setpriv (util-linux) is not installed");
    QProcess probe;
    Start(probe, kNobody, QStringLiteral("/bin/true"), {});
    if (probe.waitForFinished(10000) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
        return {};
    struct stat root {};
    ::stat("/", &root);
    return QStringLiteral("user %1 cannot run /bin/true on this system (\"/\" is mode %2): %3")
        .arg(kNobody)
        .arg(root.st_mode & 07777, 4, 8, QLatin1Char('0'))
        .arg(QString::fromLocal8Bit(probe.readAllStandardError()).trimmed());
}

}
