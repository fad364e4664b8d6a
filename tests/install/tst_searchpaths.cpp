// The programs carry no library search path of their own (DT_RPATH or
// DT_RUNPATH): every library they use lies in the system's folders, and a
// path such as $ORIGIN/../lib would let whoever may write beside a folder
// install decide which library is loaded. Read from the dynamic section of
// the built programs, of a folder install and of the package's.

#include "ElfImage.h"

#include "platform/ElfFile.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <optional>

namespace {

constexpr qint64 kEndOfEntries = 0; // DT_NULL
constexpr qint64 kNeeded = 1;       // DT_NEEDED
constexpr qint64 kRpath = 15;       // DT_RPATH
constexpr qint64 kRunpath = 29;     // DT_RUNPATH
constexpr qsizetype kEntrySize = 16;

// The search-path entries of the file's dynamic section, as "RPATH" and
// "RUNPATH"; nothing when the file has no dynamic section.
std::optional<QStringList> SearchPaths(const QString& file)
{
    const std::optional<QByteArray> dynamic = ElfFile::ReadSection(file, ".dynamic");
    if (!dynamic)
        return std::nullopt;
    QStringList found;
    for (qsizetype at = 0; at + kEntrySize <= dynamic->size(); at += kEntrySize) {
        const auto tag = GetLittleEndian<qint64>(*dynamic, at);
        if (tag == kEndOfEntries)
            break;
        if (tag == kRpath)
            found.append(QStringLiteral("RPATH"));
        if (tag == kRunpath)
            found.append(QStringLiteral("RUNPATH"));
    }
    return found;
}

QByteArray Entry(qint64 tag, quint64 value)
{
    QByteArray entry(kEntrySize, '\0');
    PutLittleEndian<qint64>(entry, 0, tag);
    PutLittleEndian<quint64>(entry, 8, value);
    return entry;
}

void RequireNone(const QString& program)
{
    QVERIFY2(QFileInfo(program).isFile(), qPrintable(program + QStringLiteral(" is not there")));
    const std::optional<QStringList> found = SearchPaths(program);
    QVERIFY2(found, qPrintable(program + QStringLiteral(" has no dynamic section")));
    QVERIFY2(found->isEmpty(), qPrintable(program + QStringLiteral(": ") + found->join(u' ')));
}

}

class TestSearchPaths : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void readerFindsSearchPaths_data();
    void readerFindsSearchPaths();
    void builtProgramsCarryNone_data();
    void builtProgramsCarryNone();
    void folderInstallCarriesNone();
    void packagedProgramsCarryNone_data();
    void packagedProgramsCarryNone();
};

// The reader itself, on dynamic sections laid out as the linker lays them.
void TestSearchPaths::readerFindsSearchPaths_data()
{
    QTest::addColumn<QByteArray>("dynamic");
    QTest::addColumn<QStringList>("found");
    const QByteArray end = Entry(kEndOfEntries, 0);
    QTest::newRow("libraries only") << Entry(kNeeded, 1) + Entry(kNeeded, 12) + end << QStringList();
    QTest::newRow("a run path, as Qt's setup gives") << Entry(kNeeded, 1) + Entry(kRunpath, 20) + end
                                                     << QStringList{"RUNPATH"};
    QTest::newRow("an old-style path") << Entry(kRpath, 20) + Entry(kNeeded, 1) + end << QStringList{"RPATH"};
    QTest::newRow("both") << Entry(kRpath, 20) + Entry(kRunpath, 20) + end << QStringList{"RPATH", "RUNPATH"};
    QTest::newRow("a path after the end of the entries") << Entry(kNeeded, 1) + end + Entry(kRunpath, 20)
                                                         << QStringList();
}

void TestSearchPaths::readerFindsSearchPaths()
{
    QFETCH(QByteArray, dynamic);
    QFETCH(QStringList, found);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("program"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(MakeElfImage({{".text", QByteArray(16, '\x90')}, {".dynamic", dynamic, 6}}));
    file.close();
    QCOMPARE(SearchPaths(path), std::optional<QStringList>(found));
}

void TestSearchPaths::builtProgramsCarryNone_data()
{
    QTest::addColumn<QString>("program");
    QTest::newRow("sabrimo") << QStringLiteral(SABRIMO_PROGRAM);
    QTest::newRow("sabrimo-calc") << QStringLiteral(SABRIMO_CALC);
}

void TestSearchPaths::builtProgramsCarryNone()
{
    QFETCH(QString, program);
    RequireNone(program);
}

// The programs as `cmake --install` puts them into a folder of the user's
// choice; the install may rewrite a program's search path.
void TestSearchPaths::folderInstallCarriesNone()
{
    QTemporaryDir folder;
    QProcess install;
    install.start(QStringLiteral(SABRIMO_CMAKE), {QStringLiteral("--install"), QStringLiteral(SABRIMO_BUILD),
                                                  QStringLiteral("--component"), QStringLiteral("program"),
                                                  QStringLiteral("--prefix"), folder.path()});
    QVERIFY(install.waitForFinished(120000));
    QVERIFY2(install.exitCode() == 0, install.readAllStandardError().constData());
    for (const QString& program : {QStringLiteral("sabrimo"), QStringLiteral("sabrimo-calc")})
        RequireNone(folder.filePath(program));
}

// The package's programs, unpacked as dpkg installs them (the fixture of
// the package test): /usr/bin/sabrimo and sabrimo-calc lead to these.
void TestSearchPaths::packagedProgramsCarryNone_data()
{
    QTest::addColumn<QString>("program");
    const QString folder = qEnvironmentVariable("SABRIMO_PACKAGE_PROGRAMS");
    if (folder.isEmpty())
        QSKIP("run by tst_searchpaths_package, after the package test has unpacked the package");
    QTest::newRow("sabrimo") << QDir(folder).filePath(QStringLiteral("sabrimo"));
    QTest::newRow("sabrimo-calc") << QDir(folder).filePath(QStringLiteral("sabrimo-calc"));
}

void TestSearchPaths::packagedProgramsCarryNone()
{
    QFETCH(QString, program);
    RequireNone(program);
}

QTEST_GUILESS_MAIN(TestSearchPaths)
#include "tst_searchpaths.moc"
