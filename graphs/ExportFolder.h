#pragma once

#include <QString>

class TIniFile;

// The folder the graph windows and the scenario items last saved into or
// chose scenarios from, kept in a settings section of its own, so that the
// next dialog starts there.
namespace ExportFolder {

inline const QString Section = QStringLiteral("Export");

// The folder a dialog opens in: the one remembered, while it is still a
// folder, otherwise the documents folder or home (DialogFolder). A
// settings file that cannot be read remembers nothing here; Remember names
// it after the save.
QString Suggested(const TIniFile& settings);

// Remembers `folder` (an absolute path). A folder whose name the settings
// file cannot hold as it is (a character CP932 lacks, a line break, blanks
// at either end) is not remembered and the one remembered before stays:
// false then. A folder that is remembered already is not written again.
// Throws TSabrimoError naming the file when it cannot be written.
bool Remember(TIniFile& settings, const QString& folder);

}
