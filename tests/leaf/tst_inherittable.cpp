/*
 * Tests TInheritTable, a grid of ColCount columns by RowCount rows. Row 0 holds race names from
 * column 2 on, column 0 holds line names from row 2 on, column and row 1 separate the names from
 * the body, and the body cells hold 0 or 1. LastRaceCol and LastLineRow set the body's extent,
 * within which ToggleCell and HeaderChanged edit cells and set Modified. SaveFile writes one
 * comma-separated CP932 line per column, up to the last race, with one item per row. LoadFile
 * reads such lines back, detects UTF-8, records the first malformed line, and throws TSabrimoError
 * naming the path when the file cannot be read or written.
 */
#include "leaf/CommaText.h"
#include "leaf/InheritTable.h"
#include "platform/Cp932.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

// Thirty-two commas separate RowCount empty items: a column with nothing in it, as SaveFile writes
// it.
const QByteArray kEmptyColumn(32, ',');

// The editor's way of entering a name: the cell takes the text, then the
// table reacts.
void Type(TInheritTable& table, int col, int row, const QString& text)
{
    table.SetCell(col, row, text);
    table.HeaderChanged(col, row);
}

QByteArray ReadAll(const QString& path)
{
    QFile file(path);
    // An empty result stands for a missing or unreadable file, which then fails the comparisons
    // that use it.
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    return file.readAll();
}

bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// The bytes of a file of these lines, each followed by CR LF.
QByteArray FileBytes(const QList<QByteArray>& lines)
{
    QByteArray bytes;
    for (const QByteArray& line : lines)
        bytes += line + "\r\n";
    return bytes;
}

// n further items that were loaded empty and so are written as a quoted blank.
QByteArray QuotedBlanks(int n)
{
    // Each repeat is a comma followed by a blank in quotes.
    return QByteArray(",\" \"").repeated(n);
}

// Lines A and B in rows 2 and 3, races R1 and R2 in columns 2 and 3, R1
// infecting only A, R2 infecting both, typed and clicked as in the editor.
TInheritTable WorkedExample()
{
    TInheritTable table;
    Type(table, 0, 2, QStringLiteral("A"));
    Type(table, 0, 3, QStringLiteral("B"));
    Type(table, 2, 0, QStringLiteral("R1"));
    Type(table, 3, 0, QStringLiteral("R2"));
    // Typing R1 and R2 after the lines fills columns 2 and 3 with 0. The three toggles then turn
    // (2,2), (3,2) and (3,3) to 1, leaving (2,3) at 0.
    table.ToggleCell(2, 2);
    table.ToggleCell(3, 2);
    table.ToggleCell(3, 3);
    return table;
}

// The worked example's names alone, set as a file sets them: no body cell
// is filled.
TInheritTable NamesOnly()
{
    TInheritTable table;
    // SetCell alone, without HeaderChanged, fills no body cell and leaves Modified false.
    table.SetCell(0, 2, QStringLiteral("A"));
    table.SetCell(0, 3, QStringLiteral("B"));
    table.SetCell(2, 0, QStringLiteral("R1"));
    table.SetCell(3, 0, QStringLiteral("R2"));
    return table;
}

QString BodyText(const TInheritTable& table)
{
    QStringList cells;
    // Columns run in the outer loop and rows in the inner one, so the expected texts list cells
    // column by column, top to bottom.
    for (int col = 2; col < TInheritTable::ColCount; ++col) {
        for (int row = 2; row < TInheritTable::RowCount; ++row) {
            if (!table.Cell(col, row).isEmpty())
                cells.append(QStringLiteral("(%1,%2)=%3").arg(col).arg(row).arg(table.Cell(col, row)));
        }
    }
    return cells.join(QLatin1Char(' '));
}

}

class TestInheritTable : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void freshTableIsEmpty();
    void isBlank_data();
    void isBlank();
    void lastRaceCol_data();
    void lastRaceCol();
    void lastLineRow_data();
    void lastLineRow();

    void toggleInExtent_data();
    void toggleInExtent();
    void toggleRepeatedlyAlternates();
    void toggleOutsideExtentEmpties_data();
    void toggleOutsideExtentEmpties();
    void toggleOnNamesAndSeparatorsDoesNothing_data();
    void toggleOnNamesAndSeparatorsDoesNothing();

    void lineNameWithoutRacesFillsNothing();
    void lineNameFillsRowToLastRace();
    void raceNameFillsColumnToLastLine();
    void blankNameCountsAsTyped();
    void firstBodyCellAloneDecides();
    void renamingKeepsResults_data();
    void renamingKeepsResults();
    void deletingLineNameEmptiesRow();
    void deletingRaceNameEmptiesColumn();
    void deletingNameOfEmptyRowChangesNothing();

    void workedExampleFileBytes();
    void noFileLeavesTableUnchanged();
    void strayByteStaysInItsCell();
    void savingWritesColumnsUpToLastRace();
    void loadLinesReplacesWholeColumns();
    void surplusLinesAreLostOnNextSave();
    void quotedNamesRoundTrip();
    void japaneseNamesStoredAsCp932();
    void bytesNotCp932BecomeReplacementCharacter();
    void unreadableFileThrows();
    void saveIntoMissingFolderThrows();
    void failedSaveKeepsOldFile();
    void utf8TableReadsAsItsCp932Twin_data();
    void utf8TableReadsAsItsCp932Twin();
    void strayByteAfterMarkStaysInItsCell();
    void cp932FilesReadAsBefore_data();
    void cp932FilesReadAsBefore();
    void nameCp932CannotHoldIsNamedByCell_data();
    void nameCp932CannotHoldIsNamedByCell();

private:
    // Every test has a folder of its own, and the file's place in it.
    std::unique_ptr<QTemporaryDir> m_dir;
    // The path of Inherit.txt inside m_dir; the file itself exists only once a test writes it.
    QString m_path;
};

void TestInheritTable::init()
{
    // A fresh temporary folder per test keeps one test's files out of the next; resetting it in
    // cleanup removes the folder with everything written there.
    m_dir = std::make_unique<QTemporaryDir>();
    QVERIFY(m_dir->isValid());
    m_path = m_dir->filePath(QStringLiteral("Inherit.txt"));
}

void TestInheritTable::cleanup()
{
    m_dir.reset();
}

void TestInheritTable::freshTableIsEmpty()
{
    const TInheritTable table;
    for (int col = 0; col < TInheritTable::ColCount; ++col) {
        // Column returns all RowCount rows of a column, each one empty here.
        QCOMPARE(table.Column(col), QStringList(TInheritTable::RowCount));
    }
    // 1 is the separator's index: with no names, the extent ends before the first body column and
    // row.
    QCOMPARE(table.LastRaceCol(), 1);
    QCOMPARE(table.LastLineRow(), 1);
    QVERIFY(!table.Modified());
}

void TestInheritTable::isBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");

    QTest::newRow("empty") << QString() << true;
    QTest::newRow("blank") << QStringLiteral(" ") << true;
    // Text is blank when every character has code 32 or less, NUL included; U+3000, or any
    // character from code 33 up, makes it a name.
    QTest::newRow("control characters") << QStringLiteral("\t\r\n\x01\x1f") << true;
    QTest::newRow("U+0000") << QString(QChar(0)) << true;
    QTest::newRow("name between blanks") << QStringLiteral(" \ta ") << false;
    QTest::newRow("code 33") << QStringLiteral("!") << false;
    QTest::newRow("ideographic space") << QStringLiteral("　") << false;
}

void TestInheritTable::isBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);

    QCOMPARE(TInheritTable::IsBlank(text), blank);
}

void TestInheritTable::lastRaceCol_data()
{
    QTest::addColumn<QList<int>>("cols");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("last");

    QTest::newRow("no race") << QList<int>() << QString() << 1;
    QTest::newRow("first race column") << QList<int>{2} << QStringLiteral("R") << 2;
    QTest::newRow("gap before last") << QList<int>{2, 5} << QStringLiteral("R") << 5;
    // Column 41 is the last column of the grid.
    QTest::newRow("last column") << QList<int>{41} << QStringLiteral("R") << 41;
    // Names in the corner column and the separator column are no races, so the result stays 1;
    // blank names do not count either.
    QTest::newRow("corner and separator do not count") << QList<int>{0, 1} << QStringLiteral("R") << 1;
    QTest::newRow("blank names do not count") << QList<int>{3, 7} << QStringLiteral(" \t") << 1;
}

void TestInheritTable::lastRaceCol()
{
    QFETCH(QList<int>, cols);
    QFETCH(QString, name);
    QFETCH(int, last);

    TInheritTable table;
    // A line name and a body value must not be mistaken for race names.
    table.SetCell(0, 5, QStringLiteral("A"));
    table.SetCell(9, 5, QStringLiteral("1"));
    for (const int col : cols)
        table.SetCell(col, 0, name);
    QCOMPARE(table.LastRaceCol(), last);
}

void TestInheritTable::lastLineRow_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("last");

    QTest::newRow("no line") << QList<int>() << QString() << 1;
    QTest::newRow("first line row") << QList<int>{2} << QStringLiteral("A") << 2;
    QTest::newRow("gap before last") << QList<int>{2, 6} << QStringLiteral("A") << 6;
    // Row 32 is the last row of the grid.
    QTest::newRow("last row") << QList<int>{32} << QStringLiteral("A") << 32;
    QTest::newRow("corner and separator do not count") << QList<int>{0, 1} << QStringLiteral("A") << 1;
    QTest::newRow("blank names do not count") << QList<int>{3, 7} << QStringLiteral("\r\n") << 1;
}

void TestInheritTable::lastLineRow()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, name);
    QFETCH(int, last);

    TInheritTable table;
    table.SetCell(5, 0, QStringLiteral("R"));
    // A race name and a body value off column 0 must not be counted as line names.
    table.SetCell(5, 9, QStringLiteral("1"));
    for (const int row : rows)
        table.SetCell(0, row, name);
    QCOMPARE(table.LastLineRow(), last);

    // The extent follows the names at every use.
    for (const int row : rows)
        table.SetCell(0, row, QString());
    QCOMPARE(table.LastLineRow(), 1);
}

void TestInheritTable::toggleInExtent_data()
{
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");

    QTest::newRow("empty") << QString() << QStringLiteral("0");
    QTest::newRow("blank") << QStringLiteral(" ") << QStringLiteral("0");
    // Only the exact text 0 becomes 1; any other content, whether empty, blank, a 0 with a blank
    // before it, 1 or other text, becomes 0.
    QTest::newRow("zero") << QStringLiteral("0") << QStringLiteral("1");
    QTest::newRow("one") << QStringLiteral("1") << QStringLiteral("0");
    QTest::newRow("zero with blank is not zero") << QStringLiteral(" 0") << QStringLiteral("0");
    QTest::newRow("other text") << QStringLiteral("x") << QStringLiteral("0");
}

void TestInheritTable::toggleInExtent()
{
    QFETCH(QString, before);
    QFETCH(QString, after);

    // NamesOnly names races in columns 2 and 3 and lines in rows 2 and 3, so (3,3) lies inside the
    // extent.
    TInheritTable table = NamesOnly();
    table.SetCell(3, 3, before);
    table.ToggleCell(3, 3);
    QCOMPARE(table.Cell(3, 3), after);
    QVERIFY(table.Modified());
}

void TestInheritTable::toggleRepeatedlyAlternates()
{
    TInheritTable table;
    table.SetCell(0, 2, QStringLiteral("A"));
    table.SetCell(2, 0, QStringLiteral("R1"));
    QStringList seen;
    for (int i = 0; i < 3; ++i) {
        table.ToggleCell(2, 2);
        seen.append(table.Cell(2, 2));
    }
    // Starting from an empty cell, the toggles give 0, then 1, then 0.
    QCOMPARE(seen, (QStringList{QStringLiteral("0"), QStringLiteral("1"), QStringLiteral("0")}));
}

void TestInheritTable::toggleOutsideExtentEmpties_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");

    // Against NamesOnly's extent of columns 2 to 3 and rows 2 to 3, each of these cells lies
    // outside; (41,32) is the grid's far corner.
    QTest::newRow("right of last race") << 4 << 2;
    QTest::newRow("below last line") << 2 << 4;
    QTest::newRow("outside both") << 41 << 32;
}

void TestInheritTable::toggleOutsideExtentEmpties()
{
    QFETCH(int, col);
    QFETCH(int, row);

    TInheritTable table = NamesOnly();
    table.SetCell(col, row, QStringLiteral("0"));
    // Outside the extent a toggle empties the cell and still sets Modified; a second toggle leaves
    // it empty rather than writing 0.
    table.ToggleCell(col, row);
    QCOMPARE(table.Cell(col, row), QString());
    QVERIFY(table.Modified());
    table.ToggleCell(col, row);
    QCOMPARE(table.Cell(col, row), QString());
}

void TestInheritTable::toggleOnNamesAndSeparatorsDoesNothing_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");

    // Cells in column 0 or 1, or in row 0 or 1, are names, separators or the corner. A toggle
    // there changes neither the text nor Modified.
    QTest::newRow("line name") << 0 << 2;
    QTest::newRow("race name") << 2 << 0;
    QTest::newRow("separator column") << 1 << 2;
    QTest::newRow("separator row") << 2 << 1;
    QTest::newRow("corner") << 0 << 0;
}

void TestInheritTable::toggleOnNamesAndSeparatorsDoesNothing()
{
    QFETCH(int, col);
    QFETCH(int, row);

    TInheritTable table;
    table.SetCell(0, 2, QStringLiteral("A"));
    table.SetCell(2, 0, QStringLiteral("R1"));
    table.SetCell(col, row, QStringLiteral("0"));
    table.ToggleCell(col, row);
    QCOMPARE(table.Cell(col, row), QStringLiteral("0"));
    QVERIFY(!table.Modified());
}

void TestInheritTable::lineNameWithoutRacesFillsNothing()
{
    TInheritTable table;
    // With no race named, the row has no body cells to fill, yet typing the name still marks the
    // table modified.
    Type(table, 0, 2, QStringLiteral("A"));
    QCOMPARE(BodyText(table), QString());
    QVERIFY(table.Modified());
}

void TestInheritTable::lineNameFillsRowToLastRace()
{
    TInheritTable table;
    // Column 3 has no race name but lies inside the used extent.
    table.SetCell(2, 0, QStringLiteral("R1"));
    table.SetCell(4, 0, QStringLiteral("R3"));
    // A new line name whose row is empty fills columns 2 to LastRaceCol with 0, here columns 2, 3
    // and 4.
    Type(table, 0, 5, QStringLiteral("A"));
    QCOMPARE(BodyText(table), QStringLiteral("(2,5)=0 (3,5)=0 (4,5)=0"));
    QVERIFY(table.Modified());
}

void TestInheritTable::raceNameFillsColumnToLastLine()
{
    TInheritTable table;
    table.SetCell(0, 2, QStringLiteral("A"));
    table.SetCell(0, 4, QStringLiteral("C"));
    // Likewise, a new race name fills its column with 0 from row 2 to LastLineRow, gaps included.
    Type(table, 3, 0, QStringLiteral("R2"));
    QCOMPARE(BodyText(table), QStringLiteral("(3,2)=0 (3,3)=0 (3,4)=0"));
    QVERIFY(table.Modified());
}

void TestInheritTable::blankNameCountsAsTyped()
{
    TInheritTable table;
    table.SetCell(2, 0, QStringLiteral("R1"));
    table.SetCell(0, 2, QStringLiteral("A"));
    // A typed blank still fills its row as a name would, yet it does not widen the extent:
    // LastLineRow stays at row 2.
    Type(table, 0, 3, QStringLiteral(" "));
    QCOMPARE(BodyText(table), QStringLiteral("(2,3)=0"));
    QCOMPARE(table.LastLineRow(), 2);
}

void TestInheritTable::firstBodyCellAloneDecides()
{
    TInheritTable table;
    table.SetCell(2, 0, QStringLiteral("R1"));
    table.SetCell(3, 0, QStringLiteral("R2"));
    table.SetCell(0, 2, QStringLiteral("A"));
    table.SetCell(3, 3, QStringLiteral("1"));
    // Only (2,3), the row's first body cell, is looked at. It is empty, so the whole row is filled
    // and the 1 in (3,3) is overwritten with 0.
    Type(table, 0, 3, QStringLiteral("B"));
    QCOMPARE(BodyText(table), QStringLiteral("(2,3)=0 (3,3)=0"));
}

void TestInheritTable::renamingKeepsResults_data()
{
    QTest::addColumn<bool>("line");
    QTest::addColumn<QString>("firstBody");

    QTest::newRow("line with one") << true << QStringLiteral("1");
    QTest::newRow("line with zero") << true << QStringLiteral("0");
    QTest::newRow("line with other text") << true << QStringLiteral("x");
    QTest::newRow("race with one") << false << QStringLiteral("1");
    QTest::newRow("race with zero") << false << QStringLiteral("0");
}

void TestInheritTable::renamingKeepsResults()
{
    QFETCH(bool, line);
    QFETCH(QString, firstBody);

    TInheritTable table = NamesOnly();
    // Once the first body cell holds anything, even text other than 0 or 1, a new name leaves the
    // body as it was and does not set Modified.
    table.SetCell(2, 2, firstBody);
    if (line)
        Type(table, 0, 2, QStringLiteral("A2"));
    else
        Type(table, 2, 0, QStringLiteral("R1b"));
    QCOMPARE(BodyText(table), QStringLiteral("(2,2)=%1").arg(firstBody));
    QVERIFY(!table.Modified());
}

void TestInheritTable::deletingLineNameEmptiesRow()
{
    TInheritTable table = NamesOnly();
    table.SetCell(2, 2, QStringLiteral("1"));
    table.SetCell(3, 2, QStringLiteral("0"));
    table.SetCell(2, 3, QStringLiteral("1"));
    table.SetCell(4, 2, QStringLiteral("x")); // beyond the last race: left alone
    // Clearing a line name empties its body cells from column 2 to the last race, here columns 2
    // and 3, and sets Modified; row 3 keeps its value.
    Type(table, 0, 2, QString());
    QCOMPARE(BodyText(table), QStringLiteral("(2,3)=1 (4,2)=x"));
    QVERIFY(table.Modified());
}

void TestInheritTable::deletingRaceNameEmptiesColumn()
{
    TInheritTable table = NamesOnly();
    table.SetCell(3, 2, QStringLiteral("1"));
    table.SetCell(3, 3, QStringLiteral("0"));
    table.SetCell(2, 2, QStringLiteral("1"));
    table.SetCell(3, 4, QStringLiteral("x")); // below the last line: left alone
    // Clearing a race name empties its column in rows 2 and 3, the rows of the still-named lines A
    // and B, and sets Modified; column 2 is untouched.
    Type(table, 3, 0, QString());
    QCOMPARE(BodyText(table), QStringLiteral("(2,2)=1 (3,4)=x"));
    QVERIFY(table.Modified());
}

void TestInheritTable::deletingNameOfEmptyRowChangesNothing()
{
    TInheritTable table;
    table.SetCell(0, 2, QStringLiteral("A"));
    table.SetCell(2, 0, QStringLiteral("R1"));
    table.SetCell(3, 0, QStringLiteral("R2"));
    table.SetCell(3, 2, QStringLiteral("1"));
    // Deletion, too, is decided by the first body cell: (2,2) is empty, so (3,2) keeps its 1 and
    // Modified stays false.
    Type(table, 0, 2, QString());
    QCOMPARE(BodyText(table), QStringLiteral("(3,2)=1"));
    QVERIFY(!table.Modified());
}

void TestInheritTable::workedExampleFileBytes()
{
    TInheritTable entered;
    // No file exists yet, so LoadFile reports false without throwing.
    QVERIFY(!entered.LoadFile(m_path));
    entered = WorkedExample();
    QVERIFY(entered.Modified());
    entered.SaveFile(m_path);
    // The file has one line per column, 0 to 3. Column 0 holds two empty items, then A and B;
    // column 1 is empty; columns 2 and 3 hold each race's results for A, then B. Every line is
    // padded to RowCount items.
    QCOMPARE(ReadAll(m_path), FileBytes({",,A,B" + QByteArray(29, ','),
                                         kEmptyColumn,
                                         "R1,,1,0" + QByteArray(29, ','),
                                         "R2,,1,1" + QByteArray(29, ',')}));

    // Loading turns every empty item into a blank, which is written quoted.
    TInheritTable loaded;
    QVERIFY(loaded.LoadFile(m_path));
    QVERIFY(!loaded.Modified());
    loaded.SaveFile(m_path);
    QCOMPARE(ReadAll(m_path), FileBytes({"\" \",\" \",A,B" + QuotedBlanks(29),
                                         "\" \"" + QuotedBlanks(32),
                                         "R1,\" \",1,0" + QuotedBlanks(29),
                                         "R2,\" \",1,1" + QuotedBlanks(29)}));
}

// A byte that is not CP932 inside a race name ("レース1" with 0x81 before
// 0x7F, which cannot end a character) stays in that name's cell; the cells
// after it keep their places, and the line is named.
void TestInheritTable::strayByteStaysInItsCell()
{
    QVERIFY(WriteAll(m_path, FileBytes({",,A,B", ",", "\x83\x8c\x81\x5b\x83\x58\x81\x7f" "1,,1,0", "R2,,0,1"})));

    TInheritTable table;
    QVERIFY(table.LoadFile(m_path));
    // The bad pair turns into U+FFFD followed by the second byte as a character of its own, and
    // the cells after it stay in their rows.
    QCOMPARE(table.Cell(2, 0), QStringLiteral("レース") + QChar::ReplacementCharacter + QChar(0x7F) + u'1');
    QCOMPARE(table.Cell(2, 2), QStringLiteral("1"));
    QCOMPARE(table.Cell(2, 3), QStringLiteral("0"));
    QCOMPARE(table.Cell(2, 4), QString());
    // MalformedLine counts file lines from 1, and the race line is the file's third.
    QCOMPARE(table.MalformedLine(), 3);

    QVERIFY(WriteAll(m_path, FileBytes({",,A,B"})));
    QVERIFY(table.LoadFile(m_path));
    // A clean load resets it to 0.
    QCOMPARE(table.MalformedLine(), 0);
}

void TestInheritTable::noFileLeavesTableUnchanged()
{
    TInheritTable fresh;
    QVERIFY(!fresh.LoadFile(m_path));
    fresh.SaveFile(m_path);
    // A fresh table writes only columns 0 and 1, since LastRaceCol is 1.
    QCOMPARE(ReadAll(m_path), FileBytes({kEmptyColumn, kEmptyColumn}));

    TInheritTable edited = WorkedExample();
    const QStringList before = edited.SaveLines();
    // A failed load keeps both the table's contents and its Modified flag.
    QVERIFY(!edited.LoadFile(m_dir->filePath(QStringLiteral("Missing.txt"))));
    QCOMPARE(edited.SaveLines(), before);
    QVERIFY(edited.Modified());
}

void TestInheritTable::savingWritesColumnsUpToLastRace()
{
    TInheritTable table;
    table.SetCell(2, 0, QStringLiteral("R1"));
    table.SetCell(5, 0, QStringLiteral("R4"));
    table.SetCell(9, 4, QStringLiteral("1")); // beyond the last race: not written
    // Columns 0 to 5 are written, each as its name, if any, followed by 32 commas. Columns 3 and 4
    // have no race name but lie inside the extent.
    QCOMPARE(table.SaveLines(), (QStringList{QString::fromLatin1(kEmptyColumn),
                                             QString::fromLatin1(kEmptyColumn),
                                             QStringLiteral("R1") + QString::fromLatin1(kEmptyColumn),
                                             QString::fromLatin1(kEmptyColumn),
                                             QString::fromLatin1(kEmptyColumn),
                                             QStringLiteral("R4") + QString::fromLatin1(kEmptyColumn)}));
}

void TestInheritTable::loadLinesReplacesWholeColumns()
{
    TInheritTable table;
    for (int col = 0; col < 3; ++col) {
        for (int row = 0; row < TInheritTable::RowCount; ++row)
            table.SetCell(col, row, QStringLiteral("old"));
    }
    QStringList longItems;
    for (int i = 0; i < 40; ++i)
        longItems.append(QStringLiteral("v%1").arg(i));

    // Line k fills column k. The first line's empty middle item becomes a blank, while rows past
    // its items become empty. The 40 items of the second line are cut to RowCount, and column 2,
    // which gets no line, keeps its old text.
    table.LoadLines({QStringLiteral("a,,b"), CommaText::Join(longItems)});

    QStringList first(TInheritTable::RowCount);
    first[0] = QStringLiteral("a");
    first[1] = QStringLiteral(" ");
    first[2] = QStringLiteral("b");
    QCOMPARE(table.Column(0), first);
    QCOMPARE(table.Column(1), longItems.mid(0, TInheritTable::RowCount));
    QCOMPARE(table.Column(2), QStringList(TInheritTable::RowCount, QStringLiteral("old")));
    // LoadLines neither clears nor sets Modified, as the second load shows.
    QVERIFY(!table.Modified());

    table.SetModified(true);
    table.LoadLines({QStringLiteral("c")});
    QVERIFY(table.Modified());
}

void TestInheritTable::surplusLinesAreLostOnNextSave()
{
    // There are 45 one-item lines, each naming row 0 of its own column.
    QByteArray bytes;
    for (int k = 0; k < 45; ++k)
        bytes += "N" + QByteArray::number(k) + "\r\n";
    QVERIFY(WriteAll(m_path, bytes));

    TInheritTable table;
    QVERIFY(table.LoadFile(m_path));
    table.SaveFile(m_path);
    const QList<QByteArray> lines = ReadAll(m_path).split('\n');
    // N41, in the last column, is the last race, so all ColCount columns are written and N42 to
    // N44 are lost.
    QCOMPARE(lines.size(), TInheritTable::ColCount + 1); // after the last CR LF nothing follows
    QCOMPARE(lines[41], "N41" + kEmptyColumn + "\r");
    QCOMPARE(lines.last(), QByteArray());
}

void TestInheritTable::quotedNamesRoundTrip()
{
    TInheritTable table;
    table.SetCell(0, 2, QStringLiteral("say \"x\""));
    table.SetCell(2, 0, QStringLiteral("R 1"));
    table.SetCell(3, 0, QStringLiteral("a,b"));
    table.SaveFile(m_path);
    const QList<QByteArray> lines = ReadAll(m_path).split('\n');
    // Column 0 holds two empty items, then the quoted name with its quotes doubled, then 30 commas
    // for the remaining rows.
    QCOMPARE(lines[0], ",,\"say \"\"x\"\"\"" + QByteArray(30, ',') + "\r");
    QCOMPARE(lines[2], "\"R 1\"" + kEmptyColumn + "\r");
    QCOMPARE(lines[3], "\"a,b\"" + kEmptyColumn + "\r");

    TInheritTable loaded;
    QVERIFY(loaded.LoadFile(m_path));
    QCOMPARE(loaded.Cell(0, 2), QStringLiteral("say \"x\""));
    QCOMPARE(loaded.Cell(2, 0), QStringLiteral("R 1"));
    QCOMPARE(loaded.Cell(3, 0), QStringLiteral("a,b"));
    // The separator cell was saved empty, so it comes back as a blank.
    QCOMPARE(loaded.Cell(2, 1), QStringLiteral(" "));
}

void TestInheritTable::japaneseNamesStoredAsCp932()
{
    TInheritTable table;
    table.SetCell(0, 2, QStringLiteral("系統Ａ"));
    table.SetCell(2, 0, QStringLiteral("レース"));
    table.SaveFile(m_path);
    // The names are written as CP932 bytes with no mark before them, and they read back unchanged.
    QCOMPARE(ReadAll(m_path), FileBytes({",,\x8c\x6e\x93\x9d\x82\x60" + QByteArray(30, ','),
                                         kEmptyColumn,
                                         "\x83\x8c\x81\x5b\x83\x58" + kEmptyColumn}));

    TInheritTable loaded;
    QVERIFY(loaded.LoadFile(m_path));
    QCOMPARE(loaded.Cell(0, 2), QStringLiteral("系統Ａ"));
    QCOMPARE(loaded.Cell(2, 0), QStringLiteral("レース"));
}

void TestInheritTable::bytesNotCp932BecomeReplacementCharacter()
{
    // The two bytes between A and B form no CP932 character, so the cell holds U+FFFD between A
    // and B.
    QVERIFY(WriteAll(m_path, ",,A\x85\x40" "B\r\n"));

    TInheritTable table;
    QVERIFY(table.LoadFile(m_path));
    QCOMPARE(table.Cell(0, 2), QStringLiteral("A\uFFFDB"));

    // Saved again, the byte becomes the geta mark and the file is CP932.
    table.SaveFile(m_path);
    QFile saved(m_path);
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray line = saved.readLine();
    // Only the first saved line, column 0, is checked; on failure the hex dump shows what was
    // written.
    QVERIFY2(line.contains(",A\x81\xac" "B,"), line.toHex().constData());
}

void TestInheritTable::unreadableFileThrows()
{
    // A folder by the file's name exists but cannot be read as a file.
    QVERIFY(QDir(m_dir->path()).mkdir(QStringLiteral("Inherit.txt")));

    TInheritTable table;
    try {
        table.LoadFile(m_path);
        QFAIL("reading a folder did not throw");
    } catch (const TSabrimoError& error) {
        // The message must name the path with the platform's native separators.
        QVERIFY2(error.Message().contains(QDir::toNativeSeparators(m_path)), qPrintable(error.Message()));
    }
}

void TestInheritTable::saveIntoMissingFolderThrows()
{
    // The parent is a regular file, so no folder can be made there, even as root.
    QVERIFY(WriteAll(m_dir->filePath(QStringLiteral("afile")), "x"));
    const QString below = m_dir->filePath(QStringLiteral("afile/Inherit.txt"));

    const TInheritTable table = WorkedExample();
    try {
        table.SaveFile(below);
        QFAIL("saving below a regular file did not throw");
    } catch (const TSabrimoError& error) {
        QVERIFY2(error.Message().contains(QDir::toNativeSeparators(below)), qPrintable(error.Message()));
    }
    // The failed save leaves the regular file as it was.
    QCOMPARE(ReadAll(m_dir->filePath(QStringLiteral("afile"))), QByteArray("x"));
}

void TestInheritTable::failedSaveKeepsOldFile()
{
    TInheritTable table = WorkedExample();
    table.SaveFile(m_path);
    const QByteArray old = ReadAll(m_path);
    QVERIFY(!old.isEmpty());

    // A character outside CP932 makes the whole save fail.
    table.SetCell(0, 3, QStringLiteral("😀"));
    try {
        table.SaveFile(m_path);
        QFAIL("a name CP932 cannot hold was saved");
    } catch (const TSabrimoError& error) {
        QVERIFY2(error.Message().contains(QDir::toNativeSeparators(m_path)), qPrintable(error.Message()));
    }
    QCOMPARE(ReadAll(m_path), old);
    // Only the table file remains: the failed save leaves no other file in the folder.
    QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files), QStringList{QStringLiteral("Inherit.txt")});
}

void TestInheritTable::utf8TableReadsAsItsCp932Twin_data()
{
    QTest::addColumn<QByteArray>("utf8");
    QTest::addColumn<QString>("text");

    const QByteArray mark("\xEF\xBB\xBF");
    // As a spreadsheet writes "CSV UTF-8": the mark, CR LF, empty cells as
    // nothing between commas.
    const QString example = QStringLiteral(",,系統1,系統2\r\n,\r\nレース1,,1,0\r\nレース2,,1,1\r\n");
    QTest::newRow("mark, CR LF") << mark + example.toUtf8() << example;
    const QString ascii = QStringLiteral(",,A,B\r\n,\r\nR1,,1,0\r\n");
    QTest::newRow("mark, ASCII names") << mark + ascii.toUtf8() << ascii;
    // Without the mark: UTF-8 that CP932 cannot read ("ひとめぼれ," ends in
    // 0x8C before the comma).
    const QString unmarked = QStringLiteral(",,ひとめぼれ,コシヒカリ\n,\nいもち菌,,1,0\n");
    QTest::newRow("no mark, not CP932, LF") << unmarked.toUtf8() << unmarked;
    // The same text with CR LF and no final line break must read like the LF version, so neither
    // the line-break style nor a missing last break changes the table.
    QTest::newRow("no mark, not CP932, CR LF, no last line break")
        << QString(unmarked).replace(u'\n', QStringLiteral("\r\n")).chopped(2).toUtf8() << unmarked;
}

// A table that a spreadsheet saved as UTF-8 shows its names as they were
// typed, says once that it was read as UTF-8, and is saved as CP932: the
// same file its CP932 twin gives.
void TestInheritTable::utf8TableReadsAsItsCp932Twin()
{
    QFETCH(QByteArray, utf8);
    QFETCH(QString, text);

    const QString twinPath = m_dir->filePath(QStringLiteral("Twin.txt"));
    // The twin is the same text written as CP932; it must load without the UTF-8 flag and with an
    // empty notice.
    QVERIFY(WriteAll(twinPath, Cp932::Encode(text, QString())));
    TInheritTable twin;
    QVERIFY(twin.LoadFile(twinPath));
    QVERIFY(!twin.ReadAsUtf8());
    QCOMPARE(twin.ReadingNotice(twinPath), QString());

    QVERIFY(WriteAll(m_path, utf8));
    TInheritTable table;
    QVERIFY(table.LoadFile(m_path));
    QVERIFY(table.ReadAsUtf8());
    QCOMPARE(table.MalformedLine(), 0);
    // The notice is Utf8Notice alone, as no line is malformed.
    QCOMPARE(table.ReadingNotice(m_path), TextFile::Utf8Notice(m_path));
    for (int col = 0; col < TInheritTable::ColCount; ++col)
        QCOMPARE(table.Column(col), twin.Column(col));

    table.SaveFile(m_path);
    twin.SaveFile(twinPath);
    // Both saves give identical CP932 bytes, and the saved file then reloads as CP932 with the
    // twin's names.
    QCOMPARE(ReadAll(m_path), ReadAll(twinPath));
    QVERIFY(table.LoadFile(m_path));
    QVERIFY(!table.ReadAsUtf8());
    QCOMPARE(table.Cell(0, 2), twin.Cell(0, 2));
}

// A spreadsheet's UTF-8 file with one byte gone wrong is still UTF-8: the
// byte is U+FFFD in its own cell, its line is named after the UTF-8 notice,
// every other name is as typed, and the save writes CP932 with "〓" there.
void TestInheritTable::strayByteAfterMarkStaysInItsCell()
{
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF")
        + QStringLiteral(",,ササニシキ,ひと").toUtf8() + "\xff" + QStringLiteral("めぼれ\r\n,\r\nレース1,,1,0\r\n").toUtf8();
    QVERIFY(WriteAll(m_path, bytes));
    TInheritTable table;
    QVERIFY(table.LoadFile(m_path));
    QVERIFY(table.ReadAsUtf8());
    QCOMPARE(table.MalformedLine(), 1);
    QCOMPARE(table.ReadingNotice(m_path), TextFile::Utf8Notice(m_path) + TextFile::MalformedNotice(m_path, 1, true));
    QCOMPARE(table.Cell(0, 2), QStringLiteral("ササニシキ"));
    QCOMPARE(table.Cell(0, 3), QStringLiteral("ひと\uFFFDめぼれ"));
    QCOMPARE(table.Cell(2, 0), QStringLiteral("レース1"));

    table.SaveFile(m_path);
    TInheritTable saved;
    QVERIFY(saved.LoadFile(m_path));
    QVERIFY(!saved.ReadAsUtf8());
    // The saved file reads as CP932 with no malformed line.
    QCOMPARE(saved.MalformedLine(), 0);
    QCOMPARE(saved.Cell(0, 2), QStringLiteral("ササニシキ"));
    QCOMPARE(saved.Cell(0, 3), QStringLiteral("ひと〓めぼれ"));
}

void TestInheritTable::cp932FilesReadAsBefore_data()
{
    QTest::addColumn<QByteArray>("bytes");

    // Every table the program has been given as CP932 (the UTF-8 fixtures
    // aside) and texts that UTF-8 could take for its own.
    for (const QString& folder : {QStringLiteral(SABRIMO_FIXTURES "/calc"), QStringLiteral(SABRIMO_EXAMPLES)}) {
        for (const QFileInfo& file : QDir(folder).entryInfoList({QStringLiteral("*.txt")}, QDir::Files)) {
            if (!file.fileName().startsWith(QLatin1String("utf8-")))
                QTest::newRow(qPrintable(file.fileName())) << ReadAll(file.filePath());
        }
    }
    QTest::newRow("UTF-8 bytes that are CP932 too") << QStringLiteral(",,系統A\r\n").toUtf8();
    // These bytes are valid UTF-8 without a mark but read as CP932 too, so they must still load as
    // CP932.
    QTest::newRow("half-width katakana that reads as UTF-8") << QByteArray(",,\xC6\xBC\r\n");
    QTest::newRow("ASCII") << QByteArray(",,A,B\r\n,\r\nR1,,1,0\r\n");
    // A stray byte makes this text neither CP932 nor UTF-8; it must still load as CP932 and report
    // the same malformed line.
    QTest::newRow("CP932 with a stray byte") << QByteArray(",,A\x81\x7f,B\r\n");
}

// A CP932 file, and one that is neither CP932 nor UTF-8, reads exactly as
// the CP932 reader alone reads it.
void TestInheritTable::cp932FilesReadAsBefore()
{
    QFETCH(QByteArray, bytes);

    TInheritTable cp932;
    // The reference is the bytes decoded as CP932, split into lines and loaded, with no UTF-8
    // detection at all.
    cp932.LoadLines(TextFile::SplitLines(Cp932::Decode(bytes)));
    TInheritTable table;
    table.LoadBytes(bytes);
    QVERIFY(!table.ReadAsUtf8());
    // LoadBytes must report the same first malformed line that FirstMalformedLine finds in the raw
    // bytes.
    QCOMPARE(table.MalformedLine(), TextFile::FirstMalformedLine(bytes));
    for (int col = 0; col < TInheritTable::ColCount; ++col)
        QCOMPARE(table.Column(col), cp932.Column(col));
}

void TestInheritTable::nameCp932CannotHoldIsNamedByCell_data()
{
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row");
    QTest::addColumn<QString>("cell");

    // Row 3 is named as the second line and column 2 as the first race, the ordinal being the
    // index minus 1; body cells and the corner are named by column and row.
    QTest::newRow("second line name") << 0 << 3 << QStringLiteral("2 番目の系統名");
    QTest::newRow("first race name") << 2 << 0 << QStringLiteral("1 番目のレース名");
    QTest::newRow("a body cell") << 3 << 2 << QStringLiteral("列 3、行 2 のセル");
    QTest::newRow("the corner") << 0 << 0 << QStringLiteral("列 0、行 0 のセル");
}

// A UTF-8 table may hold what CP932 cannot ("𠮷", a kanji beyond the
// Basic Multilingual Plane): the save is refused, naming the cell and the
// character, and the old file stays.
void TestInheritTable::nameCp932CannotHoldIsNamedByCell()
{
    QFETCH(int, col);
    QFETCH(int, row);
    QFETCH(QString, cell);

    TInheritTable table = WorkedExample();
    table.SaveFile(m_path);
    const QByteArray old = ReadAll(m_path);
    // The first character is in CP932 but U+20BB7 is not, and the message must quote only the
    // latter.
    table.SetCell(col, row, QStringLiteral("吉\U00020BB7"));
    try {
        table.SaveFile(m_path);
        QFAIL("a name CP932 cannot hold was saved");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), QStringLiteral("ファイル %1 の %2 に Shift-JIS (CP932) で保存できない文字 '%3' があります")
                                      .arg(QDir::toNativeSeparators(m_path), cell, QStringLiteral("\U00020BB7")));
    }
    // The refused save leaves the old file as it was.
    QCOMPARE(ReadAll(m_path), old);
}

QTEST_GUILESS_MAIN(TestInheritTable)
#include "tst_inherittable.moc"
