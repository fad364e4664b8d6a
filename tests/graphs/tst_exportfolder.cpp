#include "GraphExportFixture.h"
#include "MessageRecorder.h"

#include "leaf/VelMain.h"
#include "panicle/DorAMeDASGet.h"
#include "platform/Cp932.h"
#include "platform/IniFile.h"
#include "scenario/Scenario.h"
#include "scenario/VelCompare.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace {

// What each kind of dialog was asked to open on while it lives, every
// dialog cancelled.
class DialogRequests {
public:
    DialogRequests()
    {
        m_save = FileDialogs::SetSaveHandler([this](const FileDialogs::SaveRequest& request) {
            paths.append(request.suggestedPath);
            return QString();
        });
        m_open = FileDialogs::SetOpenHandler([this](const FileDialogs::OpenRequest& request) {
            paths.append(request.suggestedPath);
            return QString();
        });
        m_openMany = FileDialogs::SetOpenManyHandler([this](const FileDialogs::OpenManyRequest& request) {
            paths.append(request.folder);
            return chosen;
        });
    }
    ~DialogRequests()
    {
        FileDialogs::SetSaveHandler(m_save);
        FileDialogs::SetOpenHandler(m_open);
        FileDialogs::SetOpenManyHandler(m_openMany);
    }
    DialogRequests(const DialogRequests&) = delete;
    DialogRequests& operator=(const DialogRequests&) = delete;

    QStringList paths;
    QStringList chosen; // the answer of the dialog for several files

private:
    FileDialogs::SaveHandler m_save;
    FileDialogs::OpenHandler m_open;
    FileDialogs::OpenManyHandler m_openMany;
};

// Qt's own dialog as the user sees it once it is up: the folder it shows
// and the text of its file-name field; then cancelled.
struct ShownDialog {
    bool shown = false;
    QString folder;
    QString name;
};

void WatchForDialog(ShownDialog& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!dialog)
            return;
        seen.shown = true;
        seen.folder = dialog->directory().absolutePath();
        const auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        seen.name = field ? field->text() : QStringLiteral("(no name field)");
        dialog->reject();
    });
}

}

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

    // Without a documents folder every dialog starts in the home folder,
    // with no name typed in but a save's suggested one.
    void dialogsStartAtHomeWithoutDocuments_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("name"); // typed into the file-name field
        QTest::newRow("graph: CSVで保存...") << "graph" << "試験区1_葉いもち.csv";
        QTest::newRow("main window: シナリオとして保存...") << "scenario save" << "*.sabrimo";
        QTest::newRow("main window: シナリオを開く...") << "scenario open" << "";
        QTest::newRow("main window: シナリオを比較...") << "compare" << "";
        QTest::newRow("AMeDAS window: AMeDASを取り込む") << "weather" << "";
    }
    void dialogsStartAtHomeWithoutDocuments()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, name);
        QVERIFY(QDir(m_home.Documents()).removeRecursively());
        DialogRequests requests;
        if (dialog == QLatin1String("graph")) {
            Graph graph(QStringLiteral("PaintBox1"), QStringLiteral("試験区1"));
            graph.menu->ActionSaveCsv->trigger();
        } else if (dialog == QLatin1String("weather")) {
            TFormDorAMeDASGet window;
            window.Prepare();
            window.ButtonAmeDAS->click();
        } else {
            TFormVelMain window;
            QAction* item = dialog == QLatin1String("scenario save") ? window.MenuScenarioSave
                : dialog == QLatin1String("scenario open")           ? window.MenuScenarioOpen
                                                                     : window.MenuScenarioCompare;
            item->trigger();
        }
        QVERIFY(QDir().mkpath(m_home.Documents()));
        QCOMPARE(requests.paths.size(), 1);
        const QFileInfo asked(requests.paths[0]);
        QCOMPARE(asked.isDir() ? asked.absoluteFilePath() : asked.absolutePath(), m_home.path());
        const QString typed = asked.isDir() ? QString() : asked.fileName();
        QVERIFY2(name.startsWith(u'*') ? typed.endsWith(name.mid(1)) && typed.size() > name.size() : typed == name,
                 qPrintable(typed));
    }

    // Qt's dialog itself, in the folder it is given and with the name a
    // save suggests, or none. A folder that is not there gives the start
    // folder, not its parent with the missing name typed in.
    void realDialogShowsTheFolderAndName_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("asked"); // below the home folder
        QTest::addColumn<QString>("folder");
        QTest::addColumn<QString>("name");
        QTest::newRow("open on a folder") << "open" << "" << "" << "";
        QTest::newRow("open several in a folder") << "open many" << "" << "" << "";
        QTest::newRow("save with a name") << "save" << "試験区1_葉いもち.csv" << "" << "試験区1_葉いもち.csv";
        QTest::newRow("open several in a folder that is gone") << "open many" << "gone" << "Documents" << "";
        QTest::newRow("save into a folder that is gone") << "save" << "gone/a.csv" << "Documents" << "a.csv";
    }
    void realDialogShowsTheFolderAndName()
    {
        QFETCH(QString, kind);
        QFETCH(QString, asked);
        QFETCH(QString, folder);
        QFETCH(QString, name);
        const QString path = QDir(m_home.path()).filePath(asked);
        ShownDialog seen;
        WatchForDialog(seen);
        if (kind == QLatin1String("open"))
            QCOMPARE(FileDialogs::OpenFileName(nullptr, QString(), path), QString());
        else if (kind == QLatin1String("open many"))
            QCOMPARE(FileDialogs::OpenFileNames(nullptr, QString(), path, Scenario::Filter), QStringList());
        else
            QCOMPARE(FileDialogs::SaveFileName(nullptr, QString(), path, QStringLiteral("CSV (*.csv)")), QString());
        QVERIFY(seen.shown);
        QCOMPARE(seen.folder, folder.isEmpty() ? m_home.path() : QDir(m_home.path()).filePath(folder));
        QCOMPARE(seen.name, name);
    }

    // "シナリオを比較..." starts in the folder of the scenarios it was given
    // last, as the other dialogs do: the one folder they all remember.
    void compareRemembersItsFolder()
    {
        QTemporaryDir dir;
        MessageRecorder messages;
        DialogRequests requests;
        requests.chosen = QStringList{dir.filePath(QStringLiteral("a.sabrimo")), dir.filePath(QStringLiteral("b.sabrimo"))};
        AskAndCompareScenarios(nullptr);
        requests.chosen.clear();
        AskAndCompareScenarios(nullptr);
        Graph graph(QStringLiteral("PaintBox1"), QStringLiteral("試験区1"));
        graph.menu->ActionSaveCsv->trigger();

        QCOMPARE(requests.paths.size(), 3);
        QCOMPARE(requests.paths[0], m_home.Documents());
        QCOMPARE(requests.paths[1], dir.path());
        QCOMPARE(QFileInfo(requests.paths[2]).absolutePath(), dir.path());
        // The files that are not there are named in the one error box.
        QCOMPARE(messages.shown.size(), 1);
        QVERIFY2(messages.shown[0].text.contains(QStringLiteral("a.sabrimo")), qPrintable(messages.shown[0].text));
    }

    // Settings that cannot be written hold up no comparison: the box says
    // the folder is not remembered, and the scenarios are compared (here
    // they are not there, which the next box says).
    void comparedWhenTheFolderCannotBeRemembered()
    {
        QVERIFY(QDir().mkpath(AppPaths::SettingsFile()));
        QTemporaryDir dir;
        MessageRecorder messages;
        DialogRequests requests;
        requests.chosen = QStringList{dir.filePath(QStringLiteral("a.sabrimo")), dir.filePath(QStringLiteral("b.sabrimo"))};
        AskAndCompareScenarios(nullptr);
        QCOMPARE(messages.shown.size(), 2);
        const QString text = messages.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("シナリオのフォルダを設定ファイルに記録できなかったため")), qPrintable(text));
        QVERIFY2(text.contains(QDir::toNativeSeparators(AppPaths::SettingsFile())), qPrintable(text));
        QVERIFY2(messages.shown[1].text.contains(QStringLiteral("a.sabrimo")), qPrintable(messages.shown[1].text));
    }

private:
    PrivateHome m_home;
};

QTEST_MAIN(TestExportFolder)
#include "tst_exportfolder.moc"
