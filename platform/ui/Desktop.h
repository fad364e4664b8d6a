#pragma once

#include <QString>

// Documents and mail through the desktop's own programs. The request is a
// URL built from its parts, never a command line, so a file name cannot
// change what is run.
namespace Desktop {

void OpenDocument(const QString& path);
void OpenMail(const QString& address);

}
