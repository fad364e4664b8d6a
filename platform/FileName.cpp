/*
 * Detects and hides the escaped bytes, U+DC80 to U+DCFF, that file names hold.
 */
#include "platform/FileName.h"

#include <QDir>

namespace FileName {
namespace {

bool IsEscapedByte(char16_t c)
{
    // Each value in this range stands for one byte from 0x80 to 0xFF.
    return c >= 0xDC80 && c <= 0xDCFF;
}

}

bool QtCanName(const QString& name)
{
    for (const QChar c : name) {
        if (IsEscapedByte(c.unicode()))
            return false;
    }
    return true;
}

QString Shown(const QString& name)
{
    QString shown = QDir::toNativeSeparators(name);
    for (QChar& c : shown) {
        if (IsEscapedByte(c.unicode()))
            c = QChar(QChar::ReplacementCharacter);
    }
    return shown;
}

}
