// The one-line list format: splitting, joining and loading into a grid
// column, of the input read as UTF-8 text and as CP932 bytes (as the table
// file and the settings values are read). What Join writes, Split reads
// back item for item; a byte that is not CP932 never becomes a blank, and
// a long line split a piece at a time gives the items of the whole line.
#include "fuzz/FuzzSupport.h"

#include "leaf/CommaText.h"
#include "leaf/InheritTable.h"
#include "platform/Cp932.h"
#include "platform/SabrimoError.h"

#include <algorithm>

namespace {

qsizetype BlankCount(const QString& text)
{
    return std::count_if(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() <= 32; });
}

void CheckCp932(const QByteArray& bytes)
{
    bool malformed = false;
    const QString text = Cp932::Decode(bytes, &malformed);
    FUZZ_CHECK(malformed == text.contains(QChar::ReplacementCharacter));
    FUZZ_CHECK(Cp932::IsWellFormed(bytes) == !malformed);
    FUZZ_CHECK(BlankCount(text) == std::count_if(bytes.cbegin(), bytes.cend(), [](char b) {
                   return static_cast<unsigned char>(b) <= 32;
               }));
    FUZZ_CHECK(Cp932::TLineDecoder().Decode(bytes) == text);
    const qsizetype maxItems = bytes.size() % 40;
    FUZZ_CHECK(CommaText::SplitCp932(bytes, maxItems) == CommaText::Split(text, maxItems));
    // Long lines: the input repeated past the first piece of 4096 bytes.
    if (!bytes.isEmpty() && bytes.size() < 64) {
        const QByteArray longLine = bytes.repeated(5000 / bytes.size() + 1);
        FUZZ_CHECK(CommaText::SplitCp932(longLine, 3) == CommaText::Split(Cp932::Decode(longLine), 3));
    }
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    CheckCp932(FuzzSupport::Bytes(data, size));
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
