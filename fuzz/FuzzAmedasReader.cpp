// The hourly AMeDAS weather file (CP932 or UTF-8 bytes, either layout), read
// from the file and read from its decoded lines: both give the same memo,
// rows and error. The table read then goes through to the coefficient, with
// a first day, a period and a factor taken from the input, and the first
// day's text through the date reading.
#include "fuzz/FuzzSupport.h"

#include "panicle/AmedasReader.h"
#include "panicle/CoolingDegree.h"
#include "platform/Cp932.h"
#include "platform/DateTimeText.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"

#include <array>
#include <cmath>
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

// A date text that reads as a date writes itself again in the same form,
// and the written form reads as the same day and time (to the second).
void CheckDateText(const QString& text)
{
    const std::optional<double> value = DateTimeText::TryParse(text);
    if (!value)
        return;
    FUZZ_CHECK(std::isfinite(*value));
    const QString written = DateTimeText::Format(*value);
    const std::optional<double> again = DateTimeText::TryParse(written);
    FUZZ_CHECK(again.has_value());
    FUZZ_CHECK(DateTimeText::Format(*again) == written);
    FUZZ_CHECK(DateTimeText::ToDate(*again) == DateTimeText::ToDate(*value));
}

// The last bytes of the input choose how the coefficient is asked for; the
// file read is the whole input all the same, so every seed stays a file.
struct TQuestion {
    QString fromDate;
    int periodDays = 10;
    QString factor;
    int topRow = 1; // the table row in view for the day buttons
};

TQuestion Question(const QByteArray& bytes, const TAmedasData& data)
{
    static const std::array<QString, 8> factors{
        QStringLiteral("0.01"),   QStringLiteral("0.02"),   QStringLiteral("abc"),     QString(),
        QStringLiteral("1e4931"), QStringLiteral("1e4932"), QStringLiteral("-1e4932"), QStringLiteral("1e-4950")};
    const auto byte = [&](qsizetype fromEnd) {
        return bytes.size() >= fromEnd ? static_cast<unsigned char>(bytes[bytes.size() - fromEnd]) : 0u;
    };
    TQuestion question;
    question.periodDays = 10 + static_cast<int>(byte(1) % 31);
    question.factor = factors[byte(2) % factors.size()];
    // Mostly a date of the table itself, moved by a few days, or the
    // heading date the window proposes, so that the scan meets the
    // readings; else the text of a memo line.
    const unsigned int pick = byte(3) | (byte(4) << 8);
    if (pick % 4 == 2) {
        question.fromDate = CoolingDegree::DefaultHeadingDate(data.rows, question.periodDays);
    } else if (!data.rows.isEmpty() && pick % 4 != 0) {
        const QString& date = data.rows.Text(pick % data.rows.size(), wcDate);
        const std::optional<double> day = DateTimeText::TryParse(date);
        const int shift = static_cast<int>(byte(5) % 7) - 3;
        question.fromDate = day && pick % 4 == 1 ? DateTimeText::Format(std::floor(*day) + shift) : date;
    } else if (!data.memo.isEmpty()) {
        question.fromDate = data.memo[pick % data.memo.size()];
    }
    question.topRow = 1 + static_cast<int>(pick % static_cast<unsigned int>(data.rows.size() + 1));
    return question;
}

// The day buttons move the top row within the table, forward or back.
void CheckDayRows(const TAmedasData& data, int top)
{
    try {
        const int next = CoolingDegree::NextDayRow(data.rows, top);
        FUZZ_CHECK(next >= top && (next == top || next <= data.rows.size()));
    } catch (const TSabrimoError& error) {
        FUZZ_CHECK(error.Message().endsWith(QStringLiteral("は日付ではありません")));
    }
    try {
        const int prior = CoolingDegree::PriorDayRow(data.rows, top);
        FUZZ_CHECK(prior <= top && prior >= 1);
    } catch (const TSabrimoError& error) {
        FUZZ_CHECK(error.Message().endsWith(QStringLiteral("は日付ではありません")));
    }
}

void CheckCoefficient(const TAmedasData& data, const TQuestion& question)
{
    QStringList partial;
    try {
        const TCoolingResult result =
            CoolingDegree::Calculate(data, question.fromDate, question.periodDays, question.factor, &partial);
        FUZZ_CHECK(!result.days.isEmpty() && result.days.size() <= question.periodDays);
        // Each day adds 0 to 19 cooling degrees.
        FUZZ_CHECK(result.total >= 0 && result.total <= 19 * result.days.size());
        FUZZ_CHECK(std::isfinite(result.coefficient));
        FUZZ_CHECK(!CoolingDegree::CoefficientText(result.coefficient).isEmpty());
    } catch (const TSabrimoError& error) {
        const QString& message = error.Message();
        FUZZ_CHECK(message == CoolingDegree::NoTemperatures || message == PlatformMessages::Overflow
                   || message == PlatformMessages::InvalidOperation
                   || message.endsWith(QStringLiteral("は日付ではありません"))
                   || message.endsWith(QStringLiteral("は浮動小数点数ではありません")));
        FUZZ_CHECK(partial.size() <= question.periodDays);
    }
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

    if (fileError)
        return 0;
    const TQuestion question = Question(bytes, fromFile);
    CheckDateText(question.fromDate);
    CheckCoefficient(fromFile, question);
    CheckDayRows(fromFile, question.topRow);
    return 0;
}
