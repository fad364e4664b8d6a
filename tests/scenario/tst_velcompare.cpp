#include "CompareFixture.h"
#include "MessageRecorder.h"
#include "WindowTestSupport.h"
#include "graphs/GraphExportMenu.h"
#include "graphs/GraphPainter.h"
#include "graphs/PaintBox.h"
#include "platform/SabrimoError.h"
#include "platform/ui/FileDialogs.h"
#include "scenario/VelCompare.h"

#include <QApplication>
#include <QClipboard>
#include <QFileInfo>
#include <QTest>
#include <QTimer>

namespace {

// What the comparison window showed while it was open: looked at once it
// is up, then closed as the user would.
struct ShownWindow {
    bool shown = false;
    QString caption;
    QStringList leafNames;
    QStringList panicleNames;
    QStringList menuItems[2];
    QStringList suggestedCsv[2];
    QString copiedValues;
    QImage leafPicture;
    QList<int> legendColours;
};

QStringList Names(const TCompareGraph& graph)
{
    QStringList names;
    for (const TCompareSeries& series : graph.Series)
        names.append(series.Name);
    return names;
}

// Looks at the modal comparison window once the event loop runs it.
void WatchForWindow(ShownWindow& seen)
{
    QTimer::singleShot(0, [&seen] {
        auto* window = qobject_cast<TFormVelCompare*>(QApplication::activeModalWidget());
        if (!window)
            return;
        seen.shown = true;
        seen.caption = window->windowTitle();
        seen.leafNames = Names(window->LeafComparison());
        seen.panicleNames = Names(window->PanicleComparison());
        QWidget* boxes[] = {window->PaintBoxLeaf, window->PaintBoxPanicle};
        for (int i = 0; i < 2; ++i) {
            auto* menu = boxes[i]->findChild<TGraphExportMenu*>();
            if (!menu)
                continue;
            for (const QAction* action : menu->actions())
                seen.menuItems[i].append(action->text());
            const FileDialogs::SaveHandler previous = FileDialogs::SetSaveHandler([&seen, i](const FileDialogs::SaveRequest& request) {
                seen.suggestedCsv[i].append(QFileInfo(request.suggestedPath).fileName());
                return QString();
            });
            menu->ActionSaveCsv->trigger();
            FileDialogs::SetSaveHandler(previous);
            if (i == 0) {
                menu->ActionCopyValues->trigger();
                seen.copiedValues = QGuiApplication::clipboard()->text();
            }
        }
        seen.leafPicture = static_cast<TPaintBox*>(window->PaintBoxLeaf)->Picture(1);
        window->close();
    });
}

}

class TestVelCompare : public QObject {
    Q_OBJECT

    CompareFixture m_files;

private Q_SLOTS:
    void initTestCase() { QVERIFY(m_files.dir.isValid()); }

    // The good scenarios are shown side by side in their order, each graph
    // with the five menu items and its values one column per scenario; the
    // one that fails is named in one error box and left out.
    void failedScenarioNamedOthersShown()
    {
        const QString a = m_files.Write(QStringLiteral("A.sabrimo"), CompareFixture::A());
        const QString broken = m_files.Write(QStringLiteral("比率不足.sabrimo"), CompareFixture::Broken());
        const QString b = m_files.Write(QStringLiteral("B.sabrimo"), CompareFixture::B());
        MessageRecorder boxes;
        ShownWindow seen;
        WatchForWindow(seen);
        CompareScenarios(nullptr, {a, broken, b});

        QCOMPARE(boxes.shown.size(), 1);
        QCOMPARE(boxes.shown[0].kind, MessageBoxes::Kind::Error);
        QCOMPARE(boxes.shown[0].text.count(QStringLiteral("比率不足.sabrimo: ")), 1);
        QVERIFY(!boxes.shown[0].text.contains(QStringLiteral("B.sabrimo")));

        QVERIFY(seen.shown);
        QCOMPARE(seen.caption, QStringLiteral("SABRIMO シナリオの比較"));
        const QStringList names{QStringLiteral("混植 2 系統"), QStringLiteral("B.sabrimo")};
        QCOMPARE(seen.leafNames, names);
        QCOMPARE(seen.panicleNames, names);
        const QStringList items{QStringLiteral("グラフをコピー"), QStringLiteral("グラフを保存..."), QStringLiteral("数値をコピー"),
                                QStringLiteral("CSVで保存..."), QStringLiteral("印刷...")};
        QCOMPARE(seen.menuItems[0], items);
        QCOMPARE(seen.menuItems[1], items);
        QCOMPARE(seen.suggestedCsv[0], QStringList{QStringLiteral("シナリオ比較_葉いもち.csv")});
        QCOMPARE(seen.suggestedCsv[1], QStringList{QStringLiteral("シナリオ比較_穂いもち.csv")});
        QVERIFY(seen.copiedValues.startsWith(QStringLiteral("世代\t混植 2 系統 (抵抗性を考慮した病斑数)\t混植 2 系統 (抵抗性を考慮しない病斑数)"
                                                            "\tB.sabrimo (抵抗性を考慮した病斑数)\tB.sabrimo (抵抗性を考慮しない病斑数)\r\n1\t")));

        // The legend's strokes are painted in the scenarios' colours, inside
        // the plot's upper right corner (its blue frame left out).
        const QImage picture = seen.leafPicture.convertToFormat(QImage::Format_RGB32);
        QVERIFY(!picture.isNull());
        for (int s = 0; s < 2; ++s) {
            const QRgb colour = CompareSeriesColour(s).rgb();
            int found = 0;
            for (int y = 27; y < 80; ++y) {
                for (int x = picture.width() / 2; x < picture.width() - 12; ++x)
                    found += picture.pixel(x, y) == colour;
            }
            QVERIFY2(found >= 20, qPrintable(QStringLiteral("series %1: %2 pixels").arg(s).arg(found)));
        }
    }

    // Nothing left to show: the error box names every file, no window opens.
    void noWindowWhenEveryScenarioFails()
    {
        const QString broken = m_files.Write(QStringLiteral("比率不足.sabrimo"), CompareFixture::Broken());
        const QString missing = QDir(m_files.dir.path()).filePath(QStringLiteral("ない.sabrimo"));
        MessageRecorder boxes;
        ShownWindow seen;
        WatchForWindow(seen);
        CompareScenarios(nullptr, {broken, missing});
        QCoreApplication::processEvents();
        QVERIFY(!seen.shown);
        QCOMPARE(boxes.shown.size(), 1);
        QVERIFY(boxes.shown[0].text.contains(QStringLiteral("比率不足.sabrimo: ")));
        QVERIFY(boxes.shown[0].text.contains(QStringLiteral("ない.sabrimo: ")));
    }

    // The menu asks for several files in one dialog of scenario files and
    // compares what is chosen; a single file is refused, a cancel does
    // nothing.
    void menuAsksForTheFiles_data()
    {
        QTest::addColumn<int>("chosen");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("refused");
        QTest::newRow("two files") << 2 << true << false;
        QTest::newRow("one file") << 1 << false << true;
        QTest::newRow("cancelled") << 0 << false << false;
    }

    void menuAsksForTheFiles()
    {
        QFETCH(int, chosen);
        QFETCH(bool, shown);
        QFETCH(bool, refused);
        // The menu remembers the folder in the settings of this folder.
        ProgramFolder folder;
        const QStringList files{m_files.Write(QStringLiteral("A.sabrimo"), CompareFixture::A()),
                                m_files.Write(QStringLiteral("B.sabrimo"), CompareFixture::B())};
        QList<FileDialogs::OpenManyRequest> requests;
        const FileDialogs::OpenManyHandler previous =
            FileDialogs::SetOpenManyHandler([&](const FileDialogs::OpenManyRequest& request) {
                requests.append(request);
                return files.mid(0, chosen);
            });
        MessageRecorder boxes;
        ShownWindow seen;
        WatchForWindow(seen);
        bool wasRefused = false;
        try {
            AskAndCompareScenarios(nullptr);
        } catch (const TSabrimoError&) {
            wasRefused = true;
        }
        FileDialogs::SetOpenManyHandler(previous);
        QCoreApplication::processEvents();

        QCOMPARE(requests.size(), 1);
        QCOMPARE(requests[0].caption, QStringLiteral("シナリオを比較"));
        QCOMPARE(requests[0].filter, Scenario::Filter);
        QCOMPARE(seen.shown, shown);
        QCOMPARE(wasRefused, refused);
        QVERIFY(boxes.shown.isEmpty());
    }
};

QTEST_MAIN(TestVelCompare)
#include "tst_velcompare.moc"
