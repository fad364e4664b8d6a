// The manual pages the build writes: clean for groff and man (as lintian
// reads them), indexed by their NAME line, gzipped without name or time,
// and saying what --help says, entry by entry of the command table.

#include "app/CalcOptions.h"
#include "app/CommandHelp.h"
#include "app/ProgramOptions.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTest>

namespace {

struct Output {
    int status = -1;
    QByteArray out;
    QByteArray err;
};

Output Execute(const QString& program, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(QStringLiteral("MANWIDTH"), QStringLiteral("80"));
    // --help needs no display.
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit)
        return {};
    return {process.exitCode(), process.readAllStandardOutput(), process.readAllStandardError()};
}

QString Page(const QString& program)
{
    return QStringLiteral(SABRIMO_MAN_FOLDER "/") + program + QStringLiteral(".1");
}

QByteArray Read(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A text as a reader meets it on any width of terminal: without the
// spaces and line breaks that filling puts in or takes out.
QString Squeezed(const QString& text)
{
    QString squeezed;
    for (const QChar c : text) {
        if (!c.isSpace())
            squeezed += c;
    }
    return squeezed;
}

// Every entry of the table, each as its name followed by its text: the
// description, the modes, the argument, the options, the exit statuses.
QStringList Entries(const CommandTable::TCommand& command)
{
    QStringList entries = command.description;
    for (const CommandTable::TItem& mode : command.modes)
        entries.append(mode.name + mode.text);
    if (!command.argument.name.isEmpty())
        entries.append(command.argument.name + command.argument.text);
    for (const CommandTable::TOption& option : command.options)
        entries.append(CommandTable::Label(option) + CommandTable::FullHelp(option));
    for (const CommandTable::TItem& status : command.exitStatus)
        entries.append(status.name + status.text);
    return entries;
}

}

class TestManPages : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pagesAreClean_data();
    void pagesAreClean();
    void nameLineIsIndexed_data();
    void nameLineIsIndexed();
    void gzippedCopyIsThePage_data();
    void gzippedCopyIsThePage();
    void pageSaysWhatHelpSays_data();
    void pageSaysWhatHelpSays();

private:
    static void AddPrograms();
};

void TestManPages::AddPrograms()
{
    QTest::addColumn<QString>("program");
    QTest::addColumn<QString>("executable");
    QTest::newRow("sabrimo") << "sabrimo" << SABRIMO_PROGRAM;
    QTest::newRow("sabrimo-calc") << "sabrimo-calc" << SABRIMO_CALC;
}

void TestManPages::pagesAreClean_data()
{
    AddPrograms();
}

// groff with every warning on, and man as lintian runs it.
void TestManPages::pagesAreClean()
{
    QFETCH(QString, program);
    const Output groff = Execute(QStringLiteral("groff"), {"-k", "-man", "-Tutf8", "-ww", "-z", Page(program)});
    QCOMPARE(groff.status, 0);
    QCOMPARE(QString::fromUtf8(groff.err), QString());
    const Output man = Execute(QStringLiteral("man"), {"--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", Page(program)});
    QCOMPARE(man.status, 0);
    QCOMPARE(QString::fromUtf8(man.err), QString());
    QVERIFY(!man.out.isEmpty());
}

void TestManPages::nameLineIsIndexed_data()
{
    AddPrograms();
}

// mandb indexes a page by what lexgrog reads: the name and the summary,
// which man -k sabrimo then lists.
void TestManPages::nameLineIsIndexed()
{
    QFETCH(QString, program);
    const CommandTable::TCommand& command =
        program == QLatin1String("sabrimo") ? ProgramOptions::Command() : CalcOptions::Command();
    const Output lexgrog = Execute(QStringLiteral("lexgrog"), {Page(program)});
    QCOMPARE(lexgrog.status, 0);
    QCOMPARE(QString::fromUtf8(lexgrog.out),
             QStringLiteral("%1: \"%2 - %3\"\n").arg(Page(program), command.program, command.summary));
}

void TestManPages::gzippedCopyIsThePage_data()
{
    AddPrograms();
}

// The package's copy: the same page, with no file name and no time in
// its header (gzip -n), so that every build gives the same bytes.
void TestManPages::gzippedCopyIsThePage()
{
    QFETCH(QString, program);
    const QByteArray page = Read(Page(program));
    const QByteArray gzipped = Read(Page(program) + QStringLiteral(".gz"));
    QVERIFY(page.startsWith(".\\\" -*- coding: UTF-8 -*-\n"));
    QVERIFY(gzipped.size() > 10);
    QCOMPARE(gzipped.left(3), QByteArray("\x1f\x8b\x08"));
    QCOMPARE(gzipped[3] & 0x08, 0); // no name
    QCOMPARE(gzipped.mid(4, 4), QByteArray(4, '\0'));
    const Output unpacked = Execute(QStringLiteral("gzip"), {"-dc", Page(program) + QStringLiteral(".gz")});
    QCOMPARE(unpacked.status, 0);
    QCOMPARE(unpacked.out, page);
}

void TestManPages::pageSaysWhatHelpSays_data()
{
    AddPrograms();
}

// The page as man shows it and the program's --help both hold every entry
// of the command table, word for word; the help fits 80 columns.
void TestManPages::pageSaysWhatHelpSays()
{
    QFETCH(QString, program);
    QFETCH(QString, executable);
    const CommandTable::TCommand& command =
        program == QLatin1String("sabrimo") ? ProgramOptions::Command() : CalcOptions::Command();
    const Output help = Execute(executable, {QStringLiteral("--help")});
    QCOMPARE(help.status, 0);
    const Output man = Execute(QStringLiteral("man"), {"-l", "-Tutf8", "-P", "cat", Page(program)});
    QCOMPARE(man.status, 0);
    // Bold and underlined letters come as overstrikes on a terminal.
    QString shown = QString::fromUtf8(man.out);
    shown.remove(QRegularExpression(QStringLiteral(".\b")));
    const QString helpText = Squeezed(QString::fromUtf8(help.out));
    const QString pageText = Squeezed(shown);

    const QStringList entries = Entries(command);
    QVERIFY(entries.size() >= 6);
    for (const QString& entry : entries) {
        QVERIFY2(helpText.contains(Squeezed(entry)), qPrintable(QStringLiteral("--help lacks: ") + entry));
        QVERIFY2(pageText.contains(Squeezed(entry)), qPrintable(QStringLiteral("the page lacks: ") + entry));
    }
    for (const QString& line : QString::fromUtf8(help.out).split(u'\n'))
        QVERIFY2(CommandTable::DisplayWidth(line) <= 80, qPrintable(line));
}

QTEST_GUILESS_MAIN(TestManPages)
#include "tst_manpages.moc"
