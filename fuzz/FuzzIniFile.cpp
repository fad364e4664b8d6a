// The settings file "sabrimo.ini" (CP932 bytes): every key the program
// reads, through the program's own readers, then one write of a key. The
// written value reads back and no other key changes.
#include "fuzz/FuzzSupport.h"

#include "leaf/InheritTable.h"
#include "leaf/LeafSettings.h"
#include "panicle/PanicleSettings.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

const std::array<std::pair<QString, QString>, 19> kKeys{{
    {QStringLiteral("SABRIMO"), QStringLiteral("P")},
    {QStringLiteral("SABRIMO"), QStringLiteral("A")},
    {QStringLiteral("SABRIMO"), QStringLiteral("Border")},
    {QStringLiteral("SABRIMO"), QStringLiteral("kin")},
    {QStringLiteral("SABRIMO"), QStringLiteral("par")},
    {QStringLiteral("SABRIMO"), QStringLiteral("Title")},
    {QStringLiteral("P-QUORVANE"), QStringLiteral("K")},
    {QStringLiteral("P-QUORVANE"), QStringLiteral("a")},
    {QStringLiteral("P-QUORVANE"), QStringLiteral("Day_Max")},
    {QStringLiteral("P-QUORVANE"), QStringLiteral("n")},
    {QStringLiteral("P-QUORVANE"), QStringLiteral("Title")},
    {QStringLiteral("P-QUORVANE"), QStringLiteral("SyuseiDate")},
    {QStringLiteral("Files"), QStringLiteral("AMeDAS")},
    {QStringLiteral("Params"), QStringLiteral("出穂日")},
    {QStringLiteral("Params"), QStringLiteral("計算開始日")},
    {QStringLiteral("Params"), QStringLiteral("低温計算期間")},
    {QStringLiteral("Params"), QStringLiteral("低温係数")},
    {QStringLiteral("ｐａｒａｍｓ"), QStringLiteral("低温係数")},
    {QStringLiteral("sabrimo"), QStringLiteral("KIN")},
}};

const QString kDefault = QStringLiteral("\x01" "default");

std::array<QString, kKeys.size()> ReadAll(const TIniFile& ini)
{
    std::array<QString, kKeys.size()> values;
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        values[i] = ini.ReadString(kKeys[i].first, kKeys[i].second, kDefault);
    return values;
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QString path = FuzzSupport::WriteInput(QStringLiteral("sabrimo.ini"), FuzzSupport::Bytes(data, size));
    TIniFile ini(path);
    std::array<QString, kKeys.size()> before;
    try {
        LeafSettings::ReadInputs(ini, TInheritTable());
        PanicleSettings::ReadTexts(ini);
        ini.ReadInteger(QStringLiteral("Params"), QStringLiteral("低温計算期間"), 7);
        const double date = ini.ReadDateTime(QStringLiteral("P-QUORVANE"), QStringLiteral("SyuseiDate"), -1.0);
        FUZZ_CHECK(std::isfinite(date));

        before = ReadAll(ini);
    } catch (const TSabrimoError&) {
        return 0;
    }
    for (const QString& value : before)
        FUZZ_CHECK(value == kDefault || (!value.startsWith(u' ') && !value.endsWith(u' ')));

    // The program's own names and values: the write must not fail.
    const std::size_t written = size % kKeys.size();
    const auto& [section, key] = kKeys[written];
    QString value;
    switch (size / kKeys.size() % 3) {
    case 0:
        value = QStringLiteral("いもち 12.5");
        ini.WriteString(section, key, value);
        break;
    case 1:
        value = QString::number(-2147483647 - 1);
        ini.WriteInteger(section, key, -2147483647 - 1);
        FUZZ_CHECK(ini.ReadInteger(section, key, 0) == -2147483647 - 1);
        break;
    default:
        value = QStringLiteral("2008/08/01 6:30:00");
        ini.WriteDateTime(section, key, 39661.0 + 6.5 / 24);
        FUZZ_CHECK(ini.ReadDateTime(section, key, 0) == 39661.0 + 6.5 / 24);
        break;
    }
    const std::array<QString, kKeys.size()> after = ReadAll(ini);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        const bool sameKey = kKeys[i].first.compare(section, Qt::CaseInsensitive) == 0
                             && kKeys[i].second.compare(key, Qt::CaseInsensitive) == 0;
        if (sameKey)
            FUZZ_CHECK(after[i] == value);
        else
            FUZZ_CHECK(after[i] == before[i]);
    }
    return 0;
}
