// The line/race table file "Inherit.txt" (CP932 bytes): loading, the
// editing rules on every name cell, saving and loading again. What was
// loaded survives a save and a load, an empty cell as a single blank and
// a byte that was not CP932 (read as U+FFFD) as the geta mark it is saved as.
#include "fuzz/FuzzSupport.h"

#include "leaf/InheritTable.h"
#include "platform/SabrimoError.h"

namespace {

void CheckExtent(const TInheritTable& table)
{
    FUZZ_CHECK(table.LastRaceCol() >= 1 && table.LastRaceCol() < TInheritTable::ColCount);
    FUZZ_CHECK(table.LastLineRow() >= 1 && table.LastLineRow() < TInheritTable::RowCount);
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzSupport::WriteInput(QStringLiteral("Inherit.txt"), FuzzSupport::Bytes(data, size));
    const QString savedPath = FuzzSupport::TempPath(QStringLiteral("Saved.txt"));
    try {
        TInheritTable table;
        FUZZ_CHECK(table.LoadFile(path));
        CheckExtent(table);
        const QStringList lines = table.SaveLines();
        FUZZ_CHECK(lines.size() == table.LastRaceCol() + 1);

        // Saving may refuse characters CP932 cannot store; that is the
        // expected error.
        bool saved = false;
        try {
            table.SaveFile(savedPath);
            saved = true;
        } catch (const TSabrimoError&) {
        }
        if (saved) {
            TInheritTable again;
            FUZZ_CHECK(again.LoadFile(savedPath));
            FUZZ_CHECK(again.LastRaceCol() == table.LastRaceCol());
            FUZZ_CHECK(again.LastLineRow() == table.LastLineRow());
            const int lastCol = table.LastRaceCol();
            for (int col = 0; col < TInheritTable::ColCount; ++col) {
                for (int row = 0; row < TInheritTable::RowCount; ++row) {
                    const QString& cell = table.Cell(col, row);
                    if (col > lastCol)
                        FUZZ_CHECK(again.Cell(col, row).isEmpty());
                    else if (cell.isEmpty())
                        FUZZ_CHECK(again.Cell(col, row) == QStringLiteral(" "));
                    else
                        FUZZ_CHECK(again.Cell(col, row) == QString(cell).replace(QChar::ReplacementCharacter, QChar(0x3013)));
                }
            }
        }

        // The editor's reactions to every name cell, then a click on one body
        // cell of each race column.
        for (int col = 0; col < TInheritTable::ColCount; ++col)
            table.HeaderChanged(col, 0);
        for (int row = 0; row < TInheritTable::RowCount; ++row)
            table.HeaderChanged(0, row);
        CheckExtent(table);
        const int lastCol = table.LastRaceCol();
        const int lastRow = table.LastLineRow();
        for (int col = 2; col < TInheritTable::ColCount; ++col) {
            const int row = 2 + int((std::size_t(col) + size) % (TInheritTable::RowCount - 2));
            table.ToggleCell(col, row);
            const QString& cell = table.Cell(col, row);
            if (col > lastCol || row > lastRow)
                FUZZ_CHECK(cell.isEmpty());
            else
                FUZZ_CHECK(cell == QStringLiteral("0") || cell == QStringLiteral("1"));
        }
        FUZZ_CHECK(table.Modified());
    } catch (const TSabrimoError&) {
    }
    return 0;
}
