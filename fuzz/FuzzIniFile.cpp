// The settings file "sabrimo.ini" (CP932 bytes): every key the program
// reads, in memory and through the program's own readers of the file, then
// one write of a key. The written value reads back and no other key changes.
#include "fuzz/FuzzSupport.h"

#include "leaf/InheritTable.h"
#include "leaf/LeafSettings.h"
#include "panicle/PanicleSettings.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"

#include <QFile>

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

using Values = std::array<std::optional<QString>, kKeys.size()>;

Values ValuesOf(const QByteArray& bytes)
{
    Values values;
    for (std::size_t i = 0; i < kKeys.size(); ++i)
        values[i] = IniText::Value(bytes, kKeys[i].first, kKeys[i].second);
    return values;
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    FUZZ_CHECK(file.open(QIODevice::ReadOnly));
    return file.readAll();
}

}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes = FuzzSupport::Bytes(data, size);
    const Values before = ValuesOf(bytes);
    for (const std::optional<QString>& value : before)
        FUZZ_CHECK(!value || (!value->startsWith(u' ') && !value->endsWith(u' ')));

    // The program's own readers, through the file.
    const QString path = FuzzSupport::WriteInput(QStringLiteral("sabrimo.ini"), bytes);
    TIniFile ini(path);
    try {
        LeafSettings::ReadInputs(ini, TInheritTable());
        PanicleSettings::ReadTexts(ini);
        ini.ReadInteger(QStringLiteral("Params"), QStringLiteral("低温計算期間"), 7);
        const double date = ini.ReadDateTime(QStringLiteral("P-QUORVANE"), QStringLiteral("SyuseiDate"), -1.0);
        FUZZ_CHECK(std::isfinite(date));
        const std::size_t probe = size % kKeys.size();
        FUZZ_CHECK(ini.ReadString(kKeys[probe].first, kKeys[probe].second, QString()) == before[probe].value_or(QString()));
    } catch (const TSabrimoError&) {
        return 0;
    }

    // One write of the program's own names and values: it must not fail,
    // the value reads back and no other key changes. The file gets exactly
    // the text made in memory.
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
    const QByteArray updated = IniText::WithValue(bytes, section, key, value, path);
    FUZZ_CHECK(FileBytes(path) == updated);
    const Values after = ValuesOf(updated);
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
