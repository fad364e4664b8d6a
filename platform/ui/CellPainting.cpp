/*
 * Owner drawing of one grid cell, each function working only through the painter it is given.
 * FillOutlined leaves the painter's pen and brush changed, and CentredText leaves its pen black,
 * for whatever is drawn next.
 */
#include "platform/ui/CellPainting.h"

#include <QPainter>

namespace CellPainting {

void Fill(QPainter& painter, const QRect& rect, const QColor& background)
{
    painter.fillRect(rect, background);
}

void FillOutlined(QPainter& painter, const QRect& rect, const QColor& background, const QColor& outline)
{
    // A rectangle whose one-pixel pen runs along the cell's outermost pixels.
    painter.fillRect(rect, background);
    painter.setPen(QPen(outline, 1));
    painter.setBrush(Qt::NoBrush);
    // In Qt a one-pixel pen drawn around a rectangle covers one pixel more to the right and below.
    // Without this shrink the outline would fall outside the cell.
    painter.drawRect(rect.adjusted(0, 0, -1, -1));
}

void CentredText(QPainter& painter, const QRect& rect, const QString& text)
{
    painter.setPen(Qt::black);
    painter.drawText(rect, Qt::AlignCenter | Qt::TextSingleLine, text);
}

}
