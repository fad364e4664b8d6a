#pragma once

#include <QString>
#include <QStringList>

#include <functional>

class QWidget;

// Every file dialog of the program goes through SaveFileName,
// OpenFileName or OpenFileNames, so that tests can read what would be asked and give the
// answer instead of a user.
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

struct OpenRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString suggestedPath; // the file the dialog opens on (its folder and name)
    QString filter;        // "SABRIMO シナリオ (*.sabrimo)", or empty for every file
};

// The chosen path of an existing file, or an empty text when the user cancelled.
using OpenHandler = std::function<QString(const OpenRequest&)>;

QString OpenFileName(QWidget* parent, const QString& caption, const QString& suggestedPath,
                     const QString& filter = QString());

OpenHandler SetOpenHandler(OpenHandler handler);

struct OpenManyRequest {
    QWidget* parent = nullptr;
    QString caption;
    QString folder; // the folder the dialog opens in
    QString filter; // "SABRIMO シナリオ (*.sabrimo)"
};

// The chosen paths of existing files, in the order chosen, or none when
// the user cancelled.
using OpenManyHandler = std::function<QStringList(const OpenManyRequest&)>;

QStringList OpenFileNames(QWidget* parent, const QString& caption, const QString& folder, const QString& filter);

OpenManyHandler SetOpenManyHandler(OpenManyHandler handler);

}
