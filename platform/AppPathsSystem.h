#pragma once

#include <QString>

// The two questions behind AppPaths::FileFolder whose answers each system
// gives its own way.
namespace AppPaths::System {

// Whether the user may create and write files in `folder`, as the save
// will find it.
bool CanWriteIn(const QString& folder);

// The user's own folder for the programs' files, where the program folder
// is not the user's.
QString UserFileFolder();

}
