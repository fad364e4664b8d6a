/*
 * Data-driven Qt tests of WindowFit. Placed is expected to centre an outer window size in the
 * available screen rectangle, and to clip it to that rectangle where it does not fit. FitClient is
 * expected to shrink a client's height by no more than a spare amount, then report the view size
 * and whether it scrolls. Each _data slot builds rows that the matching slot fetches by column
 * name.
 */
#include "platform/WindowFit.h"

#include <QTest>

using WindowFit::TClientFit;

class TestWindowFit : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void placed_data();
    void placed();
    void fitClient_data();
    void fitClient();
};

void TestWindowFit::placed_data()
{
    QTest::addColumn<QSize>("outer");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QRect>("placed");
    // Centred in the available area: x = (1600 − 400) / 2 = 600 and y = (1200 − 300) / 2 = 450.
    QTest::newRow("fits: centred") << QSize(400, 300) << QRect(0, 0, 1600, 1200) << QRect(600, 450, 400, 300);
    // The available area's offset is added: x = (1366 − 400) / 2 = 483 and y = 32 + (736 − 300) /
    // 2 = 250.
    QTest::newRow("below a top panel") << QSize(400, 300) << QRect(0, 32, 1366, 736) << QRect(483, 250, 400, 300);
    // Neither dimension fits, and the expected result is the available area itself.
    QTest::newRow("too wide") << QSize(1004, 480) << QRect(0, 0, 683, 368) << QRect(0, 0, 683, 368);
    // Here 742 still fits in 768, so both axes centre: x = 40 + (1326 − 339) / 2 = 533 with the
    // half pixel dropped, and y = (768 − 742) / 2 = 13.
    QTest::newRow("too tall beside a left panel")
        << QSize(339, 742) << QRect(40, 0, 1326, 768) << QRect(533, 13, 339, 742);
    // 742 exceeds 736, so the height is clipped to 736 at y = 0, while x = (1366 − 339) / 2 = 513
    // still centres.
    QTest::newRow("too tall") << QSize(339, 742) << QRect(0, 0, 1366, 736) << QRect(513, 0, 339, 736);
}

void TestWindowFit::placed()
{
    QFETCH(QSize, outer);
    QFETCH(QRect, available);
    QFETCH(QRect, placed);
    QCOMPARE(WindowFit::Placed(outer, available), placed);
}

void TestWindowFit::fitClient_data()
{
    QTest::addColumn<QSize>("client");
    QTest::addColumn<int>("menuHeight");
    QTest::addColumn<QRect>("available");
    QTest::addColumn<int>("spare");
    QTest::addColumn<int>("height");
    QTest::addColumn<QSize>("view");
    QTest::addColumn<bool>("scrolls");
    // Margins of 1 at the sides and bottom and 24 at the top, the same ones fitClient passes.
    const QMargins frame(1, 24, 1, 1);
    // The AMeDAS window: 718 high, of which the table can give 368.
    QTest::newRow("fits as designed") << QSize(335, 718) << 0 << QRect(0, 0, 1600, 1200) << 368 << 718
                                      << QSize(335, 718) << false;
    // With the frame, 718 + 24 + 1 = 743 exceeds 736, so 7 of the 368 spare pixels are given up:
    // 736 − 25 = 711.
    QTest::newRow("table gives up height") << QSize(335, 718) << 0 << QRect(0, 32, 1366, 736) << 368 << 711
                                           << QSize(335, 711) << false;
    // After 368 pixels are given up, 350 remain, which still does not fit; the view is 368 − 25 =
    // 343 high and 335 + 16 = 351 wide.
    QTest::newRow("table gives all it can, then scrolls")
        << QSize(335, 718) << 0 << QRect(0, 0, 683, 368) << 368 << 350 << QSize(351, 343) << true;
    // The main window below its menu bar: nothing to spare.
    QTest::newRow("too wide: a bar across") << QSize(763, 380) << 21 << QRect(0, 0, 683, 600) << 0 << 380
                                            << QSize(681, 396) << true;
    // A bar across adds 16 to the view height in the row above (380 + 16 = 396); here the height
    // is capped at 368 − 25 − 21 = 322, while the width stays 683 − 2 = 681.
    QTest::newRow("too wide and too tall") << QSize(763, 380) << 21 << QRect(0, 0, 683, 368) << 0 << 380
                                           << QSize(681, 322) << true;
    // Only the height overflows (476 + 25 + 21 > 368), so the view is 322 high and 374 + 16 = 390
    // wide.
    QTest::newRow("too tall: a bar down") << QSize(374, 476) << 21 << QRect(0, 0, 683, 368) << 0 << 476
                                          << QSize(390, 322) << true;
}

void TestWindowFit::fitClient()
{
    QFETCH(QSize, client);
    QFETCH(int, menuHeight);
    QFETCH(QRect, available);
    QFETCH(int, spare);
    QFETCH(int, height);
    QFETCH(QSize, view);
    QFETCH(bool, scrolls);
    // As the rows show, the last argument, 16, is added to the view's width when the content
    // scrolls down, and to its height when a bar runs across.
    const TClientFit fit = WindowFit::FitClient(client, menuHeight, QMargins(1, 24, 1, 1), available, spare, 16);
    QCOMPARE(fit.clientHeight, height);
    QCOMPARE(fit.view, view);
    QCOMPARE(fit.scrolls, scrolls);
}

QTEST_GUILESS_MAIN(TestWindowFit)
#include "tst_windowfit.moc"
