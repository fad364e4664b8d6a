#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// The one-line list format of the table file's lines, of the settings keys
// "kin" and "par" and of weather-file lines.
namespace CommaText {

// Items joined with ","; an item holding a character of code 0-32, a
// double quote or a comma is enclosed in double quotes with inner quotes
// doubled. A single empty item is written as two double quotes.
QString Join(const QStringList& items);

// The reverse, with the scanning rules of the format: blanks and control
// characters around items are skipped, a quoted item runs to its closing
// quote, an unquoted one stops at a comma, blank or control character, and
// a comma at either end encloses an empty item. A text of blanks gives no
// items.
QStringList Split(const QString& text);
// The first maxItems items only: the rest of the text is not scanned, so a
// huge line costs no list of items nobody keeps.
QStringList Split(const QString& text, qsizetype maxItems);

// Split(Cp932::Decode(line), maxItems), decoding no more of a long line
// than those items need.
QStringList SplitCp932(const QByteArray& line, qsizetype maxItems);

// Loads items into a grid row or column of cells.size() cells: every cell
// is emptied, the items fill cells 0, 1, 2, ... in order, an empty item
// becomes a single blank (so it keeps the following items in place), and
// surplus items are ignored.
void LoadInto(QStringList& cells, const QStringList& items);

}
