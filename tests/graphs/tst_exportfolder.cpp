#include "GraphExportFixture.h"
#include "MessageRecorder.h"

#include "platform/Cp932.h"
#include "platform/IniFile.h"

// The folder of the last save, which the graph menu's saves start in.
class TestExportFolder : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_home.Use()); }
    void cleanupTestCase() { AppPaths::SetProgramFolder(QString()); }
    void init() { QVERIFY(m_home.ForgetFolder()); }

    // The folder of the last save is where the next one starts, from either
    // window and for either kind of file; the other sections of the settings
    // file stay byte for byte. A folder the settings file cannot hold is not
    // remembered, and the one before stays.
    void nextSaveStartsInTheLastFolder()
    {
        QTemporaryDir dir;
        const QString first = dir.filePath(QStringLiteral("区 1"));
        const QString second = dir.filePath(QStringLiteral("試験"));
        const QString korean = dir.filePath(QStringLiteral("폴더"));
        for (const QString& folder : {first, second, korean})
            QVERIFY(QDir().mkpath(folder));
        const QByteArray others = Cp932::Encode(QStringLiteral("; 設定\r\n[SABRIMO]\r\nTitle=試験区1\r\n\r\n"
                                                               "[P-QUORVANE]\r\nA=1\r\n[Files]\r\nAMeDAS=C:\\a.csv\r\n"
                                                               "[Params]\r\n低温係数=1\r\n"),
                                                QString());
        {
            QFile settings(AppPaths::SettingsFile());
            QVERIFY(settings.open(QIODevice::WriteOnly));
            QCOMPARE(settings.write(others), others.size());
        }
        MessageRecorder messages;
        SaveRecorder saves;
        saves.answers << QDir(first).filePath(QStringLiteral("a.png")) << QDir(second).filePath(QStringLiteral("b.csv"))
                      << QDir(korean).filePath(QStringLiteral("c.csv"));
        Graph leaf(QStringLiteral("PaintBox1"), QStringLiteral("試験区1"));
        Graph panicle(QStringLiteral("PaintBoxP"), QStringLiteral("試験区1"));
        const QString documents = m_home.Documents();
        const auto suggestedFolder = [&saves] { return QFileInfo(saves.requests.last().suggestedPath).absolutePath(); };
        const auto remembered = [] {
            return IniText::Value(ReadAll(AppPaths::SettingsFile()), QStringLiteral("Export"), QStringLiteral("Folder"));
        };

        leaf.menu->ActionSaveGraph->trigger();
        QCOMPARE(suggestedFolder(), documents);
        QCOMPARE(remembered(), first);
        panicle.menu->ActionSaveCsv->trigger();
        QCOMPARE(saves.requests.last().suggestedPath, QDir(first).filePath(QStringLiteral("試験区1_穂いもち.csv")));
        QCOMPARE(remembered(), second);
        leaf.menu->ActionSaveCsv->trigger();
        QCOMPARE(suggestedFolder(), second);
        QVERIFY(QFileInfo::exists(QDir(korean).filePath(QStringLiteral("c.csv"))));
        QCOMPARE(remembered(), second);
        panicle.menu->ActionSaveGraph->trigger();
        QCOMPARE(suggestedFolder(), second);

        QCOMPARE(saves.requests.size(), 4);
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
        QVERIFY(ReadAll(AppPaths::SettingsFile()).startsWith(others));
    }

    // A remembered folder that is no folder now, or no absolute path, gives
    // the documents folder again.
    void rememberedFolderGone_data()
    {
        QTest::addColumn<QString>("stored"); // "%1" for a temporary folder
        QTest::addColumn<bool>("suggested");
        QTest::newRow("folder") << "%1" << true;
        QTest::newRow("removed folder") << "%1/gone" << false;
        QTest::newRow("a file") << "%1/file.txt" << false;
        QTest::newRow("relative path") << "program" << false;
        QTest::newRow("empty") << "" << false;
    }
    void rememberedFolderGone()
    {
        QFETCH(QString, stored);
        QFETCH(bool, suggested);
        QTemporaryDir dir;
        {
            QFile file(dir.filePath(QStringLiteral("file.txt")));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }
        // The relative path names a folder of the working directory.
        QDir::setCurrent(m_home.path());
        const QString folder = stored.contains(QLatin1String("%1")) ? stored.arg(dir.path()) : stored;
        TIniFile(AppPaths::SettingsFile()).WriteString(QStringLiteral("Export"), QStringLiteral("Folder"), folder);
        SaveRecorder saves;
        Graph graph(QStringLiteral("PaintBoxEasy"), QStringLiteral("試験区1"));
        graph.menu->ActionSaveCsv->trigger();
        QCOMPARE(saves.requests.size(), 1);
        QCOMPARE(QFileInfo(saves.requests[0].suggestedPath).absolutePath(),
                 suggested ? dir.path() : m_home.Documents());
    }

    // Settings that cannot be written leave the file saved; the error box
    // says so and why the folder is not remembered.
    void savedWhenTheFolderCannotBeRemembered()
    {
        QVERIFY(QDir().mkpath(AppPaths::SettingsFile()));
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("values.csv"));
        MessageRecorder messages;
        SaveRecorder saves;
        saves.answers << path;
        Graph graph(QStringLiteral("PaintBox1"), QStringLiteral("試験区1"));
        graph.menu->ActionSaveCsv->trigger();
        QCOMPARE(QFileInfo(saves.requests.value(0).suggestedPath).absolutePath(), m_home.Documents());
        QCOMPARE(ReadAll(path), CsvBytes(graph.Table()));
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].kind, MessageBoxes::Kind::Error);
        const QString text = messages.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("ファイル %1 は保存しました。").arg(QDir::toNativeSeparators(path))), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(AppPaths::SettingsFile())), qPrintable(text));
    }

private:
    PrivateHome m_home;
};

QTEST_MAIN(TestExportFolder)
#include "tst_exportfolder.moc"
