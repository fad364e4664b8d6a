#include "platform/ui/Desktop.h"

#include "platform/SabrimoError.h"

#include <QDir>
#include <QFileInfo>
#include <QMimeDatabase>
#include <QProcess>

namespace Desktop {
namespace {

// The desktop entry of the program that opens files of the type, or an
// empty text when none is set up (or the desktop's tools are missing).
QString DefaultProgram(const QString& path)
{
    const QString type = QMimeDatabase().mimeTypeForFile(path).name();
    QProcess query;
    query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"), type});
    if (!query.waitForFinished(10000) || query.exitStatus() != QProcess::NormalExit || query.exitCode() != 0)
        return {};
    return QString::fromLocal8Bit(query.readAllStandardOutput()).trimmed();
}

}

void OpenDocument(const QString& path)
{
    const QString shown = QDir::toNativeSeparators(path);
    if (!QFileInfo(path).isFile())
        throw TSabrimoError(QStringLiteral("ファイル %1 がありません").arg(shown));
    // The opener is started and left to run: a viewer it starts may stay
    // open as long as the user reads.
    if (DefaultProgram(path).isEmpty() || !QProcess::startDetached(QStringLiteral("xdg-open"), {path}))
        throw TSabrimoError(QStringLiteral("ファイル %1 を開くプログラムが見つかりません").arg(shown));
}

}
