#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class QPainter;
class QPrinter;
class TPaintBox;

// Where a graph of `graph`'s proportions goes on a page of `page` below
// `textHeight` of text: as large as the rest of the page holds, keeping
// its proportions, at the top of that rest and centred across.
QRect GraphPlaceOnPage(const QRect& page, int textHeight, const QSize& graph);

// Paints one page of `page` (in the device's pixels): the calculation
// title and the record's name, a line each, above the graph the paint area
// shows now, drawn anew at about the page's resolution. Returns where the
// graph went.
QRect PaintGraphPage(QPainter& painter, const QRect& page, const TPaintBox& box, const QString& title,
                     const QString& record);

// Prints that page. Printing into a PDF file writes the file as every save
// does, whole or not at all. Throws TSabrimoError when the printer cannot
// start or finish, or the file cannot be written.
void PrintGraph(QPrinter& printer, const TPaintBox& box, const QString& title, const QString& record);
