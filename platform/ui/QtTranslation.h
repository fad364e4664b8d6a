#pragma once

#include <QString>

// Qt's own texts (the file dialogs, the edits' context menu, the question
// before a file is replaced) in Japanese, from Qt's translation "qtbase_ja"
// in `folder` (Qt's translations folder by default; Debian's package
// qt6-translations-l10n puts it there). Without the translation the program
// runs with Qt's English texts: the result says whether it was installed.
namespace QtTranslation {

QString DefaultFolder();
bool InstallJapanese(const QString& folder = DefaultFolder());

}
