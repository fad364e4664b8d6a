#pragma once

#include "platform/TextFile.h"

#include <QString>
#include <QStringList>

// The line/race table: 42 columns by 33 rows of text cells. Column 0 from
// row 2 holds the line names, row 0 from column 2 the race names, column 1
// and row 1 are separators, and the body cells say "1" (the race infects
// the line), "0" (it does not) or nothing. Stored in "Inherit.txt", one
// comma-text line per column.
class TInheritTable {
public:
    static constexpr int ColCount = 42;
    static constexpr int RowCount = 33;

    // "Inherit.txt": 42 lines of 33 items; the largest table the program
    // makes (31 lines by 40 races) with names of a hundred characters is
    // some 130 KB. 1 MiB.
    static inline const TextFile::TFileKind File{QStringLiteral("系統・レース表"), qint64{1} << 20};

    TInheritTable();

    const QString& Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    QStringList Column(int col) const;

    // Blank: empty once characters of code 0-32 are trimmed from both ends.
    static bool IsBlank(const QString& text);

    // The used extent: the last column (2-41) with a race name and the last
    // row (2-32) with a line name, or 1 when there is none.
    int LastRaceCol() const;
    int LastLineRow() const;

    // Editing rules of the table editor; both set Modified when they change
    // the table.
    void HeaderChanged(int col, int row); // a name cell's text was typed
    void ToggleCell(int col, int row);    // a body cell was clicked

    bool Modified() const { return m_modified; }
    void SetModified(bool modified) { m_modified = modified; }

    // Line k fills column k; lines after the 42nd are ignored.
    void LoadLines(const QStringList& lines);
    // Columns 0 to LastRaceCol, each the comma text of its 33 cells.
    QStringList SaveLines() const;

    // Returns false, leaving the table unchanged, when the file does not
    // exist; throws TSabrimoError naming the file when it cannot be read,
    // is larger than File's cap or is no regular file where `source` asks
    // for one. Only the first 42 lines and their first 33 items are kept.
    bool LoadFile(const QString& path, TextFile::TSource source = TextFile::TSource::RegularFile);
    // The text of a whole file, as LoadFile reads it: CP932, or UTF-8 where
    // a spreadsheet saved the table so (Cp932::IsUtf8Instead).
    void LoadBytes(const QByteArray& bytes);
    // The number (from 1) of the first line of the file last loaded that
    // holds bytes that are not CP932, or 0 when there is none.
    int MalformedLine() const { return m_malformedLine; }
    // Whether the file last loaded was read as UTF-8.
    bool ReadAsUtf8() const { return m_utf8; }
    // What to tell the user about the file last loaded from `path`: that it
    // was read as UTF-8, or its first line that is not CP932; empty for neither.
    QString ReadingNotice(const QString& path) const;
    // Replaces the file atomically, always in CP932; throws TSabrimoError
    // on failure, naming the first cell whose text CP932 cannot hold.
    void SaveFile(const QString& path) const;

private:
    void LoadColumn(int col, const QStringList& items);

    QStringList m_cells; // column-major: col * RowCount + row
    bool m_modified = false;
    int m_malformedLine = 0;
    bool m_utf8 = false;
};
