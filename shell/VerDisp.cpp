#include "shell/VerDisp.h"

#include "platform/VersionBlock.h"

#include <QtEndian>

#include <optional>

namespace {

QString Hex4(quint16 number)
{
    return QStringLiteral("%1").arg(number, 4, 16, QLatin1Char('0')).toUpper();
}

}

bool TVerDisp::ReadVersion()
{
    const std::optional<QByteArray> block = VersionBlock::ReadFromExecutable(FileName);
    // An empty section is a block of size 0, which holds no version
    // information at all, the same as no section.
    if (!block || block->isEmpty())
        return false;
    ProductName = QueryVersionValue(*block, QStringLiteral("ProductName"));
    LegalCopyright = QueryVersionValue(*block, QStringLiteral("LegalCopyright"));
    CompanyName = QueryVersionValue(*block, QStringLiteral("CompanyName"));
    InternalName = QueryVersionValue(*block, QStringLiteral("InternalName"));
    FileVersion = QueryVersionValue(*block, QStringLiteral("FileVersion"));
    ProductVersion = QueryVersionValue(*block, QStringLiteral("ProductVersion"));
    return true;
}

QString TVerDisp::QueryVersionValue(const QByteArray& block, const QString& key)
{
    const std::optional<VersionBlock::Value> translations =
        VersionBlock::QueryValue(block, QStringLiteral("\\VarFileInfo\\Translation\\"));
    // Each entry is a language and a code page; the strings are looked up
    // under the first one only, as the program always has.
    if (!translations || translations->bytes.size() < 4)
        return QString();
    const char* first = translations->bytes.constData();
    const quint16 language = qFromLittleEndian<quint16>(first);
    const quint16 codePage = qFromLittleEndian<quint16>(first + 2);
    const QString path = QStringLiteral("\\StringFileInfo\\") + Hex4(language) + Hex4(codePage)
        + QLatin1Char('\\') + key;
    return VersionBlock::QueryText(block, path).value_or(QString());
}

QString TVerDisp::GetFileVersion(const QString& fileName)
{
    TVerDisp version;
    version.FileName = fileName;
    if (!version.ReadVersion())
        return QStringLiteral("Not Found");
    return version.FileVersion;
}
