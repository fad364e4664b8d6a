#include "GraphExportFixture.h"
#include "MessageRecorder.h"
#include "graphs/CompareGeometry.h"
#include "graphs/GraphExportMenu.h"
#include "graphs/PaintBox.h"
#include "scenario/CompareFixture.h"
#include "scenario/ScenarioComparison.h"
#include "scenario/VelCompare.h"

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include <memory>

// The graph menu from the keyboard alone: the menu key and Shift+F10 open
// the menu of the shown graph with no click first, over that graph, and
// the menu answers the arrows, Enter and Esc.
namespace {

// One of the three graph windows on its example, shown and active.
struct ShownWindow {
    explicit ShownWindow(const QString& kind)
    {
        if (kind == QLatin1String("compare")) {
            const QStringList paths{files.Write(QStringLiteral("a.sabrimo"), CompareFixture::A()),
                                    files.Write(QStringLiteral("b.sabrimo"), CompareFixture::B())};
            TScenarioComparison comparison = ScenarioComparison::Calculate(paths);
            if (comparison.Failures.empty())
                window = std::make_unique<TFormVelCompare>(std::move(comparison.Scenarios));
            return;
        }
        graph = std::make_unique<Graph>(kind, QStringLiteral("試験区1"));
        window.reset(graph->window.release());
    }

    ~ShownWindow()
    {
        // The graph window refers to the list the fixture holds.
        window.reset();
    }

    TPaintBox* Box(const QString& name) const { return window->findChild<TPaintBox*>(name); }

    CompareFixture files;
    std::unique_ptr<Graph> graph;
    std::unique_ptr<QWidget> window;
};

}

class TestGraphMenuKeys : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void keyOpensTheShownGraphsMenu_data()
    {
        QTest::addColumn<QString>("window");
        QTest::addColumn<QString>("focused"); // the paint area the user tabbed to, none for the window as it opens
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<QString>("opened");
        const int menu = Qt::Key_Menu;
        const int f10 = Qt::Key_F10;
        const int none = Qt::NoModifier;
        const int shift = Qt::ShiftModifier;
        QTest::newRow("leaf window, menu key") << "PaintBox1" << "" << menu << none << "PaintBox1";
        QTest::newRow("leaf window, Shift+F10") << "PaintBox1" << "" << f10 << shift << "PaintBox1";
        QTest::newRow("panicle window, menu key") << "PaintBoxEasy" << "" << menu << none << "PaintBoxEasy";
        QTest::newRow("panicle window, Shift+F10 on the rate graph")
            << "PaintBoxEasy" << "PaintBoxP" << f10 << shift << "PaintBoxP";
        QTest::newRow("panicle window, menu key on the rate graph")
            << "PaintBoxEasy" << "PaintBoxP" << menu << none << "PaintBoxP";
        QTest::newRow("comparison, menu key") << "compare" << "" << menu << none << "PaintBoxLeaf";
        QTest::newRow("comparison, Shift+F10 on the rate graph")
            << "compare" << "PaintBoxPanicle" << f10 << shift << "PaintBoxPanicle";
    }
    void keyOpensTheShownGraphsMenu()
    {
        QFETCH(QString, window);
        QFETCH(QString, focused);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(QString, opened);
        MessageRecorder messages;
        const ShownWindow shown(window);
        QVERIFY(shown.window);
        shown.window->show();
        QVERIFY(QTest::qWaitForWindowActive(shown.window.get()));
        // The user tabs to the graph, as the keyboard alone can.
        for (int i = 0; !focused.isEmpty() && i < 8 && QApplication::focusWidget() != shown.Box(focused); ++i)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        if (!focused.isEmpty())
            QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(shown.Box(focused)));

        TPaintBox* box = shown.Box(opened);
        QVERIFY(box);
        auto* menu = box->findChild<TGraphExportMenu*>();
        QVERIFY(menu);
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(menu->isVisible());
        for (TGraphExportMenu* other : shown.window->findChildren<TGraphExportMenu*>())
            QCOMPARE(other->isVisible(), other == menu);
        // Over the graph, its first item chosen.
        QVERIFY2(QRect(box->mapToGlobal(QPoint(0, 0)), box->size()).contains(menu->geometry().topLeft()),
                 qPrintable(QStringLiteral("menu at %1,%2").arg(menu->x()).arg(menu->y())));
        QCOMPARE(menu->activeAction(), menu->ActionCopyGraph);

        // Esc closes the menu alone; the window stays open.
        QTest::keyClick(menu, Qt::Key_Escape);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(shown.window->isVisible());

        // Again, down to the values, and Enter takes them.
        QTest::keyClick(QApplication::focusWidget(), static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
        QTRY_VERIFY(menu->isVisible());
        QGuiApplication::clipboard()->clear();
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QCOMPARE(menu->activeAction(), menu->ActionCopyValues);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        QVERIFY(shown.window->isVisible());
        QVERIFY(!QGuiApplication::clipboard()->text().isEmpty());
        if (shown.graph) {
            const TResultList& list = shown.graph->list;
            const TResultTable table = opened == QLatin1String("PaintBoxP") ? PanicleResultTable(list, StartDate)
                                                                             : LeafResultTable(list);
            QCOMPARE(QGuiApplication::clipboard()->text(), TabSeparatedText(table));
        }
        QVERIFY2(messages.shown.isEmpty(), qPrintable(messages.Texts().join(u'\n')));
    }

    // However many labels the graph leaves out, the values taken from the
    // menu hold every generation with its value in full.
    void copiedValuesKeepEveryValue()
    {
        TResultList list;
        auto record = std::make_unique<TBlastCount>(QStringLiteral("合計"), 200, 0);
        long double value = 1;
        for (int k = 0; k < 200; ++k, value *= 2)
            record->SetLesionsNoResistance(k, value);
        list.push_back(std::move(record));
        TFormVelGraph window;
        window.SetResultList(&list);
        window.Prepare();
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto* menu = window.PaintBox1->findChild<TGraphExportMenu*>();
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Menu);
        QTRY_VERIFY(menu->isVisible());
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Down);
        QTest::keyClick(menu, Qt::Key_Return);
        QTRY_VERIFY(!menu->isVisible());
        const QStringList lines = QGuiApplication::clipboard()->text().split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 201);
        QVERIFY2(lines.front().startsWith(QStringLiteral("世代\t合計")), qPrintable(lines.front()));
        QCOMPARE(lines[1], QStringLiteral("1\t1"));
        QCOMPARE(lines[2], QStringLiteral("2\t2"));
        // 2^199, exact in the record, with all 18 significant digits.
        QCOMPARE(lines.back(), QStringLiteral("200\t8.03469022129495138e+59"));
    }
};

QTEST_MAIN(TestGraphMenuKeys)
#include "tst_graphmenukeys.moc"
