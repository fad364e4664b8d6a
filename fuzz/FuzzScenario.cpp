// A scenario file ("*.sabrimo", CP932 INI bytes): read as the windows and
// sabrimo-calc read it, with the keys it lacks. What was read, saved again,
// is a file that lacks nothing and reads back as the same scenario.
#include "fuzz/FuzzSupport.h"

#include "platform/SabrimoError.h"
#include "scenario/Scenario.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzSupport::WriteInput(QStringLiteral("input.sabrimo"), FuzzSupport::Bytes(data, size));
    TScenario scenario;
    QString missing;
    try {
        scenario = Scenario::Read(path, TextFile::TSource::RegularFile, &missing);
    } catch (const TSabrimoError&) {
        return 0;
    }
    FUZZ_CHECK(scenario.tableLines.size() <= TInheritTable::ColCount);
    FUZZ_CHECK(!Scenario::DisplayName(scenario, path).isEmpty());
    Scenario::LeafInputs(scenario);

    QByteArray saved;
    try {
        saved = Scenario::Bytes(scenario, path);
    } catch (const TSabrimoError&) {
        // A value that cannot be stored (the U+FFFD of a stray byte): refused whole.
        return 0;
    }
    const QString again = FuzzSupport::WriteInput(QStringLiteral("again.sabrimo"), saved);
    QString lacking = QStringLiteral("not asked");
    const TScenario read = Scenario::Read(again, TextFile::TSource::RegularFile, &lacking);
    FUZZ_CHECK(lacking.isEmpty());
    FUZZ_CHECK(Scenario::Bytes(read, again) == saved);
    return 0;
}
