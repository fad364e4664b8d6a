#include "GraphExportFixture.h"
#include "GraphPixels.h"
#include "MessageRecorder.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QImageReader>
#include <QMap>
#include <QWindow>

#include <csignal>
#include <sys/resource.h>

namespace {

// The device-pixel ratio of the screen: 1, or the scale factor of the
// run that ctest makes on a screen of two device pixels to the pixel.
qreal ScreenRatio()
{
    return qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1")).toDouble();
}

// The pixels alone, whatever ratio the image was drawn at (a PNG keeps none).
QImage Pixels(const QImage& image)
{
    QImage pixels = image.convertToFormat(QImage::Format_RGB32);
    pixels.setDevicePixelRatio(1);
    return pixels;
}

// The texts a picture carries, by key.
QMap<QString, QString> PictureTexts(const QImage& image)
{
    QMap<QString, QString> texts;
    for (const QString& key : image.textKeys())
        texts.insert(key, image.text(key));
    return texts;
}

void AddAreaColumn()
{
    QTest::addColumn<QString>("area");
    QTest::newRow("leaf window") << QStringLiteral("PaintBox1");
    QTest::newRow("panicle window, leaf graph") << QStringLiteral("PaintBoxEasy");
    QTest::newRow("panicle window, rate graph") << QStringLiteral("PaintBoxP");
}

// Lowers the largest file this process may write while it lives, so that
// a write fails half-way as on a full disk (root passes every permission).
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        m_signal = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &m_previous);
        rlimit limit = m_previous;
        limit.rlim_cur = bytes;
        m_set = setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_previous);
        std::signal(SIGXFSZ, m_signal);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;
    bool Set() const { return m_set; }

private:
    rlimit m_previous{};
    void (*m_signal)(int) = nullptr;
    bool m_set = false;
};

}

class TestGraphExport : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_home.Use()); }
    void cleanupTestCase() { AppPaths::SetProgramFolder(QString()); }
    void init() { QVERIFY(m_home.ForgetFolder()); }

    // A right click opens the menu of exactly five items; a click gives the
    // area the keyboard and the menu key opens it too; choosing an item in
    // the open menu does what it says.
    void menuOnEveryPaintArea_data() { AddAreaColumn(); }
    void menuOnEveryPaintArea()
    {
        QFETCH(QString, area);
        MessageRecorder messages;
        Graph graph(area, QStringLiteral("試験区1"));
        QVERIFY(QTest::qWaitForWindowActive(graph.window.get()));
        QVERIFY(graph.box);
        QVERIFY(graph.menu);
        QCOMPARE(graph.box->findChildren<TGraphExportMenu*>().size(), 1);
        QStringList texts;
        for (const QAction* action : graph.menu->actions())
            texts << action->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("グラフをコピー"), QStringLiteral("グラフを保存..."),
                                     QStringLiteral("数値をコピー"), QStringLiteral("CSVで保存..."),
                                     QStringLiteral("印刷...")}));

        QVERIFY(!graph.menu->isVisible());
        // Through the window, as the platform delivers clicks, so that Qt
        // turns the right button into a context menu request.
        QWindow* handle = graph.window->windowHandle();
        const QPoint at = graph.box->mapTo(graph.window.get(), QPoint(30, 40));
        QTest::mouseClick(handle, Qt::RightButton, {}, at);
        QTRY_VERIFY(graph.menu->isVisible());
        graph.menu->hide();

        QCOMPARE(graph.box->focusPolicy(), Qt::StrongFocus);
        QTest::mouseClick(handle, Qt::LeftButton, {}, at);
        QTRY_VERIFY(graph.box->hasFocus());
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(), graph.box->mapToGlobal(QPoint()));
        QApplication::sendEvent(QApplication::focusWidget(), &key);
        QTRY_VERIFY(graph.menu->isVisible());

        QGuiApplication::clipboard()->clear();
        QTest::mouseClick(graph.menu, Qt::LeftButton, {}, graph.menu->actionGeometry(graph.menu->ActionCopyValues).center());
        QTRY_VERIFY(!graph.menu->isVisible());
        QCOMPARE(QGuiApplication::clipboard()->text(), TabSeparatedText(graph.Table()));
        QVERIFY(messages.shown.isEmpty());
    }

    // The values of every record whichever tab is selected: the leaf table
    // with the worked example's lesion counts, the rates by date.
    void copyValues_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("text");
        // Each column says which of the two lesion counts the graph drew.
        const QString leaf = QStringLiteral("世代\t合計 (抵抗性を考慮しない病斑数)\t系統1 (抵抗性を考慮しない病斑数)"
                                            "\t系統2 (抵抗性を考慮しない病斑数)\r\n"
                                            "1\t1\t0.5\t0.5\r\n"
                                            "2\t6.5\t3.25\t3.25\r\n"
                                            "3\t42.25\t21.125\t21.125\r\n"
                                            "4\t274.625\t137.3125\t137.3125\r\n");
        QTest::newRow("leaf window") << QStringLiteral("PaintBox1") << leaf;
        QTest::newRow("panicle window, leaf graph") << QStringLiteral("PaintBoxEasy") << leaf;
        QTest::newRow("panicle window, rate graph")
            << QStringLiteral("PaintBoxP")
            << QStringLiteral("年月日\t合計\t系統1\t系統2\r\n"
                              "2008/08/05\t0\t0\t0\r\n"
                              "2008/08/15\t5\t10\t0.333333333333333333\r\n"
                              "2008/08/25\t20\t40\t2\r\n"
                              "2008/09/04\t45.5\t91\t\r\n"
                              "2008/09/14\t60\t100\t\r\n"
                              "2008/09/24\t70\t100\t\r\n");
    }
    void copyValues()
    {
        QFETCH(QString, area);
        QFETCH(QString, text);
        Graph graph(area, QString());
        graph.window->TabControlKeito->setCurrentIndex(2);
        graph.menu->ActionCopyValues->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), text);
    }

    // The PNG holds the picture as drawn now: the area's size in the
    // screen's device pixels, the pixels on the screen, the red threshold
    // row where the geometry puts it, the title, the record and the program
    // in its text, and the same image as the copy on the clipboard.
    void savedGraphIsTheDrawnPicture_data() { AddAreaColumn(); }
    void savedGraphIsTheDrawnPicture()
    {
        QFETCH(QString, area);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("graph.png"));
        MessageRecorder messages;
        SaveRecorder saves;
        saves.answers << path;
        Graph graph(area, QStringLiteral("試験区1"));
        QVERIFY(QTest::qWaitForWindowExposed(graph.window.get()));
        graph.window->TabControlKeito->setCurrentIndex(1);

        graph.menu->ActionSaveGraph->trigger();
        QCOMPARE(saves.requests.size(), 1);
        // Both leaf graphs name their files after the leaf blast, the rate graph after the panicle blast.
        const QString kind = area == QLatin1String("PaintBoxP") ? QStringLiteral("穂いもち") : QStringLiteral("葉いもち");
        QCOMPARE(saves.requests[0].suggestedPath,
                 QDir(m_home.Documents()).filePath(QStringLiteral("試験区1_%1_系統1.png").arg(kind)));
        QCOMPARE(saves.requests[0].parent, static_cast<QWidget*>(graph.window.get()));
        QVERIFY(saves.requests[0].filter.contains(QStringLiteral("*.png")));
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));

        const qreal ratio = ScreenRatio();
        QCOMPARE(graph.box->devicePixelRatioF(), ratio);
        QImageReader reader(path, "PNG");
        const QMap<QString, QString> texts{{QStringLiteral("Title"), QStringLiteral("試験区1")},
                                           {QStringLiteral("Description"), QStringLiteral("系統1")},
                                           {QStringLiteral("Software"), QStringLiteral("SABRIMO " SABRIMO_PROJECT_VERSION)}};
        for (auto text = texts.cbegin(); text != texts.cend(); ++text)
            QCOMPARE(reader.text(text.key()), text.value());
        QImage saved = reader.read();
        QVERIFY2(!saved.isNull(), qPrintable(reader.errorString()));
        QCOMPARE(PictureTexts(saved), texts);
        saved = Pixels(saved);
        QCOMPARE(saved.size(), graph.box->size() * ratio);
        QCOMPARE(saved, Pixels(graph.box->grab().toImage()));
        const int row = graph.ThresholdRow();
        QVERIFY(row > 0);
        QList<int> redRows;
        for (int y = 0; y < ratio; ++y)
            redRows << qRound(row * ratio) + y;
        QCOMPARE(RedRows(saved), redRows);

        QGuiApplication::clipboard()->clear();
        graph.menu->ActionCopyGraph->trigger();
        const QImage copied = QGuiApplication::clipboard()->image();
        QCOMPARE(PictureTexts(copied), texts);
        QCOMPARE(Pixels(copied), saved);

        // Another size, another picture: it is drawn anew, not kept.
        graph.window->resize(graph.window->width() - 40, graph.window->height() - 60);
        QTRY_VERIFY(graph.box->size() * ratio != saved.size());
        graph.menu->ActionCopyGraph->trigger();
        QCOMPARE(QGuiApplication::clipboard()->image().size(), graph.box->size() * ratio);
    }

    // The CSV file: byte-order mark, RFC 4180 records, CR LF.
    void savedCsv()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("rates.csv"));
        MessageRecorder messages;
        SaveRecorder saves;
        saves.answers << path;
        Graph graph(QStringLiteral("PaintBoxP"), QStringLiteral("区,\"A\""));
        graph.list[2] = std::make_unique<TBlastCount>(QStringLiteral("系統\"2\",B"), 0, 0);
        graph.window->SetResultList(&graph.list);
        graph.menu->ActionSaveCsv->trigger();
        QCOMPARE(saves.requests.size(), 1);
        QCOMPARE(QFileInfo(saves.requests[0].suggestedPath).fileName(), QStringLiteral("区,_A__穂いもち.csv"));
        QVERIFY(saves.requests[0].filter.contains(QStringLiteral("*.csv")));
        QVERIFY(messages.shown.isEmpty());
        QCOMPARE(ReadAll(path), QByteArray("\xEF\xBB\xBF")
                                    + QStringLiteral("年月日,合計,系統1,\"系統\"\"2\"\",B\"\r\n"
                                                     "2008/08/05,0,0,\r\n"
                                                     "2008/08/15,5,10,\r\n"
                                                     "2008/08/25,20,40,\r\n"
                                                     "2008/09/04,45.5,91,\r\n"
                                                     "2008/09/14,60,100,\r\n"
                                                     "2008/09/24,70,100,\r\n")
                                          .toUtf8());
    }

    // A record's name that a spreadsheet would run as a formula reaches the
    // saved CSV and the copied values as a text cell; the values beside it
    // stay numbers.
    void namesAreNoFormulas_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("csvHeading");
        QTest::addColumn<QString>("copiedHeading");
        const QString rates = QStringLiteral("PaintBoxP");
        QTest::newRow("formula") << rates << "=1+1" << "\"'=1+1\"" << "\"'=1+1\"";
        QTest::newRow("plus") << rates << "+A" << "\"'+A\"" << "\"'+A\"";
        QTest::newRow("minus") << rates << "-B" << "\"'-B\"" << "\"'-B\"";
        QTest::newRow("at") << rates << "@SUM(A1)" << "\"'@SUM(A1)\"" << "\"'@SUM(A1)\"";
        QTest::newRow("negative number as a name") << rates << "-1" << "\"'-1\"" << "\"'-1\"";
        QTest::newRow("tab first") << rates << "\tX" << "\"'\tX\"" << "\"'\tX\"";
        QTest::newRow("formula with comma and quote") << rates << "=A1,\"B\"" << "\"'=A1,\"\"B\"\"\"" << "\"'=A1,\"\"B\"\"\"";
        QTest::newRow("plain") << rates << "系統A" << "系統A" << "系統A";
        QTest::newRow("comma and quote") << rates << "系統,\"A\"" << "\"系統,\"\"A\"\"\"" << "\"系統,\"\"A\"\"\"";
        QTest::newRow("empty") << rates << "" << "" << "";
        QTest::newRow("leaf heading") << QStringLiteral("PaintBox1") << "=1+1"
                                      << "\"'=1+1 (抵抗性を考慮しない病斑数)\"" << "\"'=1+1 (抵抗性を考慮しない病斑数)\"";
    }
    void namesAreNoFormulas()
    {
        QFETCH(QString, area);
        QFETCH(QString, name);
        QFETCH(QString, csvHeading);
        QFETCH(QString, copiedHeading);
        QTemporaryDir dir;
        const QString path = dir.filePath(QStringLiteral("values.csv"));
        MessageRecorder messages;
        SaveRecorder saves;
        saves.answers << path;
        Graph graph(area, QStringLiteral("試験区1"));
        const TBlastCount& old = *graph.list[1];
        auto renamed = std::make_unique<TBlastCount>(name, old.GenerationCount, old.Border);
        for (std::int32_t j = 0; j < old.GenerationCount; ++j)
            renamed->SetLesionsNoResistance(j, old.GetLesionsNoResistance(j));
        renamed->SetMaxDays(old.MaxDays());
        renamed->SetDayInterval(old.DayInterval());
        for (std::int32_t t = 0; t < old.DayCount(); ++t)
            renamed->SetDamageRate(t, old.GetDamageRate(t));
        graph.list[1] = std::move(renamed);
        graph.window->SetResultList(&graph.list);
        const QStringList headings = graph.Table().Headings;

        graph.menu->ActionSaveCsv->trigger();
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
        const QStringList saved = QString::fromUtf8(ReadAll(path).mid(3)).split(QStringLiteral("\r\n"));
        QCOMPARE(saved.first(), QStringList({headings[0], headings[1], csvHeading, headings[3]}).join(u','));
        graph.menu->ActionCopyValues->trigger();
        const QStringList copied = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"));
        QCOMPARE(copied.first(), QStringList({headings[0], headings[1], copiedHeading, headings[3]}).join(u'\t'));
        // The renamed record's values are still bare numbers, the same in both.
        const QString value = copied[3].section(u'\t', 2, 2);
        QCOMPARE(value, saved[3].section(u',', 2, 2));
        QCOMPARE(value, area == QLatin1String("PaintBoxP") ? QStringLiteral("40") : QStringLiteral("21.125"));
    }

    // Cancel writes nothing and shows nothing, for either save. Without a
    // title the names still say what the file holds: the window's blast,
    // and for a picture the record.
    void cancelWritesNothing_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::newRow("leaf graph") << "PaintBox1" << "ActionSaveGraph" << "葉いもち_合計.png";
        QTest::newRow("leaf values") << "PaintBox1" << "ActionSaveCsv" << "葉いもち.csv";
        QTest::newRow("panicle window, leaf graph") << "PaintBoxEasy" << "ActionSaveGraph" << "葉いもち_合計.png";
        QTest::newRow("panicle window, rate values") << "PaintBoxP" << "ActionSaveCsv" << "穂いもち.csv";
    }
    void cancelWritesNothing()
    {
        QFETCH(QString, area);
        QFETCH(QString, action);
        QFETCH(QString, name);
        const QString documents = m_home.Documents();
        QVERIFY(QDir().mkpath(documents));
        MessageRecorder messages;
        SaveRecorder saves;
        Graph graph(area, QString());
        graph.menu->findChild<QAction*>(action)->trigger();
        QCOMPARE(saves.requests.size(), 1);
        QCOMPARE(QFileInfo(saves.requests[0].suggestedPath).absolutePath(), documents);
        QCOMPARE(QFileInfo(saves.requests[0].suggestedPath).fileName(), name);
        QCOMPARE(QDir(documents).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
        QVERIFY(messages.shown.isEmpty());
    }

    // A save that cannot be done shows the file's error in the error box and
    // leaves the file that was there whole.
    void failedSave_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("target"); // relative to the test folder
        QTest::addColumn<bool>("sizeLimit");
        for (const QString& action : {QStringLiteral("ActionSaveGraph"), QStringLiteral("ActionSaveCsv")}) {
            QTest::addRow("%s below a regular file", qPrintable(action)) << action << "old.dat/new.dat" << false;
            QTest::addRow("%s onto a folder", qPrintable(action)) << action << "folder" << false;
            QTest::addRow("%s over the file, cut short", qPrintable(action)) << action << "old.dat" << true;
        }
    }
    void failedSave()
    {
        QFETCH(QString, action);
        QFETCH(QString, target);
        QFETCH(bool, sizeLimit);
        QTemporaryDir dir;
        const QByteArray old("the file that was there\r\n");
        {
            QFile file(dir.filePath(QStringLiteral("old.dat")));
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(old), old.size());
        }
        QVERIFY(QDir(dir.path()).mkdir(QStringLiteral("folder")));
        const QString path = dir.filePath(target);
        MessageRecorder messages;
        SaveRecorder saves;
        saves.answers << path;
        Graph graph(QStringLiteral("PaintBox1"), QStringLiteral("試験区1"));
        QVERIFY(QTest::qWaitForWindowExposed(graph.window.get()));
        {
            // Smaller than either file, larger than nothing.
            FileSizeLimit limit(sizeLimit ? 16 : RLIM_INFINITY);
            QVERIFY(limit.Set());
            graph.menu->findChild<QAction*>(action)->trigger();
        }
        QCOMPARE(saves.requests.size(), 1);
        QCOMPARE(messages.shown.size(), 1);
        QCOMPARE(messages.shown[0].kind, MessageBoxes::Kind::Error);
        QCOMPARE(messages.shown[0].parent, static_cast<QWidget*>(graph.window.get()));
        const QString text = messages.shown[0].text;
        QVERIFY2(text.startsWith(QStringLiteral("ファイル %1 に書き込めません。").arg(QDir::toNativeSeparators(path))),
                 qPrintable(text));
        QCOMPARE(ReadAll(dir.filePath(QStringLiteral("old.dat"))), old);
        QVERIFY(QFileInfo(dir.filePath(QStringLiteral("folder"))).isDir());
        QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 (QStringList{QStringLiteral("folder"), QStringLiteral("old.dat")}));
        QCOMPARE(QDir(dir.filePath(QStringLiteral("folder"))).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                 QStringList());
    }

private:
    PrivateHome m_home;
};

QTEST_MAIN(TestGraphExport)
#include "tst_graphexport.moc"
