#include "graphs/ExportFolder.h"

#include "platform/DialogFolder.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"

namespace ExportFolder {
namespace {

const QString kFolder = QStringLiteral("Folder");

// Whether the settings file would give `folder` back as it is: CP932 has
// every character, no line break cuts it and no blank at an end is lost.
bool ReadsBackWhole(const QString& folder)
{
    try {
        const QByteArray stored = IniText::WithValue(QByteArray(), Section, kFolder, folder, QString());
        return IniText::Value(stored, Section, kFolder) == folder;
    } catch (const TSabrimoError&) {
        return false;
    }
}

}

QString Suggested(const TIniFile& settings)
{
    QString remembered;
    try {
        remembered = settings.ReadString(Section, kFolder, QString());
    } catch (const TSabrimoError&) {
        // The save is not held up for the settings; the error is shown when
        // the folder is to be remembered.
    }
    return DialogFolder::Start(remembered);
}

bool Remember(TIniFile& settings, const QString& folder)
{
    if (!ReadsBackWhole(folder))
        return false;
    // A folder remembered already costs no save (a save waits for the
    // settings' lock and for the disk).
    try {
        if (settings.ReadString(Section, kFolder, QString()) == folder)
            return true;
    } catch (const TSabrimoError&) {
        // The write below names the file and why it cannot be saved.
    }
    settings.WriteString(Section, kFolder, folder);
    return true;
}

}
