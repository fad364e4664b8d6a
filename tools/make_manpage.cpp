// Writes the manual page of sabrimo or sabrimo-calc from the same command
// table as the program's --help text.

#include "app/CalcOptions.h"
#include "app/ManPage.h"
#include "app/ProgramOptions.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QSaveFile>
#include <QTextStream>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    QCommandLineParser parser;
    parser.setApplicationDescription(QStringLiteral("Writes the manual page of a SABRIMO program."));
    parser.addHelpOption();
    parser.addPositionalArgument(QStringLiteral("program"), QStringLiteral("sabrimo or sabrimo-calc"));
    parser.addPositionalArgument(QStringLiteral("version"), QStringLiteral("the version in the page's footer"));
    parser.addPositionalArgument(QStringLiteral("date"), QStringLiteral("the date in the page's footer"));
    parser.addPositionalArgument(QStringLiteral("output"), QStringLiteral("the page to write"));
    // process() deals with --help and with unknown options before any of the positional arguments
    // below are looked at.
    parser.process(app);

    QTextStream err(stderr);
    const QStringList arguments = parser.positionalArguments();
    const CommandTable::TCommand* command = nullptr;
    // Exactly four positional arguments are needed, and the first must equal one of the two
    // tables' own program names; any other count or name leaves command null. For example,
    // "sabrimo-calc 2.1 DATE out.1" picks the CalcOptions table.
    if (arguments.size() == 4 && arguments[0] == ProgramOptions::Command().program)
        command = &ProgramOptions::Command();
    else if (arguments.size() == 4 && arguments[0] == CalcOptions::Command().program)
        command = &CalcOptions::Command();
    if (!command) {
        err << "make_manpage: give sabrimo or sabrimo-calc, the version, the date and the output file\n";
        // A usage error exits with 2, and a failed write exits with 1, so callers can tell the two
        // apart.
        return 2;
    }

    // QSaveFile writes to a temporary file and replaces the output only on commit(), so a failed
    // run leaves any earlier page as it was.
    QSaveFile page(arguments[3]);
    const QByteArray text = CommandTable::ManPage(*command, arguments[1], arguments[2]).toUtf8();
    if (!page.open(QIODevice::WriteOnly) || page.write(text) != text.size() || !page.commit()) {
        err << "make_manpage: cannot write " << arguments[3] << ": " << page.errorString() << '\n';
        return 1;
    }
    return 0;
}
