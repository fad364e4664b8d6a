#include "platform/ui/FileDialogs.h"

#include "platform/DialogFolder.h"
#include "platform/ui/ScreenCentre.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QRegularExpression>

#include <utility>

namespace FileDialogs {
namespace {

// The first "*.ext" of the filter, added to a name typed without one.
QString DefaultSuffix(const QString& filter)
{
    static const QRegularExpression pattern(QStringLiteral("\\*\\.([A-Za-z0-9]+)"));
    return pattern.match(filter).captured(1);
}

// Qt's file dialog in `mode`, opened in `folder` on `name` (when given),
// fitted to the screen; the chosen files, none on cancel. A folder that is
// not there gives the start folder instead: handed to Qt's dialog as it
// is, it would open in the parent with the missing folder's name typed in.
QStringList ShowReal(QWidget* parent, const QString& caption, const QString& folder, const QString& name,
                     const QString& filter, QFileDialog::FileMode mode)
{
    QFileDialog dialog(parent, caption, QString(), filter);
    dialog.setDirectory(DialogFolder::Start(folder));
    const bool save = mode == QFileDialog::AnyFile;
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    dialog.setFileMode(mode);
    if (save)
        dialog.setDefaultSuffix(DefaultSuffix(filter));
    if (!name.isEmpty())
        dialog.selectFile(name);
    FitDialogToScreen(dialog, parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles();
}

// A suggested path is a folder, or a file (its folder and name).
std::pair<QString, QString> FolderAndName(const QString& suggestedPath)
{
    const QFileInfo suggested(suggestedPath);
    if (suggested.isDir())
        return {suggestedPath, QString()};
    return {suggested.path(), suggested.fileName()};
}

SaveHandler& CurrentHandler()
{
    static SaveHandler handler;
    return handler;
}

OpenHandler& CurrentOpenHandler()
{
    static OpenHandler handler;
    return handler;
}

OpenManyHandler& CurrentOpenManyHandler()
{
    static OpenManyHandler handler;
    return handler;
}

}

QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter)
{
    const SaveRequest request{parent, caption, suggestedPath, filter};
    const SaveHandler& handler = CurrentHandler();
    if (handler)
        return handler(request);
    const QFileInfo suggested(suggestedPath);
    return ShowReal(parent, caption, suggested.path(), suggested.fileName(), filter, QFileDialog::AnyFile).value(0);
}

SaveHandler SetSaveHandler(SaveHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

QString OpenFileName(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter)
{
    const OpenRequest request{parent, caption, suggestedPath, filter};
    const OpenHandler& handler = CurrentOpenHandler();
    if (handler)
        return handler(request);
    const auto [folder, name] = FolderAndName(suggestedPath);
    return ShowReal(parent, caption, folder, name, filter, QFileDialog::ExistingFile).value(0);
}

OpenHandler SetOpenHandler(OpenHandler handler)
{
    return std::exchange(CurrentOpenHandler(), std::move(handler));
}

QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    const OpenManyRequest request{parent, caption, folder, filter};
    const OpenManyHandler& handler = CurrentOpenManyHandler();
    return handler ? handler(request) : ShowReal(parent, caption, folder, QString(), filter, QFileDialog::ExistingFiles);
}

OpenManyHandler SetOpenManyHandler(OpenManyHandler handler)
{
    return std::exchange(CurrentOpenManyHandler(), std::move(handler));
}

}
