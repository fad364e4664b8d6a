#include "leaf/InheritTable.h"

#include "leaf/CommaText.h"
#include "platform/Cp932.h"
#include "platform/FileName.h"
#include "platform/TextFile.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr int kNameIndex = 0;  // column of the line names, row of the race names
constexpr int kFirstBody = 2;  // first race column and first line row

qsizetype Index(int col, int row)
{
    return qsizetype(col) * TInheritTable::RowCount + row;
}

bool InBody(int col, int row)
{
    return col >= kFirstBody && col < TInheritTable::ColCount
        && row >= kFirstBody && row < TInheritTable::RowCount;
}

}

TInheritTable::TInheritTable()
    : m_cells(qsizetype(ColCount) * RowCount)
{
}

const QString& TInheritTable::Cell(int col, int row) const
{
    return m_cells.at(Index(col, row));
}

void TInheritTable::SetCell(int col, int row, const QString& text)
{
    m_cells[Index(col, row)] = text;
}

QStringList TInheritTable::Column(int col) const
{
    return m_cells.mid(Index(col, 0), RowCount);
}

bool TInheritTable::IsBlank(const QString& text)
{
    return std::all_of(text.begin(), text.end(), [](QChar c) { return c.unicode() <= 32; });
}

int TInheritTable::LastRaceCol() const
{
    for (int col = ColCount - 1; col >= kFirstBody; --col) {
        if (!IsBlank(Cell(col, kNameIndex)))
            return col;
    }
    return kFirstBody - 1;
}

int TInheritTable::LastLineRow() const
{
    for (int row = RowCount - 1; row >= kFirstBody; --row) {
        if (!IsBlank(Cell(kNameIndex, row)))
            return row;
    }
    return kFirstBody - 1;
}

// A newly named line or race gets "0" across the used extent so the user
// only has to click the infected pairs; a deleted name takes its row or
// column of results with it. The first body cell alone tells whether the
// row or column already holds results, so renaming keeps them untouched.
void TInheritTable::HeaderChanged(int col, int row)
{
    if (col < 0 || col >= ColCount || row < 0 || row >= RowCount)
        return;
    // Even a name of blanks counts as typed here, although it does not
    // widen the used extent.
    const bool named = !Cell(col, row).isEmpty();
    const QString fill = named ? QStringLiteral("0") : QString();

    // Act only when the results disagree with the name: a named line or race
    // without results, or results left behind by a deleted name.
    if (col == kNameIndex && row >= kFirstBody && named != !IsBlank(Cell(kFirstBody, row))) {
        m_modified = true;
        const int lastCol = LastRaceCol();
        for (int c = kFirstBody; c <= lastCol; ++c)
            SetCell(c, row, fill);
    }
    if (row == kNameIndex && col >= kFirstBody && named != !IsBlank(Cell(col, kFirstBody))) {
        m_modified = true;
        const int lastRow = LastLineRow();
        for (int r = kFirstBody; r <= lastRow; ++r)
            SetCell(col, r, fill);
    }
}

// Cells beyond the named lines and races cannot hold a result, so a click
// there clears whatever was left behind.
void TInheritTable::ToggleCell(int col, int row)
{
    if (!InBody(col, row))
        return;
    m_modified = true;
    if (col > LastRaceCol() || row > LastLineRow())
        SetCell(col, row, QString());
    else
        SetCell(col, row, Cell(col, row) == QStringLiteral("0") ? QStringLiteral("1") : QStringLiteral("0"));
}

void TInheritTable::LoadColumn(int col, const QStringList& items)
{
    QStringList cells(RowCount);
    CommaText::LoadInto(cells, items);
    std::copy(cells.cbegin(), cells.cend(), m_cells.begin() + Index(col, 0));
}

void TInheritTable::LoadLines(const QStringList& lines)
{
    const int count = int(std::min<qsizetype>(lines.size(), ColCount));
    for (int col = 0; col < count; ++col)
        LoadColumn(col, CommaText::Split(lines[col], RowCount));
}

QStringList TInheritTable::SaveLines() const
{
    QStringList lines;
    const int lastCol = LastRaceCol();
    for (int col = 0; col <= lastCol; ++col)
        lines.append(CommaText::Join(Column(col)));
    return lines;
}

bool TInheritTable::LoadFile(const QString& path, TextFile::TSource source)
{
    if (FileName::Status(path).kind == FileName::TKind::Missing)
        return false;
    LoadBytes(TextFile::ReadBytes(path, File, source));
    return true;
}

void TInheritTable::LoadBytes(const QByteArray& bytes)
{
    // A spreadsheet's "CSV UTF-8" would otherwise show every name garbled,
    // and the next save would keep the garbage for good.
    m_utf8 = Cp932::IsUtf8Instead(bytes, Cp932::TUtf8Rule::MarkOrNotCp932);
    if (m_utf8) {
        // No UTF-8 character holds a CR or LF byte either, so the lines are
        // cut as bytes here too; the text starts after the byte-order mark.
        const QByteArrayView mark("\xEF\xBB\xBF");
        const qsizetype begin = bytes.startsWith(mark) ? mark.size() : 0;
        const QList<QByteArray> lines = TextFile::SplitByteLines(
            QByteArray::fromRawData(bytes.constData() + begin, bytes.size() - begin), ColCount);
        for (int col = 0; col < int(lines.size()); ++col)
            LoadColumn(col, CommaText::Split(QString::fromUtf8(lines[col]), RowCount));
        // A stray byte that is not UTF-8 becomes U+FFFD in its own cell.
        m_malformedLine = TextFile::FirstMalformedLine(QByteArray::fromRawData(bytes.constData() + begin, bytes.size() - begin), true);
        return;
    }
    // Only the lines and items the table holds are decoded, so a huge file
    // costs its read and one look at its bytes. Bytes that are not CP932
    // become U+FFFD; the table is still usable.
    const QList<QByteArray> lines = TextFile::SplitByteLines(bytes, ColCount);
    for (int col = 0; col < int(lines.size()); ++col)
        LoadColumn(col, CommaText::SplitCp932(lines[col], RowCount));
    m_malformedLine = TextFile::FirstMalformedLine(bytes);
}

QString TInheritTable::ReadingNotice(const QString& path) const
{
    QString notice = m_utf8 ? TextFile::Utf8Notice(path) : QString();
    if (m_malformedLine != 0)
        notice += TextFile::MalformedNotice(path, m_malformedLine, m_utf8);
    return notice;
}

namespace {

// A cell as the user knows it: the line or race by its place, or the
// body cell by its column and row.
QString CellName(int col, int row)
{
    if (col == kNameIndex && row >= kFirstBody)
        return QStringLiteral("%1 番目の系統名").arg(row - kFirstBody + 1);
    if (row == kNameIndex && col >= kFirstBody)
        return QStringLiteral("%1 番目のレース名").arg(col - kFirstBody + 1);
    return QStringLiteral("列 %1、行 %2 のセル").arg(col).arg(row);
}

}

void TInheritTable::SaveFile(const QString& path) const
{
    // A name that came from a UTF-8 file may hold a character CP932 cannot
    // store; the user is told which cell, and the file stays as it was.
    const int lastCol = LastRaceCol();
    for (int col = 0; col <= lastCol; ++col) {
        for (int row = 0; row < RowCount; ++row)
            Cp932::Encode(Cell(col, row), QStringLiteral("ファイル %1 の %2")
                                              .arg(QDir::toNativeSeparators(path), CellName(col, row)));
    }
    TextFile::WriteCp932Lines(path, SaveLines());
}
