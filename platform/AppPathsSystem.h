#pragma once

#include <QString>

// The questions behind AppPaths::FileFolder whose answers each system
// gives its own way.
namespace AppPaths::System {

// Whether the user may create and write files in `folder`, as the save
// will find it.
bool CanWriteIn(const QString& folder);

// The user's own folder for the programs' files, where the program folder
// is not the user's.
QString UserFileFolder();

// Makes `folder`, and each folder above it that is missing, for the user
// alone. False when it was there already (whatever it is: RequireUsersOwn
// tells). Throws TSabrimoError with the system's reason when it cannot be
// made.
bool MakeFolder(const QString& folder);

// Throws TSabrimoError saying why when `folder` is not the user's alone:
// another user could then give the programs settings and a table of their
// choosing, or plant a link that a save would follow into the user's own
// files.
void RequireUsersOwn(const QString& folder);

}
