/*
 * Picks the folder a file dialog opens in. ForFile and Start pass the user's documents folder and
 * home to Choose, which falls back from the remembered folder to documents to home.
 */
#include "platform/DialogFolder.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace DialogFolder {

QString Choose(const QString& remembered, const QString& documents, const QString& home)
{
    // A relative path would be taken from whatever folder the program was
    // started in.
    const QFileInfo folder(remembered);
    if (!remembered.isEmpty() && folder.isAbsolute() && folder.isDir())
        return QDir::cleanPath(remembered);
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return QDir::cleanPath(documents);
    return home;
}

QString Start(const QString& remembered)
{
    return Choose(remembered, QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDir::homePath());
}

QString ForFile(const QString& rememberedFile)
{
    const QFileInfo file(rememberedFile);
    // For "/a/b.csv" the folder is "/a"; when Start returns that same folder the file itself is
    // given, otherwise Start's fallback alone.
    const QString folder = rememberedFile.isEmpty() || !file.isAbsolute() ? QString() : QDir::cleanPath(file.path());
    const QString start = Start(folder);
    return !folder.isEmpty() && start == folder ? rememberedFile : start;
}

}
