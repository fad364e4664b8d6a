// The version block: the input read as a block by every query the start and
// about windows make, and as an executable file the block is taken from.
#include "fuzz/FuzzSupport.h"

#include "platform/SabrimoError.h"
#include "platform/VersionBlock.h"
#include "shell/VerDisp.h"

#include <array>

namespace {

// Besides the ordinary query paths, the list holds the root, paths with a trailing separator,
// parents of values, and one with no leading separator and a doubled separator, so odd spellings
// also go through the parser.
const std::array<QString, 8> kPaths{
    QStringLiteral("\\"),
    QStringLiteral("\\VarFileInfo\\Translation\\"),
    QStringLiteral("\\StringFileInfo"),
    QStringLiteral("\\StringFileInfo\\041103A4"),
    QStringLiteral("\\StringFileInfo\\041103A4\\FileVersion"),
    QStringLiteral("\\StringFileInfo\\041103A4\\ProductName"),
    QStringLiteral("StringFileInfo\\\\041103A4\\InternalName\\"),
    QStringLiteral("\\VarFileInfo"),
};

void QueryAll(const QByteArray& block)
{
    for (const QString& path : kPaths) {
        const std::optional<VersionBlock::Value> value = VersionBlock::QueryValue(block, path);
        if (!value)
            continue;
        FUZZ_CHECK(value->bytes.size() <= block.size());
        if (value->type == VersionBlock::ValueType::Text) {
            FUZZ_CHECK(value->bytes.size() % 2 == 0);
            FUZZ_CHECK(!value->text().contains(QChar(0)));
            FUZZ_CHECK(VersionBlock::QueryText(block, path) == value->text());
        } else {
            FUZZ_CHECK(!VersionBlock::QueryText(block, path));
        }
    }
    // These lookups are checked only for not crashing or breaking a property; their results are
    // not compared.
    for (const char* key : {"ProductName", "FileVersion", "InternalName", "LegalCopyright"})
        TVerDisp::QueryVersionValue(block, QLatin1String(key));
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    try {
        QueryAll(bytes);

        const QString path = FuzzSupport::WriteInput(QStringLiteral("program"), bytes);
        // The block found in the input read as an executable must be a piece of that input, and it
        // is then queried as a block of its own.
        const std::optional<QByteArray> section = VersionBlock::ReadFromExecutable(path);
        if (section) {
            FUZZ_CHECK(section->size() <= bytes.size());
            FUZZ_CHECK(bytes.contains(*section));
            QueryAll(*section);
        }
        TVerDisp version;
        version.FileName = path;
        // ReadVersion must succeed exactly when a block was found, and GetFileVersion must give
        // the FileVersion it read or else its not-found text.
        FUZZ_CHECK(version.ReadVersion() == section.has_value());
        FUZZ_CHECK(TVerDisp::GetFileVersion(path) == (section ? version.FileVersion : QStringLiteral("Not Found")));
    } catch (const TSabrimoError&) {
    }
    return 0;
}
