#include "LinuxOnlyCase.h"
#include "graphs/GraphPainter.h"
#include "graphs/VelGraph.h"

#include "platform/ui/Fonts.h"

#include <QImage>
#include <QPainter>
#include <QTabBar>
#include <QTest>

#include <cmath>
#include <memory>

namespace {

const QRgb White = qRgb(255, 255, 255);
const QRgb PlotGrey = qRgb(192, 192, 192);
const QRgb Blue = qRgb(0, 0, 255);
const QRgb Red = qRgb(255, 0, 0);
const QRgb GridGrey = qRgb(128, 128, 128);
const QRgb Black = qRgb(0, 0, 0);

std::unique_ptr<TBlastCount> Record(const QString& name, const QList<long double>& values, long double border)
{
    auto record = std::make_unique<TBlastCount>(name, static_cast<std::int32_t>(values.size()), border);
    for (int i = 0; i < values.size(); ++i)
        record->SetLesionsNoResistance(i, values[i]);
    return record;
}

// The total of the two-line example, drawn at the window's paint size.
std::unique_ptr<TBlastCount> WorkedExample()
{
    return Record(QStringLiteral("合計"), {0.5L, 3.25L, 21.125L, 137.3125L}, 68.65625L);
}

// Painted over a magenta ground, so that a pixel left unpainted shows.
QImage Paint(const TBlastCount& record, const QSize& size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(qRgb(255, 0, 255));
    QPainter painter(&image);
    painter.setFont(Fonts::PGothic(12));
    PaintLeafGraph(record, painter, size);
    return image;
}

int CountInColumn(const QImage& image, int x, int fromY, int toY, QRgb colour)
{
    int count = 0;
    for (int y = fromY; y <= toY; ++y)
        count += image.pixel(x, y) == colour;
    return count;
}

int CountEverywhere(const QImage& image, QRgb colour)
{
    int count = 0;
    for (int x = 0; x < image.width(); ++x)
        count += CountInColumn(image, x, 0, image.height() - 1, colour);
    return count;
}

TResultList ThreeRecords()
{
    TResultList list;
    list.push_back(WorkedExample());
    list.push_back(Record(QStringLiteral("系統1"), {0.5L, 3.25L, 21.125L, 137.3125L}, 68.65625L));
    list.push_back(Record(QStringLiteral("系統2"), {0, 0, 0, 0}, 68.65625L));
    return list;
}

QImage Grab(QWidget* widget)
{
    return widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

}

class TestVelGraph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void pixels_data()
    {
        QTest::addColumn<QPoint>("at");
        QTest::addColumn<QRgb>("colour");
        QTest::newRow("left margin") << QPoint(50, 300) << White;
        QTest::newRow("plot fill") << QPoint(150, 100) << PlotGrey;
        QTest::newRow("frame left") << QPoint(100, 50) << Blue;
        QTest::newRow("frame right") << QPoint(685, 50) << Blue;
        QTest::newRow("frame top") << QPoint(300, 25) << Blue;
        QTest::newRow("frame bottom") << QPoint(300, 396) << Blue;
        QTest::newRow("outside right") << QPoint(686, 50) << White;
        QTest::newRow("outside bottom") << QPoint(300, 397) << White;
        QTest::newRow("threshold over the frame") << QPoint(100, 214) << Red;
        QTest::newRow("threshold") << QPoint(120, 214) << Red;
        QTest::newRow("threshold last pixel") << QPoint(685, 214) << Red;
        QTest::newRow("threshold stops") << QPoint(686, 214) << White;
        QTest::newRow("grey column crosses it") << QPoint(173, 214) << GridGrey;
        QTest::newRow("grid row 1") << QPoint(120, 370) << GridGrey;
        QTest::newRow("grid row 13") << QPoint(120, 51) << GridGrey;
        QTest::newRow("first point") << QPoint(173, 394) << Black;
        QTest::newRow("last point") << QPoint(612, 31) << Black;
    }
    void pixels()
    {
        QFETCH(QPoint, at);
        QFETCH(QRgb, colour);
        const QImage image = Paint(*WorkedExample(), QSize(696, 437));
        QCOMPARE(QColor(image.pixel(at)), QColor(colour));
    }

    // 14 intervals: 13 inner grey rows, the red row, nothing else grey
    // between the frame's top and bottom edges left of the first point.
    void gridRowCount()
    {
        const QImage image = Paint(*WorkedExample(), QSize(696, 437));
        QCOMPARE(CountInColumn(image, 120, 26, 395, GridGrey), 13);
        QCOMPARE(CountInColumn(image, 120, 26, 395, Red), 1);
        QCOMPARE(CountInColumn(image, 120, 26, 395, PlotGrey), 370 - 14);
    }

    void withoutGenerations()
    {
        const QImage image = Paint(*Record(QStringLiteral("合計"), {}, 5), QSize(696, 437));
        QCOMPARE(CountEverywhere(image, GridGrey), 0);
        QCOMPARE(CountEverywhere(image, Black), 0);
        QCOMPARE(QColor(image.pixel(300, 211)), QColor(Red));
        QCOMPARE(CountInColumn(image, 300, 0, 436, Red), 1);
        QCOMPARE(QColor(image.pixel(300, 300)), QColor(PlotGrey));
    }

    // 10,000 generations up to 1e4000 on a full-HD area: more lines than
    // pixels both ways, thinned to a grid that leaves the plot's ground
    // between its lines and its frame clear; the threshold sits on the
    // bottom edge of the scale. It is looked at left of the first point
    // value in scientific notation (1.84e+645, at about x = 360): from there
    // on the values, all but the last on the bottom row, write over it.
    void hugeRecordKeepsItsGround()
    {
        SABRIMO_LINUX_ONLY_CASE("its pixels are those of Linux font rendering, which wine does not reproduce");
        auto record = std::make_unique<TBlastCount>(QStringLiteral("合計"), 10000, 68.65625L);
        for (int k = 0; k < 10000; ++k)
            record->SetLesionsNoResistance(k, std::pow(10.0L, k * 4000.0L / 9999));
        const QImage image = Paint(*record, QSize(1920, 1080));
        QCOMPARE(QColor(image.pixel(250, 1040)), QColor(Red));
        // Above the data line along the bottom, in the one of four columns
        // side by side that is no grid column: at most one grey row in four.
        for (const int x : {150, 500, 1000, 1800}) {
            int clear = x;
            for (int dx = 1; dx < 4; ++dx) {
                if (CountInColumn(image, x + dx, 26, 1000, GridGrey) < CountInColumn(image, clear, 26, 1000, GridGrey))
                    clear = x + dx;
            }
            QVERIFY2(CountInColumn(image, clear, 26, 1000, GridGrey) <= (1000 - 26 + 1) / 4 + 1, qPrintable(QString::number(x)));
            QVERIFY2(CountInColumn(image, clear, 26, 1000, PlotGrey) >= (1000 - 26 + 1) / 2, qPrintable(QString::number(x)));
        }
        // The frame's left and top edges, clear of the line, are blue but
        // where a grid line ends on them, and those ends keep apart.
        const auto frameFault = [&image](QPoint from, QPoint step, int length) {
            for (int i = 0; i < length; ++i) {
                const QPoint p = from + i * step;
                const QRgb c = image.pixel(p);
                if (c != Blue && !(c == GridGrey && image.pixel(p - step) == Blue && image.pixel(p + step) == Blue))
                    return QStringLiteral("(%1, %2)").arg(p.x()).arg(p.y());
            }
            return QString();
        };
        QCOMPARE(frameFault(QPoint(100, 26), QPoint(0, 1), 1000 - 26), QString());
        QCOMPARE(frameFault(QPoint(101, 25), QPoint(1, 0), 1800 - 101), QString());
    }

    void windowLooks()
    {
        TFormVelGraph window;
        QCOMPARE(window.windowTitle(), QStringLiteral("SABRIMO(葉いもち簡易計算) 計算結果グラフ"));
        QCOMPARE(window.size(), QSize(696, 480));
        QCOMPARE(window.findChild<QWidget*>(QStringLiteral("PaintBox1")), window.PaintBox1);
    }

    // The paint area shows the selected tab's record, each with its own scale.
    void paintAreaShowsTheSelectedTab()
    {
        TResultList list = ThreeRecords();
        TFormVelGraph window;
        window.SetResultList(&list);
        window.Prepare();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QSize size = window.PaintBox1->size();
        QCOMPARE(Grab(window.PaintBox1), Paint(*list[0], size));
        window.TabControlKeito->setCurrentIndex(2);
        QCOMPARE(Grab(window.PaintBox1), Paint(*list[2], size));
        QVERIFY(Paint(*list[2], size) != Paint(*list[0], size));
    }
};

QTEST_MAIN(TestVelGraph)
#include "tst_velgraph.moc"
