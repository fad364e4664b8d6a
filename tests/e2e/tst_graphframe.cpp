#include "graphs/DorGraph.h"
#include "graphs/VelGraph.h"

#include <QScreen>
#include <QTest>

#include <memory>

// The graph windows under a window manager that frames them: their size
// is the outer one, frame included, and the frame sits in the middle of
// the screen.
class TestGraphFrame : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void outerSizeHoldsTheFrame_data()
    {
        QTest::addColumn<bool>("panicle");
        QTest::addColumn<QSize>("outer");
        QTest::newRow("leaf blast") << false << QSize(696, 480);
        QTest::newRow("panicle blast") << true << QSize(1004, 480);
    }

    void outerSizeHoldsTheFrame()
    {
        QFETCH(bool, panicle);
        QFETCH(QSize, outer);
        std::unique_ptr<TGraphWindow> window;
        if (panicle)
            window = std::make_unique<TFormDorGraph>();
        else
            window = std::make_unique<TFormVelGraph>();
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QTRY_COMPARE(window->frameGeometry().size(), outer);
        // Without a frame the check above would hold by itself.
        QVERIFY(window->width() < outer.width() && window->height() < outer.height());
        QRect centred(QPoint(), outer);
        centred.moveCenter(window->screen()->availableGeometry().center());
        QTRY_COMPARE(window->frameGeometry(), centred);
    }
};

QTEST_MAIN(TestGraphFrame)
#include "tst_graphframe.moc"
