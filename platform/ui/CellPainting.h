#pragma once

#include <QColor>
#include <QRect>
#include <QString>

class QPainter;

// Owner drawing of grid cells: a filled background, optionally a red
// one-pixel outline, and black text centred on one line.
namespace CellPainting {

void Fill(QPainter& painter, const QRect& rect, const QColor& background);
void FillOutlined(QPainter& painter, const QRect& rect, const QColor& background, const QColor& outline);
void CentredText(QPainter& painter, const QRect& rect, const QString& text);

}
