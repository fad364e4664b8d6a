/*
 * Reads and writes the "P-QUORVANE" section through TIniFile. Read lays stored strings over the
 * values it is given, each key defaulting to its current value. The entry builders pair keys with
 * texts for other writers. Write saves the title, n and the heading date in one call.
 */
#include "panicle/PanicleSettings.h"

#include "platform/DateTimeText.h"
#include "platform/IniFile.h"

namespace PanicleSettings {
namespace {

const QString kTitle = QStringLiteral("Title");
const QString kN = QStringLiteral("n");
const QString kHeadingDate = QStringLiteral("SyuseiDate");
const QString kThreshold = QStringLiteral("EIL");

}

void Read(const TIniFile& settings, Values& values)
{
    const auto read = [&](const char* key, QString& text) {
        // The current text is passed as the default, so a missing key leaves the text as it was.
        text = settings.ReadString(Section, QLatin1String(key), text);
    };
    PanicleTexts& params = values.params;
    read("K", params.K);
    read("a", params.a);
    read("b", params.b);
    values.threshold = settings.ReadString(Section, kThreshold, values.threshold);
    read("Day_Max", params.dayMax);
    read("Day_Interval", params.dayInterval);
    read("h", params.h);
    read("j", params.j);
    read("m", params.m);
    values.title = settings.ReadString(Section, kTitle, values.title);
    params.n = settings.ReadString(Section, kN, params.n);
    // The heading date is read as a date-time, keeping the value passed in, 0 when there is none,
    // if the key is absent.
    values.headingDate = settings.ReadDateTime(Section, kHeadingDate, values.headingDate);
}

QList<TIniEntry> ParameterEntries(const PanicleTexts& params)
{
    const auto entry = [](const char* key, const QString& text) { return TIniEntry{Section, QLatin1String(key), text}; };
    return {entry("K", params.K),     entry("a", params.a), entry("b", params.b),
            entry("Day_Max", params.dayMax), entry("Day_Interval", params.dayInterval),
            entry("h", params.h),     entry("j", params.j), entry("m", params.m),
            {Section, kN, params.n}};
}

TIniEntry HeadingDateEntry(const QString& text)
{
    return {Section, kHeadingDate, text};
}

TIniEntry ThresholdEntry(const QString& text)
{
    return {Section, kThreshold, text};
}

TIniEntry TitleEntry(const QString& text)
{
    return {Section, kTitle, text};
}

void Write(TIniFile& settings, const QString& title, const QString& n, double headingDate)
{
    // All three entries go in one list to a single Write; the heading date is first turned into
    // text by DateTimeText.
    settings.Write({TitleEntry(title), {Section, kN, n}, HeadingDateEntry(DateTimeText::Format(headingDate))});
}

}
