#pragma once

#include <QString>

namespace Fonts {

// Makes the two MS families usable by name: the system's own where it has
// them, IPAGothic and IPAPGothic in their place where it does not. Called
// once, before the first font is made.
void PrepareFamilies(const QString& gothic, const QString& pGothic);

}
