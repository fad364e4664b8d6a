#include "graphs/LeafGraph.h"

#include "ExtendedCompare.h"
#include "GridLayout.h"
#include "LabelLayout.h"
#include "platform/NumberText.h"

#include <QTest>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

// Graph geometry checked with a font of 6 pixels per character and 12
// pixels per line, against positions worked out by hand.
namespace {

const TGraphTextMetrics Metrics{[](const QString& text) { return 6 * static_cast<int>(text.size()); }, 12};

std::unique_ptr<TBlastCount> Record(const QList<long double>& values, long double border = 0)
{
    auto record = std::make_unique<TBlastCount>(QStringLiteral("合計"), static_cast<std::int32_t>(values.size()), border);
    for (int i = 0; i < values.size(); ++i)
        record->SetLesionsNoResistance(i, values[i]);
    return record;
}

// The total of the two-line example: 50/50, one race at 1, four generations.
std::unique_ptr<TBlastCount> WorkedExample()
{
    return Record({0.5L, 3.25L, 21.125L, 137.3125L}, 68.65625L);
}

long double Extended(const QString& text)
{
    return std::strtold(text.toLatin1().constData(), nullptr);
}

// The value-axis labels: right-aligned 5 pixels left of the plot.
std::vector<TGraphLabel> ValueLabels(const TGraphGeometry& g)
{
    std::vector<TGraphLabel> labels;
    std::copy_if(g.Labels.begin(), g.Labels.end(), std::back_inserter(labels),
                 [](const TGraphLabel& l) { return l.TopLeft.x() + Metrics.Width(l.Text) == 95; });
    return labels;
}

// Labels on one line of text overlap when one starts before the other ends.
void VerifyNoOverlapAlongX(std::vector<TGraphLabel> labels)
{
    std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.TopLeft.x() < b.TopLeft.x(); });
    for (std::size_t i = 1; i < labels.size(); ++i)
        QVERIFY2(labels[i].TopLeft.x() >= labels[i - 1].TopLeft.x() + Metrics.Width(labels[i - 1].Text),
                 qPrintable(labels[i - 1].Text + QStringLiteral(" / ") + labels[i].Text));
}

}

class TestLeafGraph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void scaleAxis_data()
    {
        QTest::addColumn<QList<double>>("values");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("max");
        QTest::addColumn<double>("intervals");
        QTest::newRow("all zero") << QList<double>{0, 0, 0} << 10 << 10.0 << 1.0;
        QTest::newRow("no generations") << QList<double>{} << 10 << 10.0 << 1.0;
        QTest::newRow("negatives stay at 0") << QList<double>{-5, -300} << 10 << 10.0 << 1.0;
        QTest::newRow("57.3") << QList<double>{3, 57.3, 12} << 10 << 60.0 << 6.0;
        QTest::newRow("60 gets one more step") << QList<double>{60} << 10 << 70.0 << 7.0;
        QTest::newRow("199.99") << QList<double>{199.99} << 10 << 200.0 << 20.0;
        QTest::newRow("200") << QList<double>{200} << 20 << 220.0 << 11.0;
        QTest::newRow("274.625") << QList<double>{1, 274.625} << 20 << 280.0 << 14.0;
        QTest::newRow("1234.5") << QList<double>{1234.5} << 50 << 1250.0 << 25.0;
        QTest::newRow("5000") << QList<double>{5000, 4999} << 100 << 5100.0 << 51.0;
        QTest::newRow("100000") << QList<double>{100000} << 100 << 100100.0 << 1001.0;
    }
    void scaleAxis()
    {
        QFETCH(QList<double>, values);
        QFETCH(int, step);
        QFETCH(double, max);
        QFETCH(double, intervals);
        QList<long double> extended(values.begin(), values.end());
        const TGraphAxis axis = ScaleLeafAxis(*Record(extended));
        QCOMPARE(axis.Step, step);
        COMPARE_EXTENDED(axis.Max, max);
        COMPARE_EXTENDED(axis.Intervals, intervals);
    }

    void workedExampleGrid()
    {
        const TGraphGeometry g = LeafGraphGeometry(*WorkedExample(), 696, 437, Metrics);
        QCOMPARE(g.Plot, QRect(100, 25, 586, 372));
        QVERIFY(g.HasThreshold);
        QCOMPARE(g.Threshold, QLine(100, 214, 685, 214));
        QCOMPARE(g.GridRows, (std::vector<int>{370, 343, 317, 290, 264, 237, 211, 184, 157, 131, 104, 78, 51}));
        QCOMPARE(g.GridColumns, (std::vector<int>{173, 319, 466, 612}));
        QCOMPARE(g.DataLine, (std::vector<QPoint>{{173, 394}, {319, 387}, {466, 339}, {612, 31}}));
        // 2 titles, the caption, 15 value labels, 4 generation numbers, 4 point values.
        QCOMPARE(g.Labels.size(), std::size_t(26));
    }

    void workedExampleLabels_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("generation title") << QStringLiteral("世代") << QPoint(674, 402);
        QTest::newRow("count title") << QStringLiteral("病斑数(個)") << QPoint(64, 1);
        QTest::newRow("caption of the count drawn") << QStringLiteral("抵抗性を考慮しない病斑数") << QPoint(104, 1);
        QTest::newRow("axis 0") << QStringLiteral("0.00") << QPoint(71, 392);
        QTest::newRow("axis 1") << QStringLiteral("10.00") << QPoint(65, 365);
        QTest::newRow("axis 7") << QStringLiteral("70.00") << QPoint(65, 206);
        QTest::newRow("axis 14 at the top") << QStringLiteral("140.00") << QPoint(59, 20);
        QTest::newRow("generation 1") << QStringLiteral("1") << QPoint(170, 402);
        QTest::newRow("generation 4") << QStringLiteral("4") << QPoint(609, 402);
        QTest::newRow("point 1") << QStringLiteral("0.50") << QPoint(161, 385);
        QTest::newRow("point 2") << QStringLiteral("3.25") << QPoint(307, 378);
        QTest::newRow("point 3 rounds half up") << QStringLiteral("21.13") << QPoint(451, 330);
        QTest::newRow("point 4") << QStringLiteral("137.31") << QPoint(594, 22);
    }
    void workedExampleLabels()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, topLeft);
        const TGraphGeometry g = LeafGraphGeometry(*WorkedExample(), 696, 437, Metrics);
        const TGraphLabel expected{text, topLeft};
        QVERIFY(std::find(g.Labels.begin(), g.Labels.end(), expected) != g.Labels.end());
    }

    void allZeroRecord()
    {
        const TGraphGeometry g = LeafGraphGeometry(*Record({0, 0, 0, 0}), 696, 437, Metrics);
        QVERIFY(g.GridRows.empty());
        QVERIFY(!g.HasThreshold);
        const std::vector<TGraphLabel> axis = ValueLabels(g);
        QCOMPARE(axis, (std::vector<TGraphLabel>{{QStringLiteral("0.00"), {71, 392}}, {QStringLiteral("10.00"), {65, 20}}}));
        for (const QPoint& p : g.DataLine)
            QCOMPARE(p.y(), 396);
    }

    void withoutGenerations_data()
    {
        QTest::addColumn<double>("border");
        QTest::addColumn<bool>("hasThreshold");
        QTest::addColumn<int>("row");
        QTest::newRow("inside the 0-10 scale") << 5.0 << true << 211;
        QTest::newRow("above the plot") << 68.65625 << true << -2157;
        QTest::newRow("zero") << 0.0 << false << 0;
        QTest::newRow("negative") << -1.0 << false << 0;
    }
    void withoutGenerations()
    {
        QFETCH(double, border);
        QFETCH(bool, hasThreshold);
        QFETCH(int, row);
        const TGraphGeometry g = LeafGraphGeometry(*Record({}, border), 696, 437, Metrics);
        QCOMPARE(g.Plot, QRect(100, 25, 586, 372));
        QCOMPARE(g.HasThreshold, hasThreshold);
        if (hasThreshold)
            QCOMPARE(g.Threshold, QLine(100, row, 685, row));
        QVERIFY(g.Labels.empty());
        QVERIFY(g.GridRows.empty());
        QVERIFY(g.GridColumns.empty());
        QVERIFY(g.DataLine.empty());
    }

    // Many generations: the labels that fit with a gap are drawn, the first
    // and the last of each row always, none overlapping or cut at the edge;
    // value labels wider than the margin widen it instead of being cut, and
    // those wider than the widest margin are written in scientific notation.
    void crowdedLabelsKeepApart_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<double>("growth"); // each generation's count over the last one's
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("widerMargin");
        // The top axis label and the last count; empty: with two decimals.
        QTest::addColumn<QString>("topText");
        QTest::addColumn<QString>("lastText");
        QTest::newRow("20, counts wider than the margin") << 20 << 6.5 << 696 << true << QString() << QString();
        QTest::newRow("20 in the panicle window's leaf graph") << 20 << 6.5 << 475 << true << QString() << QString();
        QTest::newRow("200") << 200 << 1.02 << 696 << false << QString() << QString();
        QTest::newRow("10000") << 10000 << 1.0005 << 696 << false << QString() << QString();
        QTest::newRow("10000 on a wide screen") << 10000 << 1.0005 << 1920 << false << QString() << QString();
        // 6.5^199 = 5.885e161: 162 digits before the point.
        QTest::newRow("200, counts of 162 digits") << 200 << 6.5 << 696 << false << QStringLiteral("5.89e+161")
                                                   << QStringLiteral("5.89e+161");
        QTest::newRow("200 of 162 digits in the panicle window's leaf graph")
            << 200 << 6.5 << 475 << false << QStringLiteral("5.89e+161") << QStringLiteral("5.89e+161");
        // The plot's 1810 pixels would hold the last count's 165 characters,
        // but from 1e18 on two decimals are mostly zeros that stand for no
        // digit: the short form, as on the axis.
        QTest::newRow("200 of 162 digits on a wide screen")
            << 200 << 6.5 << 1920 << false << QStringLiteral("5.89e+161") << QStringLiteral("5.89e+161");
        // (10^20)^200 = 10^4000, 60 decimal places over the long double's
        // 18 digits: the top of the axis stays 10^4000.
        QTest::newRow("201, up to 1e4000") << 201 << 1e20 << 696 << false << QStringLiteral("1.00e+4000")
                                           << QStringLiteral("1.00e+4000");
    }
    void crowdedLabelsKeepApart()
    {
        QFETCH(int, generations);
        QFETCH(double, growth);
        QFETCH(int, width);
        QFETCH(bool, widerMargin);
        QFETCH(QString, topText);
        QFETCH(QString, lastText);
        constexpr int height = 437;
        auto record = std::make_unique<TBlastCount>(QStringLiteral("合計"), generations, 0);
        long double value = 1;
        for (int k = 0; k < generations; ++k, value *= growth)
            record->SetLesionsNoResistance(k, value);
        const long double lastValue = record->GetLesionsNoResistance(generations - 1);
        const TGraphGeometry g = LeafGraphGeometry(*record, width, height, Metrics);

        const QString fault = LabelLayoutFault(g, Metrics, width, height);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        QCOMPARE(g.Plot.left() > 100, widerMargin);
        const std::vector<TGraphLabel> numbers = SlotRow(g, height, QStringLiteral("世代"));
        QVERIFY(numbers.size() > 2);
        QCOMPARE(numbers.front().Text, QStringLiteral("1"));
        QCOMPARE(numbers.back().Text, QString::number(generations));
        QVERIFY(HasLabelText(g, QStringLiteral("世代")));
        QVERIFY(HasLabelText(g, QStringLiteral("病斑数(個)")));
        // The bottom and the top of the axis, right-aligned 5 pixels left of
        // the plot at their rows.
        const QString top = topText.isEmpty() ? NumberText::Fixed(g.Axis.Max, 2) : topText;
        const TGraphLabel bottomLabel{QStringLiteral("0.00"), QPoint(g.Plot.left() - 5 - Metrics.Width(QStringLiteral("0.00")), 392)};
        const TGraphLabel topLabel{top, QPoint(g.Plot.left() - 5 - Metrics.Width(top), 20)};
        QVERIFY(std::find(g.Labels.begin(), g.Labels.end(), bottomLabel) != g.Labels.end());
        QVERIFY2(std::find(g.Labels.begin(), g.Labels.end(), topLabel) != g.Labels.end(), qPrintable(top));
        // The first and the last counts, over the plot.
        const QString last = lastText.isEmpty() ? NumberText::Fixed(lastValue, 2) : lastText;
        auto pointValue = [&g](const QString& text) {
            return std::any_of(g.Labels.begin(), g.Labels.end(), [&](const TGraphLabel& l) {
                return l.Text == text && l.TopLeft.x() >= g.Plot.left() && l.TopLeft.y() < g.Plot.bottom();
            });
        };
        QVERIFY(pointValue(NumberText::Fixed(1, 2)));
        QVERIFY2(pointValue(last), qPrintable(last));
        // The line runs from the first generation's column to the last's.
        const auto slotColumn = [&g, generations](int j) {
            return static_cast<int>(g.Plot.width() * (2LL * j + 1) / (2LL * generations) + g.Plot.left());
        };
        QCOMPARE(g.DataLine.front().x(), slotColumn(0));
        QCOMPARE(g.DataLine.back().x(), slotColumn(generations - 1));
    }

    // 372 pixel rows in the plot: from 372 intervals on, a line in every
    // row; of them those with a label are drawn, and between them the
    // others that keep a gap apart, none on the frame.
    void gridRows_data()
    {
        QTest::addColumn<QString>("maximum");
        QTest::addColumn<int>("valueLabels");
        QTest::addColumn<bool>("thinned");
        // A label for every line would put them a pixel apart: they keep a
        // line of text apart instead.
        QTest::newRow("372 intervals") << QStringLiteral("37100") << 32 << true;
        QTest::newRow("373 intervals") << QStringLiteral("37200") << 32 << true;
        // Labels of 4000 digits show in scientific notation, as many as
        // for 373 intervals.
        QTest::newRow("1e4000") << QStringLiteral("1e4000") << 32 << true;
        QTest::newRow("infinite") << QStringLiteral("inf") << 2 << true;
    }
    void gridRows()
    {
        QFETCH(QString, maximum);
        QFETCH(int, valueLabels);
        QFETCH(bool, thinned);
        const TGraphGeometry g = LeafGraphGeometry(*Record({1, Extended(maximum)}), 696, 437, Metrics);
        const QString gridFault = GridLinesFault(g.GridRows, 25, 396, true);
        QVERIFY2(gridFault.isEmpty(), qPrintable(gridFault));
        QVERIFY(std::adjacent_find(g.GridRows.begin(), g.GridRows.end(), [](int a, int b) { return a <= b; })
                == g.GridRows.end());
        std::vector<TGraphLabel> labels = ValueLabels(g);
        QCOMPARE(labels.size(), std::size_t(valueLabels));
        // A label inside the frame names a line that is drawn.
        for (const TGraphLabel& l : labels) {
            const int row = l.TopLeft.y() + 5;
            if (row > 25 && row < 396)
                QVERIFY2(std::find(g.GridRows.begin(), g.GridRows.end(), row) != g.GridRows.end(), qPrintable(l.Text));
        }
        if (thinned) {
            std::sort(labels.begin(), labels.end(), [](const auto& a, const auto& b) { return a.TopLeft.y() < b.TopLeft.y(); });
            for (std::size_t i = 1; i < labels.size(); ++i)
                QVERIFY(labels[i].TopLeft.y() - labels[i - 1].TopLeft.y() >= Metrics.Height);
        }
    }

    // A value too wide for two decimals keeps as many significant digits,
    // up to three, as its room holds, and is left out, never cut, where
    // not even one fits. The last value, 6.5^199 = 5.885e161, stands at the
    // top of a plot (width − 110) pixels wide, in a row (width − 100) wide.
    void shortValueLabelFitsItsRoom_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<QString>("text"); // empty: none drawn
        QTest::newRow("room for three digits") << 160 << QStringLiteral("5.89e+161");
        QTest::newRow("room for two") << 150 << QStringLiteral("5.9e+161");
        QTest::newRow("room for one") << 145 << QStringLiteral("6e+161");
        QTest::newRow("room for none") << 135 << QString();
    }
    void shortValueLabelFitsItsRoom()
    {
        QFETCH(int, width);
        QFETCH(QString, text);
        constexpr int height = 437;
        std::vector<long double> values(200);
        long double value = 1;
        for (long double& v : values) {
            v = value;
            value *= 6.5L;
        }
        TGraphSeries series;
        series.Axis = LeafAxisAbove(values.back());
        series.Count = 200;
        series.Value = [&values](std::int64_t k) { return values[static_cast<std::size_t>(k)]; };
        series.SlotLabel = [](std::int64_t j) { return QString::number(j + 1); };
        series.SlotTitle = QStringLiteral("世代");
        series.ValueTitle = QStringLiteral("病斑数");
        const TGraphGeometry g = SeriesGraphGeometry(series, width, height, Metrics);
        const QString fault = LabelLayoutFault(g, Metrics, width, height);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // The last count's row is the plot's top, 25; its value 10 above.
        std::vector<QString> atTop;
        for (const TGraphLabel& l : g.Labels) {
            if (l.TopLeft.y() == 15)
                atTop.push_back(l.Text);
        }
        QCOMPARE(atTop, text.isEmpty() ? std::vector<QString>{} : std::vector<QString>{text});
        // The axis has the widest margin's room whatever the plot's width.
        const TGraphLabel topLabel{QStringLiteral("5.89e+161"), QPoint(95 - 54, 20)};
        QVERIFY(std::find(g.Labels.begin(), g.Labels.end(), topLabel) != g.Labels.end());
    }

    // A thinned label still names the line it stands at: interval 12 of
    // 373 (of 100 each) lies at row 385.
    void thinnedLabelMatchesItsLine()
    {
        const TGraphGeometry g = LeafGraphGeometry(*Record({37200}), 696, 437, Metrics);
        const TGraphLabel expected{QStringLiteral("1200.00"), QPoint(53, 380)};
        QVERIFY(std::find(g.Labels.begin(), g.Labels.end(), expected) != g.Labels.end());
    }

    // Whatever the area and the values, every list stays within the
    // area's own pixel count and every position within the clamp.
    void boundedForAnySize_data()
    {
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("height");
        QTest::newRow("empty area") << 0 << 0;
        QTest::newRow("smaller than the margins") << 50 << 30;
        QTest::newRow("one pixel of plot") << 111 << 66;
        QTest::newRow("full HD") << 1920 << 1080;
    }
    void boundedForAnySize()
    {
        QFETCH(int, width);
        QFETCH(int, height);
        auto record = std::make_unique<TBlastCount>(QStringLiteral("合計"), 5000, 1e4000L);
        for (int k = 0; k < 5000; ++k)
            record->SetLesionsNoResistance(k, k % 3 == 0 ? -Extended(QStringLiteral("1e4000")) : k % 3 == 1 ? Extended(QStringLiteral("1e4000")) : Extended(QStringLiteral("nan")));
        const TGraphGeometry g = LeafGraphGeometry(*record, width, height, Metrics);
        const std::size_t rows = std::max(std::abs(height - 65), 1);
        const std::size_t columns = std::max(std::abs(width - 110), 1);
        QVERIFY(g.GridRows.size() <= rows);
        QVERIFY(g.GridColumns.size() <= columns);
        QVERIFY(g.DataLine.size() <= 4 * columns);
        QVERIFY(g.Labels.size() <= 2 + rows + 1 + 2 * columns);
        for (const QPoint& p : g.DataLine)
            QVERIFY(std::abs(p.y()) <= GraphCoordLimit && p.x() >= 100 - int(columns) && p.x() <= 100 + int(columns));
        QVERIFY(std::abs(g.Threshold.y1()) <= GraphCoordLimit);
    }

    // 586 pixel columns in the plot, 100 and 685 the frame's: a line for
    // each generation that keeps a gap from the frame and its neighbours,
    // else (for the first and the last label) as many as keep apart.
    void gridColumns_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<int>("columns");
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<bool>("everyNumber"); // else the numbers that fit apart
        QTest::newRow("4") << 4 << 4 << 173 << 612 << true;
        // The lines of the first and the last, 2 pixels from the frame, are
        // left out.
        QTest::newRow("146, a line each 4 pixels") << 146 << 144 << 106 << 679 << false;
        // 0: thinned, as many as keep apart, the first 4 pixels in from the
        // frame, the last where the labels put it (0: not checked).
        QTest::newRow("586, one per column") << 586 << 0 << 104 << 0 << false;
        QTest::newRow("587") << 587 << 0 << 104 << 0 << false;
        QTest::newRow("10000") << 10000 << 0 << 104 << 0 << false;
    }
    void gridColumns()
    {
        QFETCH(int, generations);
        QFETCH(int, columns);
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(bool, everyNumber);
        const TBlastCount record(QStringLiteral("合計"), generations, 0);
        const TGraphGeometry g = LeafGraphGeometry(record, 696, 437, Metrics);
        if (columns > 0)
            QCOMPARE(g.GridColumns.size(), std::size_t(columns));
        const QString gridFault = GridLinesFault(g.GridColumns, 100, 685, columns == 0);
        QVERIFY2(gridFault.isEmpty(), qPrintable(gridFault));
        QCOMPARE(g.GridColumns.front(), first);
        if (last > 0)
            QCOMPARE(g.GridColumns.back(), last);
        QVERIFY(std::adjacent_find(g.GridColumns.begin(), g.GridColumns.end(), [](int a, int b) { return a >= b; })
                == g.GridColumns.end());
        std::vector<TGraphLabel> numbers;
        std::copy_if(g.Labels.begin(), g.Labels.end(), std::back_inserter(numbers),
                     [](const TGraphLabel& l) { return l.TopLeft.y() == 402 && l.Text != QStringLiteral("世代"); });
        QCOMPARE(numbers.front().Text, QStringLiteral("1"));
        if (everyNumber)
            QCOMPARE(numbers.size(), std::size_t(generations));
        else
            VerifyNoOverlapAlongX(numbers);
    }

    // Counts growing by `growth` a generation: however many lines the scale
    // and the generations ask for, those drawn keep a gap apart and from the
    // frame, and where the lines are dense the ground between them stays
    // narrow; where they are not, every one is drawn.
    void gridLinesKeepApart_data()
    {
        QTest::addColumn<int>("generations");
        QTest::addColumn<double>("growth");
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("denseRows");
        QTest::addColumn<int>("columns"); // 0: thinned
        QTest::newRow("20, up to 2.8e15") << 20 << 6.5 << 696 << true << 20;
        QTest::newRow("20 in the panicle window's leaf graph") << 20 << 6.5 << 475 << true << 20;
        QTest::newRow("200, up to 5.9e161") << 200 << 6.5 << 696 << true << 0;
        QTest::newRow("10000, up to 150") << 10000 << 1.0005 << 696 << false << 0;
        QTest::newRow("10000, up to 1.1e4") << 10000 << 1.00093 << 1920 << true << 0;
    }
    void gridLinesKeepApart()
    {
        QFETCH(int, generations);
        QFETCH(double, growth);
        QFETCH(int, width);
        QFETCH(bool, denseRows);
        QFETCH(int, columns);
        auto record = std::make_unique<TBlastCount>(QStringLiteral("合計"), generations, 1);
        long double value = 1;
        for (int k = 0; k < generations; ++k, value *= growth)
            record->SetLesionsNoResistance(k, value);
        const TGraphGeometry g = LeafGraphGeometry(*record, width, 437, Metrics);
        const QString fault = GridLayoutFault(g, denseRows, columns == 0);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        if (columns > 0)
            QCOMPARE(g.GridColumns.size(), std::size_t(columns));
        QVERIFY(!g.GridRows.empty());
    }

    // Alternating 0 and 100 over 10,000 generations: every pixel column
    // holds both levels, and the collapsed line still reaches both in each.
    void collapsedDataLineKeepsEveryColumnsExtent()
    {
        auto record = std::make_unique<TBlastCount>(QStringLiteral("合計"), 10000, 0);
        for (int k = 0; k < 10000; ++k)
            record->SetLesionsNoResistance(k, k % 2 ? 100 : 0);
        const TGraphGeometry g = LeafGraphGeometry(*record, 696, 437, Metrics);
        // Scale 0-110: 0 at row 397, 100 at row 58; points one pixel higher.
        QVERIFY(g.DataLine.size() <= std::size_t(4 * 586));
        for (int x = 100; x <= 685; ++x) {
            QVERIFY2(std::count(g.DataLine.begin(), g.DataLine.end(), QPoint(x, 396)) > 0, qPrintable(QString::number(x)));
            QVERIFY2(std::count(g.DataLine.begin(), g.DataLine.end(), QPoint(x, 57)) > 0, qPrintable(QString::number(x)));
        }
        QCOMPARE(g.DataLine.front(), QPoint(100, 396));
        QCOMPARE(g.DataLine.back(), QPoint(685, 57));
        std::vector<TGraphLabel> values;
        std::copy_if(g.Labels.begin(), g.Labels.end(), std::back_inserter(values),
                     [](const TGraphLabel& l) { return l.TopLeft.y() == 48 || l.TopLeft.y() == 387; });
        QVERIFY(values.size() > 1);
        VerifyNoOverlapAlongX(values);
    }
};

QTEST_GUILESS_MAIN(TestLeafGraph)
#include "tst_leafgraph.moc"
