#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QTabBar>

// Where a control's text shows: the pixels in which the control drawn as
// it is differs from the same control drawn without its text (an empty
// caption, or the text in a transparent colour), in the control's own
// coordinates.
inline QList<QPoint> InkDifference(const QImage& drawn, const QImage& blank)
{
    const QImage a = drawn.convertToFormat(QImage::Format_RGB32);
    const QImage b = blank.convertToFormat(QImage::Format_RGB32);
    QList<QPoint> ink;
    for (int y = 0; y < a.height(); ++y) {
        for (int x = 0; x < a.width(); ++x) {
            if (a.pixel(x, y) != b.pixel(x, y))
                ink.append(QPoint(x, y));
        }
    }
    return ink;
}

// The ink of every tab caption of the strip.
inline QList<QPoint> TabCaptionInk(QTabBar& tabs)
{
    const QImage drawn = tabs.grab().toImage();
    QList<QColor> colours;
    for (int i = 0; i < tabs.count(); ++i) {
        colours.append(tabs.tabTextColor(i));
        tabs.setTabTextColor(i, Qt::transparent);
    }
    const QImage blank = tabs.grab().toImage();
    for (int i = 0; i < tabs.count(); ++i)
        tabs.setTabTextColor(i, colours[i]); // an invalid colour is the strip's own again
    return InkDifference(drawn, blank);
}

// The smallest rectangle that holds all the ink; empty for none.
inline QRect InkBounds(const QList<QPoint>& ink)
{
    QRect bounds;
    for (const QPoint& p : ink)
        bounds |= QRect(p, QSize(1, 1));
    return bounds;
}

// Empty when the strip's captions show whole: they have ink, and none of
// it lies in the strip's first or last row, where it would be cut. Else
// what is wrong.
inline QString TabCaptionsCut(QTabBar& tabs)
{
    const QRect ink = InkBounds(TabCaptionInk(tabs));
    if (ink.isEmpty())
        return QStringLiteral("no caption ink");
    if (ink.top() > 0 && ink.bottom() < tabs.height() - 1)
        return QString();
    return QStringLiteral("caption ink in rows %1 to %2 of %3").arg(ink.top()).arg(ink.bottom()).arg(tabs.height());
}
