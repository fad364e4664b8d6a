// The one-line list format (UTF-8 input): splitting, joining and loading
// into a grid column. What Join writes, Split reads back item for item.
#include "fuzz/FuzzSupport.h"

#include "leaf/CommaText.h"
#include "leaf/InheritTable.h"
#include "platform/SabrimoError.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    try {
        const QStringList items = CommaText::Split(text);
        for (const QString& item : items)
            FUZZ_CHECK(!item.contains(QChar(0)));
        const QString joined = CommaText::Join(items);
        FUZZ_CHECK(CommaText::Split(joined) == items);

        QStringList cells(TInheritTable::RowCount);
        CommaText::LoadInto(cells, items);
        FUZZ_CHECK(cells.size() == TInheritTable::RowCount);
        for (qsizetype i = 0; i < cells.size(); ++i) {
            if (i < items.size())
                FUZZ_CHECK(cells[i] == (items[i].isEmpty() ? QStringLiteral(" ") : items[i]));
            else
                FUZZ_CHECK(cells[i].isEmpty());
        }
    } catch (const TSabrimoError&) {
    }
    return 0;
}
