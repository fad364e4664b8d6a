#include "platform/ui/Fonts.h"

namespace Fonts {
namespace {

const QString kGothic = QStringLiteral("ＭＳ ゴシック");
const QString kPGothic = QStringLiteral("ＭＳ Ｐゴシック");

void InstallSubstitutes()
{
    static const bool installed = [] {
        QFont::insertSubstitution(kGothic, QStringLiteral("IPAGothic"));
        QFont::insertSubstitution(kPGothic, QStringLiteral("IPAPGothic"));
        return true;
    }();
    Q_UNUSED(installed)
}

QFont Make(const QString& family, int pixels, bool bold)
{
    InstallSubstitutes();
    QFont font(family);
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

}

QFont Gothic(int pixels, bool bold) { return Make(kGothic, pixels, bold); }

QFont PGothic(int pixels, bool bold) { return Make(kPGothic, pixels, bold); }

}
