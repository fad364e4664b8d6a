#pragma once

// The user manual set from Markdown onto A4 pages: the look of its text,
// its pictures and code, and the pages it is printed on. render_manual
// prints with it, and the manual's test lays the manual out with it to
// check what the pages hold.

#include <QString>

class QPagedPaintDevice;
class QPdfWriter;
class QTextBlock;
class QTextDocument;

namespace ManualLayout {

// Page margins on every side, in millimetres.
inline constexpr double MarginMm = 20.0;
// Code is set smaller than the 10.5-point body, so that the usual command
// lines fit the column; a longer line wraps.
inline constexpr double BodyPoints = 10.5;
inline constexpr double CodePoints = 9.0;

// Reads `markdown` into `document` with the manual's fonts and styles.
// Pictures (![caption](path)) are read with relative paths taken from
// `pictureFolder`, and their captions set below them. Returns an empty
// text, or what went wrong (a picture that cannot be read).
QString Build(QTextDocument& document, const QString& markdown, const QString& pictureFolder);

// Lays the built document out on the A4 pages of `device`: pictures no
// wider than the text column (nor taller than a page's), code lines that
// wrap at the column's edge with their continuation indented.
void Paginate(QTextDocument& document, QPagedPaintDevice& device);

// The text column's left and right edges in the coordinates of the
// paginated document's layout (the device's pixels).
double ColumnLeft(const QTextDocument& document);
double ColumnRight(const QTextDocument& document);

// Prints the paginated document page by page onto `writer`, numbering the
// pages at their foot.
void Print(const QTextDocument& document, QPdfWriter& writer);

// Whether the block is a line of a code block.
bool IsCodeLine(const QTextBlock& block);

}
