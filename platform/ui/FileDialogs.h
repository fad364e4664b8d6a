#pragma once

#include <QString>

#include <functional>

class QWidget;

// Every save dialog of the program goes through SaveFileName, so that tests
// can read what would be asked and give the answer instead of a user.
namespace FileDialogs {

struct SaveRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString suggestedPath; // folder and file name the dialog opens on
    QString filter;        // "PNG 画像 (*.png)"
};

// The chosen path, or an empty text when the user cancelled.
using SaveHandler = std::function<QString(const SaveRequest&)>;

QString SaveFileName(QWidget* parent, const QString& caption, const QString& suggestedPath, const QString& filter);

// Replaces the handler (an empty one restores the real dialog) and returns
// the one that was in place.
SaveHandler SetSaveHandler(SaveHandler handler);

}
