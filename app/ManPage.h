#pragma once

#include "app/CommandTable.h"

namespace CommandTable {

// The manual page, section 1, in UTF-8 roff for groff with its Japanese
// line breaking.
QString ManPage(const TCommand& command, const QString& version, const QString& date);

}
