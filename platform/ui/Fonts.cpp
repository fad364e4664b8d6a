/*
 * Makes the program's fonts by family name, pixel size and weight. The substitute families are
 * prepared once, the first time either font is asked for.
 */
#include "platform/ui/Fonts.h"

#include "platform/ui/FontFamilies.h"

namespace Fonts {
namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

QFont Make(const QString& family, int pixels, bool bold)
{
    // The initialiser of a function-local static runs exactly once, even when threads race, and it
    // runs before the first QFont is built, as PrepareFamilies requires.
    static const bool prepared = [] {
        PrepareFamilies(kGothic, kPGothic);
        return true;
    }();
    Q_UNUSED(prepared)
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}

QFont Gothic(int pixels, bool bold) { return Make(kGothic, pixels, bold); }

QFont PGothic(int pixels, bool bold) { return Make(kPGothic, pixels, bold); }

}
