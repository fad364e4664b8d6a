#include "platform/DialogFolder.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

// The folder every file dialog opens in: never one that is not there.
class TestDialogFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void choose_data();
    void choose();
    void forFile_data();
    void forFile();

private:
    // "%1" in a row stands for this folder, which holds remembered/,
    // Documents/ and a file.txt; gone/ and NoDocuments/ are not there.
    QString Path(const QString& row) const { return row.contains(QLatin1String("%1")) ? row.arg(m_dir.path()) : row; }

    QTemporaryDir m_dir;
};

void TestDialogFolder::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("remembered")));
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("Documents")));
    QFile file(m_dir.filePath(QStringLiteral("file.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Start() asks the system for the documents folder of this home.
    qputenv("HOME", QFile::encodeName(m_dir.path()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.filePath(QStringLiteral(".config"))));
    QCOMPARE(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), m_dir.filePath(QStringLiteral("Documents")));
}

void TestDialogFolder::choose_data()
{
    QTest::addColumn<QString>("remembered");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<QString>("folder");
    QTest::newRow("remembered folder there") << "%1/remembered" << "%1/Documents" << "%1/remembered";
    QTest::newRow("remembered folder there, no documents folder") << "%1/remembered" << "%1/NoDocuments" << "%1/remembered";
    QTest::newRow("remembered with a final slash") << "%1/remembered/" << "%1/Documents" << "%1/remembered";
    QTest::newRow("remembered folder gone") << "%1/gone" << "%1/Documents" << "%1/Documents";
    QTest::newRow("remembered folder gone, no documents folder") << "%1/gone" << "%1/NoDocuments" << "%1";
    QTest::newRow("nothing remembered") << "" << "%1/Documents" << "%1/Documents";
    QTest::newRow("nothing remembered, no documents folder") << "" << "%1/NoDocuments" << "%1";
    QTest::newRow("no documents location at all") << "" << "" << "%1";
    QTest::newRow("remembered file") << "%1/file.txt" << "%1/Documents" << "%1/Documents";
    QTest::newRow("documents location a file") << "" << "%1/file.txt" << "%1";
    // Relative to the working folder, which is no folder the user chose.
    QTest::newRow("remembered relative path") << "remembered" << "%1/Documents" << "%1/Documents";
}

void TestDialogFolder::choose()
{
    QFETCH(QString, remembered);
    QFETCH(QString, documents);
    QFETCH(QString, folder);
    QDir::setCurrent(m_dir.path());
    QCOMPARE(DialogFolder::Choose(Path(remembered), Path(documents), m_dir.path()), Path(folder));
}

// An open dialog on a remembered file opens on it, with its name, while
// its folder is there; otherwise in the start folder with no name.
void TestDialogFolder::forFile_data()
{
    QTest::addColumn<QString>("rememberedFile");
    QTest::addColumn<QString>("opensOn");
    QTest::addColumn<bool>("withoutDocuments");
    QTest::newRow("file there") << "%1/remembered/a.csv" << "%1/remembered/a.csv" << false;
    QTest::newRow("file gone, folder there") << "%1/remembered/gone.csv" << "%1/remembered/gone.csv" << false;
    QTest::newRow("folder gone") << "%1/gone/a.csv" << "%1/Documents" << false;
    QTest::newRow("folder gone, no documents folder") << "%1/gone/a.csv" << "%1" << true;
    QTest::newRow("nothing remembered") << "" << "%1/Documents" << false;
    QTest::newRow("nothing remembered, no documents folder") << "" << "%1" << true;
    QTest::newRow("relative file name") << "a.csv" << "%1/Documents" << false;
}

void TestDialogFolder::forFile()
{
    QFETCH(QString, rememberedFile);
    QFETCH(QString, opensOn);
    QFETCH(bool, withoutDocuments);
    const QString documents = m_dir.filePath(QStringLiteral("Documents"));
    if (withoutDocuments)
        QVERIFY(QDir(documents).removeRecursively());
    const QString path = DialogFolder::ForFile(Path(rememberedFile));
    QVERIFY(QDir().mkpath(documents));
    QCOMPARE(path, Path(opensOn));
}

QTEST_GUILESS_MAIN(TestDialogFolder)
#include "tst_dialogfolder.moc"
