/*
 * Tests the panicle-blast graph painting and its window. PaintPanicleGraph draws into images over
 * a magenta ground, which are probed pixel by pixel for the blue frame, the grey plot, the red
 * threshold row and the black data line. The TFormDorGraph window is checked for its title and
 * size, and for the split between its leaf paint area and its rate paint area. Each area must also
 * match an off-screen paint of the same record in the proportional font. Record and TwoRecords
 * build the records these cases share; cases that compare exact glyph pixels run only on Linux.
 */
#include "LinuxOnlyCase.h"
#include "graphs/DorGraph.h"
#include "GraphPixels.h"
#include "graphs/GraphPainter.h"
#include "graphs/PanicleGraph.h"
#include "graphs/VelGraph.h"

#include "platform/ui/Fonts.h"

#include <QImage>
#include <QPainter>
#include <QSplitter>
#include <QTest>

#include <memory>

namespace {

// Pixels are compared with exact equality against these values, so every image probed must be in
// Format_RGB32.
const QRgb White = qRgb(255, 255, 255);
const QRgb PlotGrey = qRgb(192, 192, 192);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb Black = qRgb(0, 0, 0);

// Every record has the same four lesion values and a span of 50 days at 10-day steps, so a
// six-rate list covers days 0, 10, 20, 30, 40 and 50.
std::unique_ptr<TBlastCount> Record(const QString& name, const QList<long double>& rates)
{
    auto record = std::make_unique<TBlastCount>(name, 4, 68.65625L);
    const long double lesions[] = {0.5L, 3.25L, 21.125L, 137.3125L};
    for (int j = 0; j < 4; ++j)
        record->SetLesionsNoResistance(j, lesions[j]);
    record->SetMaxDays(50);
    record->SetDayInterval(10);
    for (int i = 0; i < rates.size(); ++i)
        record->SetDamageRate(i, rates[i]);
    return record;
}

// Painted over a magenta ground, so that a pixel left unpainted shows.
QImage Paint(const TBlastCount& record, long double threshold, const QSize& size,
             const QFont& font = Fonts::PGothic(12))
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    QPainter painter(&image);
    painter.setFont(font);
    PaintPanicleGraph(record, threshold, 39665, painter, size);
    return image;
}

// Does what Paint does for the leaf graph, but the caller chooses the font, so a test can tell the
// results of two fonts apart.
QImage PaintLeaf(const TBlastCount& record, const QSize& size, const QFont& font)
{
    QImage image(size, QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setFont(font);
    PaintLeafGraph(record, painter, size);
    return image;
}

// The conversion makes widget grabs comparable, both pixel by pixel and as whole images, with the
// Format_RGB32 images that Paint and PaintLeaf return.
QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

// Searches the 3×3 block around p, so a line shifted by one pixel through rounding still counts. p
// must lie at least one pixel inside the image.
bool BlackNear(const QImage& image, const QPoint& p)
{
    for (int dy = -1; dy <= 1; ++dy) {
        for (int dx = -1; dx <= 1; ++dx) {
            if (image.pixel(p + QPoint(dx, dy)) == Black)
                return true;
        }
    }
    return false;
}

// The first record has six rates and the second only two. The window tests compare against
// list[0], the record shown first.
TResultList TwoRecords()
{
    TResultList list;
    list.push_back(Record(QStringLiteral("合計"), {0, 5, 20, 45, 60, 70}));
    list.push_back(Record(QStringLiteral("系統1"), {1, 2}));
    return list;
}

}

class TestDorGraph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void plotAndThreshold()
    {
        const auto record = Record(QStringLiteral("合計"), {0, 5, 20, 45, 60, 70});
        // 35 lies between grid rows: a threshold on one is covered by its grey.
        const QImage image = Paint(*record, 35, QSize(520, 437));
        QCOMPARE(image.pixel(0, 0), White);
        QCOMPARE(image.pixel(100, 25), Blue);
        QCOMPARE(image.pixel(509, 396), Blue);
        QCOMPARE(image.pixel(510, 396), White);
        QCOMPARE(image.pixel(100, 397), White);
        QCOMPARE(image.pixel(105, 200), PlotGrey);
        // Exactly one row holds red. It runs from the left frame at x 100 to x 509, the last plot
        // column of a 520-wide area (520 − 11). Column 510 is white again.
        QCOMPARE(RedRows(image), QList<int>{266});
        QCOMPARE(image.pixel(100, 266), Red);
        QCOMPARE(image.pixel(509, 266), Red);
        QCOMPARE(image.pixel(510, 266), White);
        // Grey day columns cross the red row.
        QCOMPARE(image.pixel(134, 266), qRgb(128, 128, 128));
    }

    // Daily steps over a year, drawn also at twice the pixels: the day
    // columns are thinned so the ground between them, the red threshold row
    // and the frame's left edge show.
    void dailyStepsKeepThresholdAndGround_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("ratio");
        QTest::newRow("365 days") << 520 << 1;
        QTest::newRow("365 days at twice the pixels") << 520 << 2;
        QTest::newRow("365 days in the window's paint area") << 526 << 2;
    }
    // The 366 rates k·100/365 for k = 0…365 rise evenly from 0 to 100, one per day.
    void dailyStepsKeepThresholdAndGround()
    {
        QFETCH(int, width);
        QFETCH(int, ratio);
        constexpr int height = 437;
        auto record = Record(QStringLiteral("合計"), {});
        record->SetMaxDays(365);
        record->SetDayInterval(1);
        for (int k = 0; k <= 365; ++k)
            record->SetDamageRate(k, k * 100.0L / 365);
        QImage image(QSize(width, height) * ratio, QImage::Format_RGB32);
        image.fill(qRgb(255, 0, 255));
        image.setDevicePixelRatio(ratio);
        {
            QPainter painter(&image);
            painter.setFont(Fonts::PGothic(12));
            PaintPanicleGraph(*record, 35, 39665, painter, QSize(width, height));
        }
        // The plot spans x 100 … width − 11; the scale is 0 … 110.
        const int plotLeft = 100 * ratio;
        // At width 520 and ratio 2 this is 510·2 − 1 = 1019, the last device pixel of logical
        // column 509.
        const int plotRight = (width - 10) * ratio - 1;
        const auto count = [&image](int x0, int x1, int y, QRgb colour) {
            int n = 0;
            for (int x = x0; x <= x1; ++x)
                n += image.pixel(x, y) == colour;
            return n;
        };
        // The row is found in logical pixels, then scaled to its first device row. The loop
        // requires each of the ratio device rows to be more than half red across the plot.
        const int threshold = GraphValueRow(35, PanicleAxisAbove(100), height) * ratio;
        for (int dy = 0; dy < ratio; ++dy)
            QVERIFY2(count(plotLeft, plotRight, threshold + dy, Red) > (plotRight - plotLeft) / 2, qPrintable(QString::number(dy)));
        // Between the first two rate rows (110 and 100) the ground shows.
        QVERIFY(count(plotLeft, plotRight, 40 * ratio, PlotGrey) > (plotRight - plotLeft) / 2);
        // The frame's edges at the first device pixel of their logical one.
        const int frameRight = (width - 11) * ratio;
        // Each device row from logical y 26 to 49 must show blue at both frame edges, checked with
        // no tolerance.
        for (int y = 26 * ratio; y < 50 * ratio; ++y)
            QVERIFY2(image.pixel(plotLeft, y) == Blue && image.pixel(frameRight, y) == Blue, qPrintable(QString::number(y)));
    }

    // A threshold of zero or below draws no red row at all.
    void noThresholdNoRedRow()
    {
        const auto record = Record(QStringLiteral("合計"), {0, 5, 20, 45, 60, 70});
        QVERIFY(RedRows(Paint(*record, 0, QSize(520, 437))).isEmpty());
        QVERIFY(RedRows(Paint(*record, -5, QSize(520, 437))).isEmpty());
    }

    void dataLineEnds()
    {
        SABRIMO_LINUX_ONLY_CASE("its pixels are those of Linux font rendering, which wine does not reproduce");
        const auto record = Record(QStringLiteral("合計"), {0, 5, 20, 45, 60, 70});
        // A threshold of 0 keeps red out of the image, so only the frame, the grid and the line
        // remain.
        const QImage image = Paint(*record, 0, QSize(520, 437));
        // These are the two ends of the line: the lowest rate near (134, 396) and the highest near
        // (475, 135). Each is found within a pixel.
        QVERIFY(BlackNear(image, QPoint(134, 396)));
        QVERIFY(BlackNear(image, QPoint(475, 135)));
        // Nothing black beyond the last point in its row, nor before the first
        // (clear of the value labels centred over the points).
        for (int x = 495; x < 509; ++x)
            QVERIFY(image.pixel(x, 135) != Black);
        for (int x = 101; x < 118; ++x)
            QVERIFY(image.pixel(x, 395) != Black);
    }

    void windowLooks()
    {
        TFormDorGraph window;
        QCOMPARE(window.windowTitle(), QStringLiteral("SABRIMO(穂いもち簡易計算) 計算結果グラフ"));
        QCOMPARE(window.size(), QSize(1004, 480));
    }

    // With the panel's threshold at 0, the left graph still draws its record's own red row. The
    // 3-pixel splitter handle at x 475–477 is olive, and PaintBoxP fills the width from 478 to
    // 1004.
    void bothPaintAreas()
    {
        TResultList list = TwoRecords();
        TFormDorGraph window;
        window.SetThreshold(0);
        window.SetResultList(&list);
        window.Prepare();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.PaintBoxEasy->width(), 475);
        QCOMPARE(window.Splitter1->handleWidth(), 3);
        QCOMPARE(window.PaintBoxP->x(), 478);
        QCOMPARE(window.PaintBoxP->width(), 1004 - 478);
        const QImage whole = Grab(&window);
        for (const int x : {475, 476, 477})
            QCOMPARE(QColor(whole.pixel(x, window.PaintBoxP->y() + 100)), QColor(128, 128, 0));
        const QImage leaf = window.PaintBoxEasy->grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage rates = window.PaintBoxP->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(leaf.pixel(100, 25), Blue);
        QCOMPARE(rates.pixel(100, 25), Blue);
        // The leaf graph keeps the record's own threshold; the right has none.
        QCOMPARE(RedRows(leaf).size(), 1);
        QVERIFY(RedRows(rates).isEmpty());
        // A threshold set after Prepare shows in the right graph on its next paint: one red row.
        window.SetThreshold(35);
        window.PaintBoxP->repaint();
        QCOMPARE(RedRows(window.PaintBoxP->grab().toImage().convertToFormat(QImage::Format_RGB32)).size(), 1);
    }

    // Both graphs are labelled in the window's proportional font, the left
    // one pixel for pixel as the leaf-blast window draws the same record at
    // the same size; the fixed-pitch font would set the labels elsewhere.
    void graphsInTheWindowFont()
    {
        SABRIMO_LINUX_ONLY_CASE("its pixels are those of Linux font rendering, which wine does not reproduce");
        TResultList list = TwoRecords();
        TFormDorGraph window;
        window.SetThreshold(35);
        window.SetStartDate(39665);
        window.SetResultList(&list);
        window.Prepare();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // The sizes are read only once the window is exposed, because the layout gives them their
        // final values then.
        const QSize easySize = window.PaintBoxEasy->size();
        const QSize ratesSize = window.PaintBoxP->size();
        const QImage easy = Grab(window.PaintBoxEasy);
        QCOMPARE(easy, PaintLeaf(*list[0], easySize, Fonts::PGothic(12)));
        QVERIFY(easy != PaintLeaf(*list[0], easySize, Fonts::Gothic(12)));
        const QImage rates = Grab(window.PaintBoxP);
        // Paint starts from a magenta ground, so this equality also shows that the window covers
        // every pixel of the area.
        QCOMPARE(rates, Paint(*list[0], 35, ratesSize));
        QVERIFY(rates != Paint(*list[0], 35, ratesSize, Fonts::Gothic(12)));

        TFormVelGraph leaf;
        leaf.SetResultList(&list);
        leaf.Prepare();
        // Giving the leaf window the left area's width and the panicle window's height gives
        // PaintBox1 the same size. That size is checked before the pixels are compared.
        leaf.resize(easySize.width(), window.height());
        leaf.show();
        QVERIFY(QTest::qWaitForWindowExposed(&leaf));
        QCOMPARE(leaf.PaintBox1->size(), easySize);
        QCOMPARE(Grab(leaf.PaintBox1), easy);
    }
};

QTEST_MAIN(TestDorGraph)
#include "tst_dorgraph.moc"
