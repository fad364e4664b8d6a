#include "platform/ui/FontFamilies.h"

#include <QFont>

namespace Fonts {

// Linux has no MS fonts; Debian's IPA fonts (fonts-ipafont) have the same
// metrics and stand in for them.
void PrepareFamilies(const QString& gothic, const QString& pGothic)
{
    QFont::insertSubstitution(gothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(pGothic, QStringLiteral("IPAPGothic"));
}

}
