#include "TextInk.h"
#include "graphs/GraphWindow.h"

#include "leaf/VelBlastCount.h"

#include <QLabel>
#include <QTabBar>
#include <QTest>

#include <memory>

// What both result graph windows take from their base: the title panel,
// the tabs of the result list and the graph area under them, checked once
// on a window with a plain area of its own.
namespace {

class TBareGraphWindow : public TGraphWindow {
public:
    TBareGraphWindow()
        : TGraphWindow(QStringLiteral("FormBareGraph"), QStringLiteral("graph"), QStringLiteral("いもち"), 696, nullptr)
        , Area(new QWidget(this))
    {
        SetGraphArea(Area);
    }

    QWidget* Area;
    int Changes = 0;

protected:
    void TabControlKeitoChange() override { ++Changes; }
};

TResultList ThreeRecords()
{
    TResultList list;
    for (const QString& name : {QStringLiteral("合計"), QStringLiteral("系統1"), QStringLiteral("系統2")})
        list.push_back(std::make_unique<TBlastCount>(name, 4, 68.65625L));
    return list;
}

// The window as ShowGraph opens it, without its modal loop.
bool Open(TBareGraphWindow& window, TResultList& list, const QString& title = {})
{
    window.SetTitle(title);
    window.SetResultList(&list);
    window.Prepare();
    window.show();
    return QTest::qWaitForWindowExposed(&window);
}

}

class TestGraphWindow : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void looks()
    {
        TBareGraphWindow window;
        QCOMPARE(window.size(), QSize(696, 480));
        QCOMPARE(window.findChild<QLabel*>(QStringLiteral("PanelTitle")), window.PanelTitle);
        QCOMPARE(window.findChild<QTabBar*>(QStringLiteral("TabControlKeito")), window.TabControlKeito);
        QCOMPARE(window.TabControlKeito->font().pixelSize(), 16);
        QCOMPARE(window.font().pixelSize(), 12);
    }

    void tabsFollowTheList()
    {
        TResultList list = ThreeRecords();
        TBareGraphWindow window;
        window.SetResultList(&list);
        window.TabControlKeito->setCurrentIndex(2);
        const int changes = window.Changes;
        window.Prepare();
        QCOMPARE(window.TabControlKeito->count(), 3);
        QCOMPARE(window.TabControlKeito->tabText(0), QStringLiteral("合計"));
        QCOMPARE(window.TabControlKeito->tabText(1), QStringLiteral("系統1"));
        QCOMPARE(window.TabControlKeito->tabText(2), QStringLiteral("系統2"));
        QCOMPARE(window.TabControlKeito->currentIndex(), 0);
        // Going back to the first tab draws the graphs anew.
        QCOMPARE(window.Changes, changes + 1);

        // A list given again replaces the tabs rather than adding to them.
        window.SetResultList(&list);
        QCOMPARE(window.TabControlKeito->count(), 3);
        list.pop_back();
        window.SetResultList(&list);
        QCOMPARE(window.TabControlKeito->count(), 2);
    }

    void titlePanel_data()
    {
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("shown");
        QTest::newRow("empty") << QString() << false;
        QTest::newRow("spaces") << QStringLiteral("   ") << false;
        QTest::newRow("spaces and tabs") << QStringLiteral(" \t ") << false;
        QTest::newRow("control characters") << QStringLiteral("\t\r\n") << false;
        QTest::newRow("full-width space") << QStringLiteral("\u3000") << true;
        QTest::newRow("text") << QStringLiteral(" 試験区 A ") << true;
        QTest::newRow("a title") << QStringLiteral("試験区1") << true;
    }
    void titlePanel()
    {
        QFETCH(QString, title);
        QFETCH(bool, shown);
        TResultList list = ThreeRecords();
        TBareGraphWindow window;
        QVERIFY(Open(window, list, title));
        QCOMPARE(window.PanelTitle->text(), title);
        QCOMPARE(window.PanelTitle->isVisible(), shown);
        QCOMPARE(window.TabControlKeito->geometry(), QRect(0, shown ? 23 : 0, window.width(), 20));
        QCOMPARE(window.Area->geometry(), QRect(0, shown ? 43 : 20, window.width(), window.height() - (shown ? 43 : 20)));
    }

    // The 16-pixel captions of the 20-pixel tab strip show whole.
    void tabCaptionsShowWhole()
    {
        TResultList list = ThreeRecords();
        TBareGraphWindow window;
        QVERIFY(Open(window, list));
        const QString cut = TabCaptionsCut(*window.TabControlKeito);
        QVERIFY2(cut.isEmpty(), qPrintable(cut));
    }

    // A title far wider than the window is shown cut with "…": the window
    // keeps its size, and the whole title is kept for the export.
    void longTitleIsElided()
    {
        const QString title = QStringLiteral("試験区").repeated(40000) + QStringLiteral("終");
        TResultList list = ThreeRecords();
        TBareGraphWindow window;
        QVERIFY(Open(window, list, title));
        QCOMPARE(window.size(), QSize(696, 480));
        QCOMPARE(window.Title(), title);
        const QString shown = window.PanelTitle->text();
        QVERIFY2(shown.endsWith(QChar(0x2026)) && shown.size() > 10, qPrintable(shown));
        QVERIFY(title.startsWith(shown.chopped(1)));
        QVERIFY(window.PanelTitle->fontMetrics().horizontalAdvance(shown) <= window.PanelTitle->contentsRect().width());

        // Wider, the window shows more of it.
        window.resize(1000, 480);
        QTRY_VERIFY(window.PanelTitle->text().size() > shown.size());
    }
};

QTEST_MAIN(TestGraphWindow)
#include "tst_graphwindow.moc"
