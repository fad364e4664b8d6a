#pragma once

#include <QImage>
#include <QList>

// Rows of which more than half the pixels are the threshold's red.
inline QList<int> RedRows(const QImage& image)
{
    const QRgb red = qRgb(255, 0, 0);
    QList<int> rows;
    for (int y = 0; y < image.height(); ++y) {
        int count = 0;
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == red;
        if (count > image.width() / 2)
            rows << y;
    }
    return rows;
}
