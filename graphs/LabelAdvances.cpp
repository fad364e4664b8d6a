/*
 * Measures, once per font and device resolution, the advance of each number character in 1/64
 * pixel. It also checks that every ordered pair of them sets as the sum of its two advances, and
 * only then does Covers accept a text. Width then sums the stored advances without shaping, and
 * For keeps each measurement in a static map.
 */
#include "graphs/LabelAdvances.h"

#include <QHash>
#include <QPaintDevice>

#include <cmath>

namespace {

const QString NumberCharacters = QStringLiteral("0123456789.-");

int Fixed64(qreal pixels)
{
    return static_cast<int>(std::lround(pixels * 64));
}

}

int TLabelAdvances::Slot(QChar c)
{
    const char16_t u = c.unicode();
    if (u >= u'0' && u <= u'9')
        return u - u'0';
    if (u == u'.')
        return 10;
    if (u == u'-')
        return 11;
    return Unknown;
}

TLabelAdvances::TLabelAdvances(const QFontMetricsF& metrics)
{
    // Index i of NumberCharacters is the slot that Slot gives that character: digit d at d, '.' at
    // 10, '-' at 11.
    for (qsizetype i = 0; i < NumberCharacters.size(); ++i)
        m_advance[static_cast<std::size_t>(i)] = Fixed64(metrics.horizontalAdvance(QString(NumberCharacters[i])));
    for (const QChar a : NumberCharacters) {
        for (const QChar b : NumberCharacters) {
            const QString pair = QString(a) + b;
            if (Fixed64(metrics.horizontalAdvance(pair)) != Advance64(a) + Advance64(b)) {
                m_additive = false;
                return;
            }
        }
    }
}

bool TLabelAdvances::Covers(const QString& text) const
{
    if (!m_additive)
        return false;
    for (const QChar c : text) {
        if (Slot(c) == Unknown)
            return false;
    }
    return true;
}

int TLabelAdvances::Width(const QString& text) const
{
    // The engine rounds its fixed-point total half up to whole pixels.
    long long sum = 0;
    for (const QChar c : text)
        sum += Advance64(c);
    // E.g. a sum of 480 (7.5 pixels) gives (480 + 32) >> 6 = 8.
    return static_cast<int>((sum + 32) >> 6);
}

const TLabelAdvances& TLabelAdvances::For(const QFont& font, QPaintDevice* device)
{
    static QHash<QString, TLabelAdvances> measured;
    const QString key = font.key() + QLatin1Char('@') + QString::number(device->logicalDpiX()) + QLatin1Char('x')
        + QString::number(device->logicalDpiY());
    auto found = measured.constFind(key);
    if (found == measured.constEnd())
        found = measured.insert(key, TLabelAdvances(QFontMetricsF(font, device)));
    return *found;
}
