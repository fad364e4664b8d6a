// Every window on a small screen: run on a laptop's free area of
// 1366 x 736 (768 less a 32-pixel panel), once as it is and once at a
// scale of 2, where that area is 683 x 368 pixels. Each window lies inside
// the free area and every button of it can be brought into view there.

#include "WindowTestSupport.h"
#include "graphs/DorGraph.h"
#include "graphs/VelGraph.h"
#include "leaf/VelInheritUpdate.h"
#include "leaf/VelMain.h"
#include "panicle/DorAMeDASGet.h"
#include "panicle/DorMain.h"
#include "shell/VelAbout.h"
#include "platform/ui/ScreenCentre.h"
#include "shell/VelStart.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFile>
#include <QScreen>
#include <QSplitter>
#include <QTest>

#include <functional>
#include <memory>

namespace {

using WindowMaker = std::function<std::unique_ptr<QWidget>()>;

QByteArray Example(const char* name)
{
    QFile file(QStringLiteral(SABRIMO_EXAMPLES "/") + QLatin1String(name));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The worked example's records, for the graph windows.
TResultList& ExampleResults()
{
    static TResultList list;
    if (list.empty()) {
        LeafBlastInputs inputs;
        inputs.table.LoadLines(QStringList{QStringLiteral(",,L1,L2"), QString(), QStringLiteral("R1,,1,0")});
        inputs.ratios = QStringList{QString(), QString(), QStringLiteral("50"), QStringLiteral("50")};
        inputs.raceCounts = QStringList{QString(), QString(), QStringLiteral("1")};
        CalculateLeafBlast(inputs, list);
        RemoveUnnamedRecords(list);
    }
    return list;
}

}

Q_DECLARE_METATYPE(WindowMaker)

class TestScreenFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void everyButtonCanBeReached_data();
    void everyButtonCanBeReached();
    void amedasTableGivesUpHeight();
    void panicleGraphsShareTheWidth();
    void oversizedDialogsAreBroughtOnScreen();
};

void TestScreenFit::everyButtonCanBeReached_data()
{
    QTest::addColumn<WindowMaker>("make");
    QTest::newRow("start") << WindowMaker([] { return std::make_unique<TFormVelStart>(); });
    QTest::newRow("main") << WindowMaker([] {
        auto window = std::make_unique<TFormVelMain>();
        window->LoadSettings();
        return window;
    });
    QTest::newRow("table editor") << WindowMaker([] {
        auto window = std::make_unique<TFormVelInheritUpdate>();
        window->LoadTable();
        return window;
    });
    QTest::newRow("about") << WindowMaker([] { return std::make_unique<TFormVelAbout>(); });
    QTest::newRow("panicle") << WindowMaker([] {
        auto window = std::make_unique<TFormDorMain>();
        window->Prepare(&ExampleResults());
        return window;
    });
    QTest::newRow("AMeDAS") << WindowMaker([] { return std::make_unique<TFormDorAMeDASGet>(); });
    QTest::newRow("leaf graph") << WindowMaker([] {
        auto window = std::make_unique<TFormVelGraph>();
        window->SetResultList(&ExampleResults());
        window->Prepare();
        return window;
    });
    QTest::newRow("panicle graph") << WindowMaker([] {
        auto window = std::make_unique<TFormDorGraph>();
        window->SetResultList(&ExampleResults());
        window->Prepare();
        return window;
    });
}

void TestScreenFit::everyButtonCanBeReached()
{
    QFETCH(WindowMaker, make);
    ProgramFolder folder;
    folder.Write(QStringLiteral("Inherit.txt"), Example("Inherit.txt"));
    folder.Write(QStringLiteral("sabrimo.ini"), Example("sabrimo.ini"));
    const std::unique_ptr<QWidget> window = make();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    const QRect available = window->screen()->availableGeometry();
    QVERIFY2(available.contains(window->frameGeometry()),
             qPrintable(QStringLiteral("%1 x %2 at %3, %4").arg(window->frameGeometry().width())
                            .arg(window->frameGeometry().height()).arg(window->x()).arg(window->y())));
    for (QAbstractButton* button : window->findChildren<QAbstractButton*>()) {
        if (!button->isVisibleTo(window.get()) || button->window() != window.get())
            continue;
        // Taking the focus scrolls a control into view, as Tab does.
        button->setFocus();
        QCoreApplication::processEvents();
        const QString name = button->objectName() + u' ' + button->text();
        QVERIFY2(button->visibleRegion().boundingRect() == button->rect(), qPrintable(name));
        QVERIFY2(available.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size())), qPrintable(name));
    }
}

void TestScreenFit::amedasTableGivesUpHeight()
{
    ProgramFolder folder;
    TFormDorAMeDASGet window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const int frame = window.frameGeometry().height() - window.height();
    if (window.screen()->availableGeometry().height() >= 718 + frame)
        QSKIP("the window has its designed height on this screen");
    // The client area is as tall as the screen leaves; of it, the bottom
    // panel keeps its height and the table holds its heading and a few rows.
    QCOMPARE(window.ClientArea()->height(), window.screen()->availableGeometry().height() - frame);
    QCOMPARE(window.PanelBase->height(), 180);
    QVERIFY(window.StringGridAMeDAS->height() >= 100);
}

void TestScreenFit::panicleGraphsShareTheWidth()
{
    TFormDorGraph window;
    window.SetResultList(&ExampleResults());
    window.Prepare();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (window.width() >= 1004)
        QSKIP("the window has its designed width on this screen");
    // Narrower than designed, the two graphs keep the designed proportion
    // of 475 to 526 pixels.
    const double leafShare = double(window.PaintBoxEasy->width()) / (window.PaintBoxEasy->width() + window.PaintBoxP->width());
    QVERIFY2(leafShare > 0.45 && leafShare < 0.5, qPrintable(QString::number(leafShare)));
}

// A dialog Qt opens by itself at a size of its own choosing.
void TestScreenFit::oversizedDialogsAreBroughtOnScreen()
{
    KeepDialogsOnScreen();
    QDialog large;
    large.resize(3000, 2000);
    large.show();
    QVERIFY(QTest::qWaitForWindowExposed(&large));
    QTRY_VERIFY(large.screen()->availableGeometry().contains(large.frameGeometry()));
    // One that fits stays where and as large as it was.
    QDialog small;
    small.setGeometry(10, 10, 200, 100);
    small.show();
    QVERIFY(QTest::qWaitForWindowExposed(&small));
    QTest::qWait(50);
    QCOMPARE(small.size(), QSize(200, 100));
}

QTEST_MAIN(TestScreenFit)
#include "tst_screenfit.moc"
