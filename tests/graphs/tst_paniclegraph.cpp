/*
 * Checks the damaged-grain-rate graph through three functions. ScalePanicleAxis picks the value
 * axis from a record's rates, PanicleDayLabel turns a day step into a number or a date, and
 * PanicleGraphGeometry lays out the plot, threshold, grid, data line and labels for a given width
 * and height. Every case builds a TBlastCount through Record, so max days, day interval and rates
 * are the record inputs that vary, next to threshold and start date. Expected pixel positions
 * follow from the fixed Metrics, so changing its character width or line height moves every
 * coordinate. The larger cases rely on the layout checkers from GridLayout.h and LabelLayout.h
 * instead of fixed numbers.
 */
#include "graphs/PanicleGraph.h"

#include "GridLayout.h"
#include "LabelLayout.h"
#include "platform/DateTimeText.h"
#include "platform/NumberText.h"

#include <QTest>

#include <algorithm>
#include <memory>

// Damaged-grain-rate geometry checked with a font of 6 pixels per
// character and 12 pixels per line, against positions worked out by hand.
namespace {

const TGraphTextMetrics Metrics{[](const QString& text) { return 6 * static_cast<int>(text.size()); }, 12};

// Sets the rate at step i for each listed value only; maxDays and interval decide how many day
// steps the graph spans, e.g. 50 and 10 give six steps, days 0 to 50, and interval 1 gives maxDays
// + 1 steps.
std::unique_ptr<TBlastCount> Record(std::uint16_t maxDays, std::uint16_t interval, const QList<long double>& rates)
{
    auto record = std::make_unique<TBlastCount>(QStringLiteral("合計"), 4, 0);
    record->SetMaxDays(maxDays);
    record->SetDayInterval(interval);
    for (int i = 0; i < rates.size(); ++i)
        record->SetDamageRate(i, rates[i]);
    return record;
}

// A date serial that the day labels read as 5 August 2008: day 0 prints as "08/8/5" and day 30 as
// "9/4".
const double August5th2008 = 39665;

// Ignores where in Labels the match sits; eachValueThenItsDay checks the order separately.
bool HasLabel(const TGraphGeometry& g, const TGraphLabel& label)
{
    return std::find(g.Labels.begin(), g.Labels.end(), label) != g.Labels.end();
}

}

class TestPanicleGraph : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // All rows follow one rule: the top rate, raised to 90 if lower, is cut down to a whole step
    // and one step is added. For example, 250 with step 20 gives 240 + 20 = 260 and 13 intervals,
    // and 199.99 with step 10 gives 190 + 10 = 200. The step grows with the top rate, from 10
    // through 20 and 50 to 100.
    void axis_data()
    {
        QTest::addColumn<QList<long double>>("rates");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("intervals");
        QTest::newRow("below 90 is raised to 90") << QList<long double>{12, 35, 7} << 100.0 << 10 << 10.0;
        QTest::newRow("exactly 100 gets one more step") << QList<long double>{100} << 110.0 << 10 << 11.0;
        QTest::newRow("199.99 keeps step 10") << QList<long double>{199.99L} << 200.0 << 10 << 20.0;
        QTest::newRow("250 uses step 20") << QList<long double>{250} << 260.0 << 20 << 13.0;
        QTest::newRow("999.9 uses step 50") << QList<long double>{999.9L} << 1000.0 << 50 << 20.0;
        QTest::newRow("1000 already uses step 100") << QList<long double>{1000} << 1100.0 << 100 << 11.0;
        QTest::newRow("1500 uses step 100") << QList<long double>{3, 1500} << 1600.0 << 100 << 16.0;
    }

    void axis()
    {
        QFETCH(QList<long double>, rates);
        QFETCH(double, max);
        QFETCH(int, step);
        QFETCH(double, intervals);
        // maxDays is one less than the number of rates, so with interval 1 each listed rate is one
        // day step.
        const TGraphAxis axis = ScalePanicleAxis(*Record(static_cast<std::uint16_t>(rates.size() - 1), 1, rates));
        QCOMPARE(static_cast<double>(axis.Max), max);
        QCOMPARE(axis.Step, step);
        QCOMPARE(static_cast<double>(axis.Intervals), intervals);
    }

    // The step times the interval of 10 gives the day: step 3 from 5 August 2008 is day 30, 4
    // September.
    void dayLabels_data()
    {
        QTest::addColumn<int>("step");
        QTest::addColumn<double>("start");
        QTest::addColumn<QString>("text");
        QTest::newRow("day 0 by number") << 0 << 0.0 << QStringLiteral("0");
        QTest::newRow("day 50 by number") << 5 << 0.0 << QStringLiteral("50");
        // Only step 0 carries the year, in two digits; later steps show month/day without leading
        // zeros.
        QTest::newRow("day 0 with its year") << 0 << August5th2008 << QStringLiteral("08/8/5");
        QTest::newRow("day 10 without year") << 1 << August5th2008 << QStringLiteral("8/15");
        QTest::newRow("day 30 into September") << 3 << August5th2008 << QStringLiteral("9/4");
        QTest::newRow("day 50") << 5 << August5th2008 << QStringLiteral("9/24");
        // The year 2001 shows that the two-digit year keeps its leading zero, "01".
        QTest::newRow("two-digit year keeps its zero")
            << 0 << DateTimeText::FromDate(QDate(2001, 1, 2)) << QStringLiteral("01/1/2");
    }

    void dayLabels()
    {
        QFETCH(int, step);
        QFETCH(double, start);
        QFETCH(QString, text);
        QCOMPARE(PanicleDayLabel(step, 10, start), text);
    }

    // Positions follow from Metrics and the plot (100,25)-(509,396). Value-axis labels end 5
    // pixels left of the plot (65 + 30 = 95) and sit 5 above their grid row (359 − 5 = 354). Day
    // labels sit at y 402, 6 below the plot, centred on their column (134 − 6/2 = 131, 475 − 12/2
    // = 469).
    void positions_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QPoint>("topLeft");
        QTest::newRow("day title") << QStringLiteral("日") << QPoint(504, 402);
        QTest::newRow("rate title") << QStringLiteral("被害籾率(％)") << QPoint(58, 1);
        QTest::newRow("first grid label") << QStringLiteral("10.00") << QPoint(65, 354);
        QTest::newRow("axis top") << QStringLiteral("100.00") << QPoint(59, 20);
        QTest::newRow("first day") << QStringLiteral("0") << QPoint(131, 402);
        QTest::newRow("last day") << QStringLiteral("50") << QPoint(469, 402);
        // A value label is centred over its point: (475,135) less half of 30 gives x 460, and it
        // sits 9 pixels above, at 126.
        QTest::newRow("last value") << QStringLiteral("70.00") << QPoint(460, 126);
    }

    void positions()
    {
        QFETCH(QString, text);
        QFETCH(QPoint, topLeft);
        const auto record = Record(50, 10, {0, 5, 20, 45, 60, 70});
        // Threshold 30 and start 0, so days print as numbers, in a 520 by 437 area.
        const TGraphGeometry g = PanicleGraphGeometry(*record, 30, 0, 520, 437, Metrics);
        QVERIFY2(HasLabel(g, {text, topLeft}), qPrintable(text));
    }

    void lineThresholdAndGrid()
    {
        const auto record = Record(50, 10, {0, 5, 20, 45, 60, 70});
        const TGraphGeometry g = PanicleGraphGeometry(*record, 30, 0, 520, 437, Metrics);
        // With a top rate of 70 the axis runs 0 to 100 in steps of 10, which gives nine inner grid
        // rows and puts the threshold of 30 at y 285.
        QCOMPARE(g.Plot, QRect(QPoint(100, 25), QPoint(509, 396)));
        QVERIFY(g.HasThreshold);
        QCOMPARE(g.Threshold, QLine(100, 285, 509, 285));
        // One point per day step: six for days 0 to 50, from the first column at x 134 to the last
        // at 475.
        QCOMPARE(g.DataLine.size(), std::size_t(6));
        QCOMPARE(g.DataLine.front(), QPoint(134, 396));
        QCOMPARE(g.DataLine.back(), QPoint(475, 135));
        QCOMPARE(g.GridRows.size(), std::size_t(9));
        QCOMPARE(g.GridRows.front(), 359);
        QCOMPARE(g.GridColumns.front(), 134);
        QCOMPARE(g.GridColumns.back(), 475);
    }

    void eachValueThenItsDay()
    {
        const auto record = Record(50, 10, {0, 5, 20, 45, 60, 70});
        // A threshold of 0 turns the threshold line off, and a date start makes the day labels
        // dates.
        const TGraphGeometry g = PanicleGraphGeometry(*record, 0, August5th2008, 520, 437, Metrics);
        // Two titles and eleven value-axis labels come first.
        QCOMPARE(g.Labels.size(), std::size_t(2 + 11 + 12));
        // Index 13 is the first point's value and 14 its day; the next day is at 16, so each value
        // comes straight before its day.
        QCOMPARE(g.Labels[13], (TGraphLabel{QStringLiteral("0.00"), QPoint(122, 387)}));
        QCOMPARE(g.Labels[14], (TGraphLabel{QStringLiteral("08/8/5"), QPoint(116, 402)}));
        QCOMPARE(g.Labels[16].Text, QStringLiteral("8/15"));
        QVERIFY(!g.HasThreshold);
    }

    void noDaysDrawsOnlyThePlot()
    {
        // Interval 0 with no rates leaves no day steps: the plot and threshold remain, while
        // labels, grid and data line are all empty.
        const auto record = Record(50, 0, {});
        const TGraphGeometry g = PanicleGraphGeometry(*record, 30, August5th2008, 520, 437, Metrics);
        QCOMPARE(g.Plot, QRect(QPoint(100, 25), QPoint(509, 396)));
        QVERIFY(g.HasThreshold);
        QVERIFY(g.Labels.empty());
        QVERIFY(g.GridRows.empty());
        QVERIFY(g.GridColumns.empty());
        QVERIFY(g.DataLine.empty());
    }

    // Day steps of one day: the day labels and the values that fit with a
    // gap are drawn, the first and the last of each always, none
    // overlapping another or running past the area.
    void dailyStepsKeepLabelsApart_data()
    {
        QTest::addColumn<int>("maxDays");
        QTest::addColumn<double>("startDate");
        QTest::addColumn<int>("width");
        // The 1500 width widens the plot, so fewer day columns need thinning than at 520.
        QTest::newRow("365 days, dates") << 365 << August5th2008 << 520;
        QTest::newRow("365 days, day numbers") << 365 << 0.0 << 520;
        QTest::newRow("365 days on a wide screen") << 365 << August5th2008 << 1500;
        QTest::newRow("50 days, dates") << 50 << August5th2008 << 520;
        QTest::newRow("50 days, day numbers") << 50 << 0.0 << 520;
    }
    void dailyStepsKeepLabelsApart()
    {
        QFETCH(int, maxDays);
        QFETCH(double, startDate);
        QFETCH(int, width);
        constexpr int height = 437;
        QList<long double> rates;
        // Rates rise evenly from 0 on day 0 to 100 on the last day, so the axis tops at 110 with
        // eleven intervals.
        for (int k = 0; k <= maxDays; ++k)
            rates.append(k * 100.0L / maxDays);
        const auto record = Record(static_cast<std::uint16_t>(maxDays), 1, rates);
        QCOMPARE(record->DayCount(), maxDays + 1);
        const TGraphGeometry g = PanicleGraphGeometry(*record, 35, startDate, width, height, Metrics);

        // An empty string means no label overlaps another or runs past the area.
        const QString fault = LabelLayoutFault(g, Metrics, width, height);
        QVERIFY2(fault.isEmpty(), qPrintable(fault));
        // Day columns closer than the gap are thinned; the ten inner rate
        // rows, 33 or 34 pixels apart, are all drawn.
        const bool denseDays = g.Plot.width() < GridGapPixels * (maxDays + 1);
        // denseDays is true when the plot is narrower than one grid gap per day step; only then
        // may columns be missing.
        const QString gridFault = GridLayoutFault(g, false, denseDays);
        QVERIFY2(gridFault.isEmpty(), qPrintable(gridFault));
        QCOMPARE(g.GridRows.size(), std::size_t(10));
        if (!denseDays)
            QCOMPARE(g.GridColumns.size(), std::size_t(maxDays + 1));
        // Inner day labels may be dropped, but the first and the last must be there.
        const std::vector<TGraphLabel> days = SlotRow(g, height, QStringLiteral("日"));
        QVERIFY(days.size() > 2);
        QCOMPARE(days.front().Text, PanicleDayLabel(0, 1, startDate));
        QCOMPARE(days.back().Text, PanicleDayLabel(maxDays, 1, startDate));
        QVERIFY(HasLabelText(g, QStringLiteral("日")));
        QVERIFY(HasLabelText(g, QStringLiteral("被害籾率(％)")));
        QVERIFY(HasLabelText(g, QStringLiteral("110.00")));
        // The first and the last point's values: 0 and 100.
        QCOMPARE(std::count_if(g.Labels.begin(), g.Labels.end(), [](const TGraphLabel& l) { return l.Text == QStringLiteral("0.00"); }), 2);
        // The last value label must sit 10 pixels above the row of 100 on this axis.
        const int lastTop = GraphValueRow(100, g.Axis, height) - 10;
        QVERIFY(std::any_of(g.Labels.begin(), g.Labels.end(), [lastTop](const TGraphLabel& l) {
            return l.Text == QStringLiteral("100.00") && l.TopLeft.y() == lastTop;
        }));
    }

    void hugeSeriesStaysBounded()
    {
        // 65536 day steps over 410 columns, and a rate far beyond any row.
        auto record = Record(65535, 1, {});
        // 1e4000 lies outside double range; the loop below requires each data point's y to stay
        // within GraphCoordLimit and its x inside the plot's 100 to 509.
        record->SetDamageRate(3, 1e4000L);
        const TGraphGeometry g = PanicleGraphGeometry(*record, 1e3000L, August5th2008, 520, 437, Metrics);
        const QString gridFault = GridLayoutFault(g, true, true);
        QVERIFY2(gridFault.isEmpty(), qPrintable(gridFault));
        // At most four points per plot column over the 410 columns, however many day steps there
        // are.
        QVERIFY(g.DataLine.size() <= 4 * 410);
        for (const QPoint& p : g.DataLine)
            QVERIFY(std::abs(p.y()) <= GraphCoordLimit && p.x() >= 100 && p.x() < 510);
        std::vector<TGraphLabel> days;
        // Day labels are the ones on the y 402 row, except the "日" title.
        std::copy_if(g.Labels.begin(), g.Labels.end(), std::back_inserter(days),
                     [](const TGraphLabel& l) { return l.TopLeft.y() == 402 && l.Text != QStringLiteral("日"); });
        QVERIFY(days.size() > 5 && days.size() < 410);
        // Each day label starts no earlier than the previous one ends, measured with the
        // 6-pixel-per-character widths.
        for (std::size_t i = 1; i < days.size(); ++i)
            QVERIFY(days[i].TopLeft.x() >= days[i - 1].TopLeft.x() + Metrics.Width(days[i - 1].Text));
        QCOMPARE(days.front().Text, QStringLiteral("08/8/5"));
    }
};

QTEST_APPLESS_MAIN(TestPanicleGraph)
#include "tst_paniclegraph.moc"
