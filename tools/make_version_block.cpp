// Writes the version block the build embeds in an executable: one
// translation, Japanese in the Windows Japanese code page (0x0411 / 0x03A4),
// with its string table and the fixed file information.

#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "platform/VersionBlock.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes a version-information block."));
    parser.addHelpOption();
    const QCommandLineOption output(QStringLiteral("output"), QStringLiteral("The block file to write."),
                                    QStringLiteral("file"));
    const QCommandLineOption fileVersion(QStringLiteral("file-version"),
                                         QStringLiteral("Dotted file version, e.g. 2.1.3.0."),
                                         QStringLiteral("version"));
    const QCommandLineOption productVersion(QStringLiteral("product-version"),
                                            QStringLiteral("Dotted product version; the file version if absent."),
                                            QStringLiteral("version"));
    const QCommandLineOption text(QStringLiteral("string"),
                                  QStringLiteral("A further text of the string table, as Name=Value."),
                                  QStringLiteral("name=value"));
    parser.addOptions({output, fileVersion, productVersion, text});
    parser.process(app);

    QTextStream err(stderr);
    // A missing required option exits with 2, as a malformed --string does; only a failure while
    // building or writing the block exits with 1.
    if (!parser.isSet(output) || !parser.isSet(fileVersion)) {
        err << "make_version_block: --output and --file-version are required\n";
        return 2;
    }
    const QString file = parser.value(fileVersion);
    // Without --product-version, both the fixed information and the ProductVersion string carry
    // the file version.
    const QString product = parser.isSet(productVersion) ? parser.value(productVersion) : file;

    VersionBlock::StringTable table;
    // The key is the language and code page of the translation set below, each as four hex digits:
    // 0x0411 and 0x03A4 give "041103A4". Changing one without the other makes them disagree.
    table.key = QStringLiteral("041103A4");
    table.strings.append({QStringLiteral("FileVersion"), file});
    table.strings.append({QStringLiteral("ProductVersion"), product});
    // FileVersion and ProductVersion come first. Each --string is appended after them in the order
    // given, with no check for a repeated name.
    for (const QString& entry : parser.values(text)) {
        const qsizetype equals = entry.indexOf(QLatin1Char('='));
        // indexOf gives -1 when there is no '=' and 0 when the name is empty, and both are
        // rejected. "Comments=a=b" splits at the first '=' into the name "Comments" and the value
        // "a=b"; "=x" is refused.
        if (equals <= 0) {
            err << "make_version_block: --string needs Name=Value, got " << entry << '\n';
            return 2;
        }
        table.strings.append({entry.left(equals), entry.mid(equals + 1)});
    }

    VersionBlock::Contents contents;
    contents.fileVersion = file;
    contents.productVersion = product;
    contents.stringTables = {table};
    contents.translations = {{0x0411, 0x03A4}};
    // Only TSabrimoError is caught here; its message goes to stderr and the tool exits with 1.
    try {
        TextFile::WriteBytesAtomically(parser.value(output), VersionBlock::Build(contents));
    } catch (const TSabrimoError& error) {
        err << "make_version_block: " << error.Message() << '\n';
        return 1;
    }
    return 0;
}
