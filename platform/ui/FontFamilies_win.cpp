#include "platform/ui/FontFamilies.h"

#include "platform/AppPaths.h"

#include <QDir>
#include <QFont>
#include <QFontDatabase>

namespace Fonts {

// Every Japanese Windows has the MS fonts. Where they are missing (a
// Windows without the Japanese fonts, or wine), the IPA fonts shipped in
// "fonts" beside the program take their place.
void PrepareFamilies(const QString& gothic, const QString& pGothic)
{
    if (QFontDatabase::hasFamily(gothic) && QFontDatabase::hasFamily(pGothic))
        return;
    const QDir fonts(QDir(AppPaths::ProgramFolder()).filePath(QStringLiteral("fonts")));
    QFontDatabase::addApplicationFont(fonts.filePath(QStringLiteral("ipag.ttf")));
    QFontDatabase::addApplicationFont(fonts.filePath(QStringLiteral("ipagp.ttf")));
    QFont::insertSubstitution(gothic, QStringLiteral("IPAGothic"));
    QFont::insertSubstitution(pGothic, QStringLiteral("IPAPGothic"));
}

}
