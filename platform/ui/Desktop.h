#pragma once

#include <QString>

// Documents and mail through the desktop's own programs. The request is a
// URL or an argument built from its parts, never a command line, so a file
// name cannot change what is run.
namespace Desktop {

// Opens the file with the program the desktop names for its type (on
// Linux asked with xdg-mime and opened with xdg-open, on Windows through
// the shell). Throws TSabrimoError naming the
// file when the file is gone, when the desktop names no program for it or
// when the opener cannot be started.
void OpenDocument(const QString& path);
// A new mail to the address in the desktop's mail program; throws
// TSabrimoError naming the address when the desktop has no way to open it.
void OpenMail(const QString& address);

}
