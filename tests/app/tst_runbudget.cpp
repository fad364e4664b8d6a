#include "AddressSpaceLimit.h"
#include "platform/Cp932.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <vector>

namespace {

constexpr qint64 kMiB = 1024 * 1024;

// One run of sabrimo-calc with its own address-space limit (none at 0),
// its output in files, and the peak of its resident memory as the kernel
// counted it for the child alone.
struct TMeasuredRun {
    int status = -1;
    QByteArray err;
    QString outPath;
    qint64 peakBytes = 0;
};

TMeasuredRun RunLimited(const QStringList& arguments, qint64 addressSpaceLimit, const QString& folder)
{
    TMeasuredRun run;
    run.outPath = folder + QStringLiteral("/out.csv");
    const QByteArray errPath = QFile::encodeName(folder + QStringLiteral("/err.txt"));
    const QByteArray outPath = QFile::encodeName(run.outPath);
    std::vector<QByteArray> texts{QByteArray(SABRIMO_CALC)};
    for (const QString& argument : arguments)
        texts.push_back(argument.toUtf8());
    std::vector<char*> argv;
    for (QByteArray& text : texts)
        argv.push_back(text.data());
    argv.push_back(nullptr);

    const pid_t child = fork();
    if (child == 0) {
        // Only calls that are safe between fork and exec.
        if (addressSpaceLimit > 0) {
            const rlimit limit{rlim_t(addressSpaceLimit), rlim_t(addressSpaceLimit)};
            setrlimit(RLIMIT_AS, &limit);
        }
        const int out = open(outPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        const int err = open(errPath.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (out < 0 || err < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0)
            _exit(127);
        execv(argv[0], argv.data());
        _exit(127);
    }
    if (child < 0)
        return run;
    int status = 0;
    rusage usage{};
    pid_t waited;
    do
        waited = wait4(child, &status, 0, &usage);
    while (waited < 0 && errno == EINTR);
    if (waited == child && WIFEXITED(status))
        run.status = WEXITSTATUS(status);
    run.peakBytes = qint64{usage.ru_maxrss} * 1024;
    QFile errFile(QFile::decodeName(errPath));
    if (errFile.open(QIODevice::ReadOnly))
        run.err = errFile.readAll();
    return run;
}

qint64 LineCount(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 lines = 0;
    while (!file.atEnd())
        lines += file.read(1 << 20).count('\n');
    return lines;
}

const QByteArray kOutOfMemory = QByteArray("sabrimo-calc: ") + QStringLiteral("メモリが足りません.\n").toUtf8();

}

// The whole of a run (every record's series, the CSV it holds until the
// end) is asked for before the first large allocation: a run too large is
// refused at once, by the memory there is, and a run that fits runs.
class TestRunBudget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void refusedBeforeAllocating_data();
    void refusedBeforeAllocating();
    void runThatFits_data();
    void runThatFits();

private:
    // A leaf-blast run of the flat settings (two lines, P = 1, A = 1), of a
    // long line name without spread ("long name"), or of two scenarios of
    // that at 300,000 generations ("long name scenarios").
    QStringList Leaf(const QString& generations, const QString& inputs = QStringLiteral("flat")) const;

    QTemporaryDir m_folder;
};

void TestRunBudget::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // Two lines and one race; a count of 1 that neither grows nor shrinks
    // (P = 1, A = 1), so that any number of generations calculates.
    QFile settings(m_folder.filePath(QStringLiteral("flat.ini")));
    QVERIFY(settings.open(QIODevice::WriteOnly));
    const QByteArray text = Cp932::Encode(QStringLiteral("[SABRIMO]\r\nP=1\r\nA=1\r\nBorder=68.65625\r\n"
                                                         "kin=初期伝染源病斑数(個),,1\r\npar=混植比率(%),,50,50\r\n"
                                                         "Title=平坦\r\n\r\n[P-QUORVANE]\r\nK=70\r\na=0.00002\r\n"
                                                         "b=0.9\r\nDay_Max=50\r\nDay_Interval=10\r\nh=1\r\nj=1\r\n"
                                                         "m=1\r\nn=1\r\n"),
                                            QString());
    QCOMPARE(settings.write(text), text.size());
    settings.close();
    // The long name's inputs at 300,000 generations, kept twice as a
    // scenario: one sabrimo-calc run compares both.
    const TMeasuredRun saved = RunLimited(QStringList{QStringLiteral("save-scenario"), QStringLiteral("--out"),
                                                      m_folder.filePath(QStringLiteral("long.sabrimo"))}
                                              + Leaf(QStringLiteral("300000"), QStringLiteral("long name")).mid(1),
                                          0, m_folder.path());
    QCOMPARE(saved.err, QByteArray());
    QCOMPARE(saved.status, 0);
}

QStringList TestRunBudget::Leaf(const QString& generations, const QString& inputs) const
{
    if (inputs == QLatin1String("long name scenarios")) {
        const QString scenario = m_folder.filePath(QStringLiteral("long.sabrimo"));
        return {QStringLiteral("leaf"), QStringLiteral("--scenario"), scenario, QStringLiteral("--scenario"), scenario};
    }
    const bool longName = inputs == QLatin1String("long name");
    return {QStringLiteral("leaf"), QStringLiteral("--generations"), generations, QStringLiteral("--ini"),
            longName ? QStringLiteral(SABRIMO_FIXTURES "/calc/no-spread.ini") : m_folder.filePath(QStringLiteral("flat.ini")),
            QStringLiteral("--table"),
            QStringLiteral(SABRIMO_FIXTURES "/calc/") + (longName ? "long-name.txt" : "worked-example.txt")};
}

void TestRunBudget::refusedBeforeAllocating_data()
{
    QTest::addColumn<QString>("generations");
    QTest::addColumn<QString>("inputs");
    QTest::addColumn<qint64>("limit");
    // About 1.5 KB a generation: 30 GB, far beyond the limit.
    QTest::newRow("20,000,000 generations under 1 GB") << QStringLiteral("20000000") << QStringLiteral("flat")
                                                       << 1024 * kMiB;
    // A line name of 3,000 characters without spread: the records of
    // 300,000 generations (317 MB) fit under the limit, their CSV (3.6 GB)
    // does not.
    QTest::newRow("records that fit, output that does not") << QStringLiteral("300000") << QStringLiteral("long name")
                                                            << 1024 * kMiB;
    QTest::newRow("scenarios whose records fit, their output does not")
        << QString() << QStringLiteral("long name scenarios") << 1024 * kMiB;
    // No limit of its own: 2 TB is more than any machine has available.
    QTest::newRow("2,000,000,000 generations by the memory available") << QStringLiteral("2000000000")
                                                                       << QStringLiteral("flat") << qint64{0};
}

void TestRunBudget::refusedBeforeAllocating()
{
    QFETCH(QString, generations);
    QFETCH(QString, inputs);
    QFETCH(qint64, limit);
    if (limit > 0)
        SkipUnderAddressSanitizer();
    const TMeasuredRun run = RunLimited(Leaf(generations, inputs), limit, m_folder.path());
    QCOMPARE(run.err, kOutOfMemory);
    QCOMPARE(run.status, 1);
    QCOMPARE(QFileInfo(run.outPath).size(), 0);
    // Refused before the first record: the program's own start is all it
    // took (about 10 MB), however long the run would have been.
    QVERIFY2(run.peakBytes < 50 * kMiB, qPrintable(QStringLiteral("peak %1 MiB").arg(run.peakBytes / kMiB)));
}

void TestRunBudget::runThatFits_data()
{
    QTest::addColumn<QString>("generations");
    QTest::addColumn<qint64>("limit");
    QTest::addColumn<qint64>("lines");
    // 200,000 generations: 211 MB of series and 160 MB of CSV under 1 GB.
    QTest::newRow("200,000 generations under 1 GB") << QStringLiteral("200000") << 1024 * kMiB
                                                    << qint64{1 + 3 * 2 * 200000};
    QTest::newRow("1,000 generations without a limit") << QStringLiteral("1000") << qint64{0}
                                                       << qint64{1 + 3 * 2 * 1000};
}

void TestRunBudget::runThatFits()
{
    QFETCH(QString, generations);
    QFETCH(qint64, limit);
    QFETCH(qint64, lines);
    if (limit > 0)
        SkipUnderAddressSanitizer();
    const TMeasuredRun run = RunLimited(Leaf(generations), limit, m_folder.path());
    QCOMPARE(run.err, QByteArray());
    QCOMPARE(run.status, 0);
    QCOMPARE(LineCount(run.outPath), lines);
}

QTEST_GUILESS_MAIN(TestRunBudget)
#include "tst_runbudget.moc"
