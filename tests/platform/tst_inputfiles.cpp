// The readers of the program's files as the windows use them: each kind's
// cap, a FIFO in a file's place, and names that are not UTF-8.
#include "leaf/InheritTable.h"
#include "panicle/AmedasReader.h"
#include "platform/FileName.h"
#include "platform/IniFile.h"
#include "platform/SabrimoError.h"
#include "platform/TextFile.h"
#include "scenario/Scenario.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <functional>

namespace {

// A reader of one kind, as the windows call it on a path.
using TReader = std::function<void(const QString&)>;

struct TKindReader {
    TextFile::TFileKind kind;
    TReader read;
};

TKindReader ReaderOf(const QString& name)
{
    if (name == QLatin1String("settings"))
        return {TIniFile::SettingsFile, [](const QString& path) { TIniFile(path).Bytes(); }};
    if (name == QLatin1String("table"))
        return {TInheritTable::File, [](const QString& path) { TInheritTable().LoadFile(path); }};
    if (name == QLatin1String("scenario"))
        return {Scenario::File, [](const QString& path) { Scenario::Read(path); }};
    return {AmedasReader::File, [](const QString& path) {
                TAmedasData data;
                AmedasReader::ReadFile(path, data);
            }};
}

// The message the reader stops with, or "" when it went through.
QString MessageOf(const TReader& read, const QString& path)
{
    try {
        read(path);
    } catch (const TSabrimoError& error) {
        return error.Message();
    }
    return QString();
}

// The names in a folder as the system holds them.
QList<QByteArray> EntryBytes(const QString& folder)
{
    QList<QByteArray> names;
    DIR* const entries = ::opendir(QFile::encodeName(folder).constData());
    while (const dirent* entry = entries ? ::readdir(entries) : nullptr) {
        const QByteArray name(entry->d_name);
        if (name != "." && name != "..")
            names.append(name);
    }
    if (entries)
        ::closedir(entries);
    return names;
}

}

class TestInputFiles : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void fileBeyondItsCapIsRefused_data();
    void fileBeyondItsCapIsRefused();
    void fileAtItsCapIsRead();
    void streamStopsAtItsCap_data();
    void streamStopsAtItsCap();
    void fifoIsRefusedWithoutWaiting_data();
    void fifoIsRefusedWithoutWaiting();
    void namesKeepTheirBytes_data();
    void namesKeepTheirBytes();
    void fileNamedByBytesIsWrittenAndRead();
    void dialogNameFindsItsFile();
};

void TestInputFiles::fileBeyondItsCapIsRefused_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<qint64>("cap");
    QTest::addColumn<QString>("capText");
    // The caps as the README states them; a change to one must be a choice.
    QTest::newRow("settings") << "settings" << qint64{1048576} << "1,048,576";
    QTest::newRow("table") << "table" << qint64{1048576} << "1,048,576";
    QTest::newRow("scenario") << "scenario" << qint64{2097152} << "2,097,152";
    QTest::newRow("weather") << "weather" << qint64{536870912} << "536,870,912";
}

// A sparse file one byte beyond the cap is refused by its size, before
// anything is read: the weather file's would take half a gigabyte.
void TestInputFiles::fileBeyondItsCapIsRefused()
{
    QFETCH(QString, reader);
    QFETCH(qint64, cap);
    QFETCH(QString, capText);
    const TKindReader kind = ReaderOf(reader);
    QCOMPARE(kind.kind.maxBytes, cap);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("large"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly) && file.resize(cap + 1));
    file.close();
    QCOMPARE(MessageOf(kind.read, path),
             QStringLiteral("ファイル %1 は大きすぎます（上限 %2 バイト）").arg(path, capText));
}

void TestInputFiles::fileAtItsCapIsRead()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("sabrimo.ini"));
    const QByteArray head = "[SABRIMO]\r\nP=7\r\n";
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(file.write(head + QByteArray(TIniFile::SettingsFile.maxBytes - head.size(), ';')) > 0);
    file.close();
    QCOMPARE(TIniFile(path).ReadString(QStringLiteral("SABRIMO"), QStringLiteral("P"), QString()), QStringLiteral("7"));
}

void TestInputFiles::streamStopsAtItsCap_data()
{
    QTest::addColumn<QString>("device");
    QTest::addColumn<QString>("reader");
    QTest::addColumn<bool>("tooLarge");
    QTest::newRow("settings of zeros") << "/dev/zero" << "settings" << true;
    QTest::newRow("settings of random bytes") << "/dev/urandom" << "settings" << true;
    QTest::newRow("scenario of zeros") << "/dev/zero" << "scenario" << true;
    QTest::newRow("table of zeros") << "/dev/zero" << "table" << true;
    // A weather file's text ends at its first NUL character.
    QTest::newRow("weather of zeros") << "/dev/zero" << "weather" << false;
}

// A device named where a stream is taken (sabrimo-calc's arguments) is
// read as it comes, and no further than its kind's cap.
void TestInputFiles::streamStopsAtItsCap()
{
    QFETCH(QString, device);
    QFETCH(QString, reader);
    QFETCH(bool, tooLarge);
    const TextFile::TFileKind kind = ReaderOf(reader).kind;
    try {
        const QByteArray bytes = TextFile::ReadBytes(device, kind, TextFile::TSource::StreamToo);
        QVERIFY2(!tooLarge, "a stream without end was read past its cap");
        QCOMPARE(bytes, QByteArray());
    } catch (const TSabrimoError& error) {
        QVERIFY2(tooLarge, qPrintable(error.Message()));
        QCOMPARE(error.Message(), TextFile::TooLarge(device, kind).Message());
    }
}

void TestInputFiles::fifoIsRefusedWithoutWaiting_data()
{
    QTest::addColumn<QString>("reader");
    QTest::addColumn<QString>("what");
    QTest::newRow("settings") << "settings" << QStringLiteral("設定ファイル");
    QTest::newRow("table") << "table" << QStringLiteral("系統・レース表");
    QTest::newRow("scenario") << "scenario" << QStringLiteral("シナリオ");
    QTest::newRow("weather") << "weather" << QStringLiteral("AMeDASデータ");
}

// A FIFO nobody writes to in the file's place: the read is refused with
// the reason at once. A reader that waits in open() is let go by a
// writer after a few seconds, and the case fails.
void TestInputFiles::fifoIsRefusedWithoutWaiting()
{
    QFETCH(QString, reader);
    QFETCH(QString, what);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("fifo"));
    QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
    QString message;
    QThread* const thread = QThread::create([&] { message = MessageOf(ReaderOf(reader).read, path); });
    thread->start();
    const bool waited = !thread->wait(5000);
    if (waited) {
        const int writer = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_NONBLOCK);
        thread->wait();
        if (writer >= 0)
            ::close(writer);
    }
    delete thread;
    QVERIFY2(!waited, "the reader waited for a writer of the FIFO");
    QCOMPARE(message, QStringLiteral("'%1' は通常のファイルではないため、%2として読み込めません").arg(path, what));
}

void TestInputFiles::namesKeepTheirBytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("shown");
    QTest::newRow("ASCII") << QByteArray("data/r.csv") << QStringLiteral("data/r.csv");
    QTest::newRow("UTF-8 Japanese") << QByteArray("盛岡.csv") << QStringLiteral("盛岡.csv");
    QTest::newRow("UTF-8 beyond the basic plane") << QByteArray("\xF0\x9F\x8C\xBE.csv") << QStringLiteral("🌾.csv");
    QTest::newRow("Latin-1 bytes") << QByteArray("r\xE9sum\xE9.sabrimo") << QStringLiteral("r\uFFFDsum\uFFFD.sabrimo");
    QTest::newRow("CP932 bytes") << QByteArray("\x90\xB7\x89\xAA.csv") << QStringLiteral("\uFFFD\uFFFD\uFFFD\uFFFD.csv");
    QTest::newRow("cut UTF-8 character") << QByteArray("a\xE7\x9B") << QStringLiteral("a\uFFFD\uFFFD");
    QTest::newRow("overlong slash") << QByteArray("\xC0\xAF") << QStringLiteral("\uFFFD\uFFFD");
    // The bytes of U+DC80 itself are no UTF-8: they must not be taken for
    // an escaped byte and give back a single 0x80.
    QTest::newRow("encoded surrogate") << QByteArray("\xED\xB2\x80") << QStringLiteral("\uFFFD\uFFFD\uFFFD");
}

void TestInputFiles::namesKeepTheirBytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, shown);
    const QString name = FileName::FromSystem(bytes);
    QCOMPARE(FileName::ToSystem(name), bytes);
    QCOMPARE(FileName::Shown(name), QDir::toNativeSeparators(shown));
    QCOMPARE(FileName::QtCanName(name), QString::fromUtf8(bytes).toUtf8() == bytes && !shown.contains(u'\uFFFD'));
}

// The red team's names: written as their bytes (not U+FFFD's), and read
// back by every reader.
void TestInputFiles::fileNamedByBytesIsWrittenAndRead()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path());
    const QString scenario = FileName::FromSystem(folder + "/r\xE9sum\xE9.sabrimo");
    TScenario kept;
    kept.leaf.title = QStringLiteral("履歴");
    kept.tableLines = {QStringLiteral(",,A")};
    Scenario::Write(scenario, kept);
    QCOMPARE(EntryBytes(dir.path()), QList<QByteArray>{"r\xE9sum\xE9.sabrimo"});
    QCOMPARE(Scenario::Read(scenario).leaf.title, QStringLiteral("履歴"));

    const QString settings = FileName::FromSystem(folder + "/\x90\xB7\x89\xAA.ini");
    TIniFile(settings).WriteString(QStringLiteral("SABRIMO"), QStringLiteral("P"), QStringLiteral("3"));
    QCOMPARE(TIniFile(settings).ReadString(QStringLiteral("SABRIMO"), QStringLiteral("P"), QString()), QStringLiteral("3"));
    QCOMPARE(FileName::Status(settings).kind, FileName::TKind::RegularFile);
    QVERIFY(EntryBytes(dir.path()).contains("\x90\xB7\x89\xAA.ini"));
    // A write over the file keeps the name and leaves no other file behind.
    TIniFile(settings).WriteString(QStringLiteral("SABRIMO"), QStringLiteral("A"), QStringLiteral("2"));
    QList<QByteArray> names = EntryBytes(dir.path());
    std::sort(names.begin(), names.end());
    QCOMPARE(names, (QList<QByteArray>{"r\xE9sum\xE9.sabrimo", "\x90\xB7\x89\xAA.ini"}));
}

// Qt's dialog gives a CP932 name with U+FFFD for its bytes; the file meant
// is the one entry Qt lists so, and a new name in its folder stays new.
void TestInputFiles::dialogNameFindsItsFile()
{
    QTemporaryDir dir;
    const QByteArray folder = QFile::encodeName(dir.path()) + "/\x90\xB7\x89\xAA";
    QCOMPARE(::mkdir(folder.constData(), 0700), 0);
    const QByteArray file = folder + "/\x8E\x8E\x8C\xB1.csv";
    const int descriptor = ::open(file.constData(), O_WRONLY | O_CREAT, 0600);
    QVERIFY(descriptor >= 0);
    ::close(descriptor);
    QCOMPARE(FileName::ToSystem(FileName::FromDialog(QFile::decodeName(file))), file);
    QCOMPARE(FileName::ToSystem(FileName::FromDialog(QFile::decodeName(folder) + QStringLiteral("/新規.sabrimo"))),
             folder + "/新規.sabrimo");
    const QString plain = dir.filePath(QStringLiteral("plain.csv"));
    QCOMPARE(FileName::FromDialog(plain), plain);
}

QTEST_GUILESS_MAIN(TestInputFiles)
#include "tst_inputfiles.moc"
