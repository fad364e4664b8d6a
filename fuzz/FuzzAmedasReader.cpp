// The hourly AMeDAS weather file (CP932 or UTF-8 bytes, either layout), read
// from the file and read from its decoded lines: both give the same memo,
// rows and error.
#include "fuzz/FuzzSupport.h"

#include "panicle/AmedasData.h"
#include "platform/Cp932.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <optional>

namespace {

std::optional<QString> Read(TAmedasData& data, const auto& read)
{
    try {
        read(data);
    } catch (const TSabrimoError& error) {
        return error.Message();
    }
    return std::nullopt;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    const QString path = FuzzSupport::WriteInput(QStringLiteral("amedas.csv"), bytes);
    TAmedasData fromFile;
    const std::optional<QString> fileError = Read(fromFile, [&](TAmedasData& d) { AmedasReader::ReadFile(path, d); });

    QString text = Cp932::DecodeUtf8OrCp932(bytes);
    const qsizetype end = text.indexOf(QChar(0));
    if (end >= 0)
        text.truncate(end);
    const QStringList lines = TextFile::SplitLines(text);
    TAmedasData fromLines;
    const std::optional<QString> linesError = Read(fromLines, [&](TAmedasData& d) { AmedasReader::ReadLines(lines, d); });

    FUZZ_CHECK(fileError == linesError);
    FUZZ_CHECK(!fileError || *fileError == AmedasReader::TooFewItems);
    FUZZ_CHECK(fromFile.memo == fromLines.memo);
    FUZZ_CHECK(fromFile.rows == fromLines.rows);
    FUZZ_CHECK(fromFile.missingTemperaturesEmpty == fromLines.missingTemperaturesEmpty);
    // Every line is a memo line or a row, or is dropped; a download adds one
    // note of its own to the memo.
    FUZZ_CHECK(fromFile.memo.size() + fromFile.rows.size() <= lines.size() + 1);
    return 0;
}
