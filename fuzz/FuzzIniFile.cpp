// The settings file "sabrimo.ini" (CP932 bytes): every key the program
// reads, in memory and through the program's own readers of the file, then
// one write of a key, then one write of a name and value cut from the input
// itself. A write either is refused, leaving the file as it was, or its
// value reads back and no other key changes.
#include "fuzz/FuzzSupport.h"

#include "leaf/InheritTable.h"
#include "leaf/LeafSettings.h"
#include "panicle/PanicleSettings.h"
#include "platform/Cp932.h"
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

// Names as the file compares them: blanks around them dropped, ASCII case
// folded only.
QString Trimmed(const QString& text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && (text[begin] == u' ' || text[begin] == u'\t'))
        ++begin;
    while (end > begin && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(begin, end - begin);
}

QString FoldAscii(const QString& text)
{
    QString folded = text;
    for (QChar& c : folded) {
        if (c >= u'A' && c <= u'Z')
            c = QChar(c.unicode() + 32);
    }
    return folded;
}

bool SameKey(const std::pair<QString, QString>& known, const QString& section, const QString& key)
{
    return FoldAscii(Trimmed(known.first)) == FoldAscii(Trimmed(section))
           && FoldAscii(Trimmed(known.second)) == FoldAscii(Trimmed(key));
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
        PanicleSettings::Values values;
        PanicleSettings::Read(ini, values);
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
        if (SameKey(kKeys[i], section, key))
            FUZZ_CHECK(after[i] == value);
        else
            FUZZ_CHECK(after[i] == before[i]);
    }

    // A name and value the user or another program could give: pieces of
    // the input, as CP932 text, written together with a fixed key in one save.
    const qsizetype third = bytes.size() / 3;
    // A stray byte, read as U+FFFD, is stored as the geta mark; the pieces
    // are taken as they read back.
    const auto asStored = [](const QByteArray& piece) {
        return Cp932::Decode(piece).replace(QChar::ReplacementCharacter, QChar(0x3013));
    };
    const QString fuzzedSection = asStored(bytes.left(third % 9));
    const QString fuzzedKey = asStored(bytes.mid(third, third % 7 + 1));
    const QString fuzzedValue = asStored(bytes.right(third % 23));
    const std::pair<QString, QString> fixed{QStringLiteral("SABRIMO"), QStringLiteral("P")};
    try {
        ini.Write({{fuzzedSection, fuzzedKey, fuzzedValue}, {fixed.first, fixed.second, QStringLiteral("10")}});
    } catch (const TSabrimoError&) {
        FUZZ_CHECK(FileBytes(path) == updated);
        return 0;
    }
    const QByteArray rewritten = FileBytes(path);
    FUZZ_CHECK(TIniFile(path).ReadString(fuzzedSection, fuzzedKey, QStringLiteral("<missing>"))
               == (SameKey(fixed, fuzzedSection, fuzzedKey) ? QStringLiteral("10") : Trimmed(fuzzedValue)));
    FUZZ_CHECK(IniText::Value(rewritten, fixed.first, fixed.second) == QStringLiteral("10"));
    const Values last = ValuesOf(rewritten);
    for (std::size_t i = 0; i < kKeys.size(); ++i) {
        if (!SameKey(kKeys[i], fuzzedSection, fuzzedKey) && !SameKey(kKeys[i], fixed.first, fixed.second))
            FUZZ_CHECK(last[i] == after[i]);
    }
    return 0;
}
