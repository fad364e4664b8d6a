#include "platform/ui/FileDialogs.h"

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

QString ShowReal(const SaveRequest& request)
{
    QFileDialog dialog(request.parent, request.caption, QFileInfo(request.suggestedPath).path(), request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(DefaultSuffix(request.filter));
    dialog.selectFile(QFileInfo(request.suggestedPath).fileName());
    FitDialogToScreen(dialog, request.parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

QString ShowRealOpen(const OpenRequest& request)
{
    const QFileInfo suggested(request.suggestedPath);
    QFileDialog dialog(request.parent, request.caption, suggested.isDir() ? request.suggestedPath : suggested.path(),
                       request.filter);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (!suggested.isDir())
        dialog.selectFile(suggested.fileName());
    FitDialogToScreen(dialog, request.parent);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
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
    return handler ? handler(request) : ShowReal(request);
}

SaveHandler SetSaveHandler(SaveHandler handler)
{
    return std::exchange(CurrentHandler(), std::move(handler));
}

QString OpenFileName(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter)
{
    const OpenRequest request{parent, caption, suggestedPath, filter};
    const OpenHandler& handler = CurrentOpenHandler();
    return handler ? handler(request) : ShowRealOpen(request);
}

OpenHandler SetOpenHandler(OpenHandler handler)
{
    return std::exchange(CurrentOpenHandler(), std::move(handler));
}

QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter)
{
    const OpenManyRequest request{parent, caption, folder, filter};
    const OpenManyHandler& handler = CurrentOpenManyHandler();
    return handler ? handler(request) : QFileDialog::getOpenFileNames(parent, caption, folder, filter);
}

OpenManyHandler SetOpenManyHandler(OpenManyHandler handler)
{
    return std::exchange(CurrentOpenManyHandler(), std::move(handler));
}

}
