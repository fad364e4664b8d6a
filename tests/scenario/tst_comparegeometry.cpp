/*
 * Checks that a comparison of several scenario files becomes graph geometry and a results table
 * consistent with the single-scenario graphs. initTestCase writes the fixture's A and B into its
 * temporary folder and calculates them once into m_worked, while other tests write their own
 * variants through Compare. Each test builds a leaf or panicle TCompareGraph from the calculated
 * scenarios and lays it out with CompareGraphGeometry at 475 by 440 with fixed text metrics. It
 * then checks points, legend, threshold rows, table cells or the failure and notice texts against
 * values worked out independently here.
 */
#include "CompareFixture.h"
#include "graphs/CompareGeometry.h"
#include "graphs/LeafGraph.h"
#include "graphs/PanicleGraph.h"
#include "platform/NumberParse.h"
#include "platform/NumberText.h"
#include "platform/SabrimoError.h"
#include "scenario/ScenarioComparison.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

namespace {

// Graph size shared by every layout call in this file.
constexpr int Width = 475;
constexpr int Height = 440;
// The plot's place in a graph of that size.
constexpr int PlotLeft = 100;
constexpr int PlotTop = 25;
// PlotWidth is 475 − 100 − 10 = 365 and PlotHeight 440 − 25 − 40 = 375 pixels.
constexpr int PlotWidth = Width - PlotLeft - 10;
constexpr int PlotHeight = Height - PlotTop - 40;

const TGraphTextMetrics Metrics{[](const QString& text) { return 7 * static_cast<int>(text.size()); }, 12};

// Where slot k of `count` with value v is drawn, worked out from the axis
// alone: the slot's middle across, one pixel over the value's row.
QPoint Expected(std::int64_t k, std::int64_t count, long double v, const TGraphAxis& axis)
{
    // Integer division rounds the slot's middle down: slot 0 of 7 gives 365 × 1 / 14 = 26, so x =
    // 126.
    const int x = static_cast<int>(PlotWidth * (2 * k + 1) / (2 * count)) + PlotLeft;
    // A value of 0 lands on row 375 + 25 − 1 = 399 and a value equal to axis.Max on row 24; trunc
    // drops the fraction before the offset is added.
    const int y = static_cast<int>(std::trunc(PlotHeight * (axis.Max - v) / axis.Max)) + PlotTop - 1;
    return {x, y};
}

}

class TestCompareGeometry : public QObject {
    Q_OBJECT

    CompareFixture m_files;
    // Comparison of A and B, computed once in initTestCase and only read by later tests.
    TScenarioComparison m_worked;

    // Writes each scenario to S<index>.sabrimo in the shared folder, replacing same-named files of
    // earlier tests, and calculates them in that order; untitled names in expected legends and
    // headings come from these file names.
    TScenarioComparison Compare(const QList<TScenario>& scenarios)
    {
        QStringList paths;
        for (qsizetype i = 0; i < scenarios.size(); ++i)
            paths.append(m_files.Write(QStringLiteral("S%1.sabrimo").arg(i), scenarios[i]));
        return ScenarioComparison::Calculate(paths);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_files.dir.isValid());
        // A is written and calculated before B, so Scenarios[0] is A and Scenarios[1] is B
        // wherever m_worked is read.
        m_worked = ScenarioComparison::Calculate(
            {m_files.Write(QStringLiteral("A.sabrimo"), CompareFixture::A()),
             m_files.Write(QStringLiteral("B.sabrimo"), CompareFixture::B())});
        QVERIFY(m_worked.Failures.empty());
        QCOMPARE(m_worked.Scenarios.size(), std::size_t{2});
    }

    // Each scenario's line is its own total on the axis of the largest
    // value of both; the legend names the title, or the file without one.
    void bothGraphsDrawEveryTotalOnTheCommonAxis_data()
    {
        QTest::addColumn<bool>("leaf");
        QTest::newRow("lesions per generation") << true;
        QTest::newRow("damaged-grain rate per day step") << false;
    }

    void bothGraphsDrawEveryTotalOnTheCommonAxis()
    {
        QFETCH(bool, leaf);
        // The leaf row reads lesion counts per generation, and the panicle row reads damage rates
        // per day step.
        const TBlastCount& a = *m_worked.Scenarios[0].Total;
        const TBlastCount& b = *m_worked.Scenarios[1].Total;
        const auto values = [leaf](const TBlastCount& total) {
            QList<long double> v;
            const std::int32_t count = leaf ? total.GenerationCount : total.DayCount();
            for (std::int32_t k = 0; k < count; ++k)
                v.append(leaf ? total.GetLesions(k) : total.GetDamageRate(k));
            return v;
        };
        const QList<long double> valuesA = values(a);
        const QList<long double> valuesB = values(b);
        QVERIFY(!valuesA.isEmpty());
        QCOMPARE(valuesA.size(), valuesB.size());
        // Only line 1 of A is infected, B is wholly susceptible: B peaks higher.
        const long double largest = *std::max_element(valuesB.begin(), valuesB.end());
        QVERIFY(largest > *std::max_element(valuesA.begin(), valuesA.end()));

        const TCompareGraph graph = leaf ? ScenarioComparison::LeafGraph(m_worked.Scenarios)
                                         : ScenarioComparison::PanicleGraph(m_worked.Scenarios);
        // The expected axis is built independently from that peak, and the graph's axis must match
        // it in both maximum and step.
        const TGraphAxis axis = leaf ? LeafAxisAbove(largest) : PanicleAxisAbove(largest);
        QCOMPARE(graph.Axis.Max, axis.Max);
        QCOMPARE(graph.Axis.Step, axis.Step);

        const TCompareGeometry g = CompareGraphGeometry(graph, Width, Height, Metrics);
        QCOMPARE(g.Frame.Axis.Max, axis.Max);
        QCOMPARE(g.Lines.size(), std::size_t{2});
        // Indexed by s like Lines, whose colour must equal the scenario's position.
        const QList<long double> expected[] = {valuesA, valuesB};
        for (int s = 0; s < 2; ++s) {
            QCOMPARE(g.Lines[s].Colour, s);
            QCOMPARE(g.Lines[s].Points.size(), static_cast<std::size_t>(expected[s].size()));
            for (qsizetype k = 0; k < expected[s].size(); ++k)
                QCOMPARE(g.Lines[s].Points[k], Expected(k, expected[s].size(), expected[s][k], axis));
        }
        // The frame has no line of its own, and no point values.
        QVERIFY(g.Frame.DataLine.empty());
        // One grid column per slot; both scenarios have equally many values here.
        QCOMPARE(g.Frame.GridColumns.size(), static_cast<std::size_t>(valuesA.size()));

        QCOMPARE(g.Legend.size(), std::size_t{2});
        QCOMPARE(g.Legend[0].Name, QStringLiteral("混植 2 系統"));
        QCOMPARE(g.Legend[1].Name, QStringLiteral("B.sabrimo"));
        QCOMPARE(g.Legend[1].Colour, 1);

        // Both scenarios keep the design thresholds: one red row, as a single graph has.
        const long double threshold = leaf ? a.Border : 69.43L;
        // The leaf threshold is A's Border, and for panicles the test expects 69.43 in both
        // fixtures. Equal thresholds merge into a single row with no colour.
        QCOMPARE(g.Thresholds.size(), std::size_t{1});
        // Unlike a point, the threshold row has no one-pixel lift, and it runs from x 100 to 464,
        // the plot's last column.
        const int row = static_cast<int>(std::trunc(PlotHeight * (axis.Max - threshold) / axis.Max)) + PlotTop;
        QCOMPARE(g.Thresholds[0], (TCompareThresholdRow{std::nullopt, {QLine(PlotLeft, row, PlotLeft + PlotWidth - 1, row)}}));
    }

    // A line of the comparison is drawn as the single graph draws the same
    // values, also where there are more slots than pixel columns and the
    // points of a column collapse to one run.
    void lineIsTheSingleGraphsLine_data()
    {
        QTest::addColumn<int>("count");
        QTest::newRow("fewer slots than columns") << 7;
        // 5000 slots against 365 pixel columns forces several slots into each column.
        QTest::newRow("more slots than columns") << 5000;
    }

    void lineIsTheSingleGraphsLine()
    {
        QFETCH(int, count);
        // Values from 0 to 100 that jump about (k = 0, 1, 2, 3 give 0, 37, 74, 10), so the slots
        // sharing a column differ.
        const auto value = [](std::int64_t k) { return static_cast<long double>((k * 37) % 101); };
        TGraphSeries single;
        single.Axis = LeafAxisAbove(100);
        single.Count = count;
        single.Value = value;
        single.SlotLabel = [](std::int64_t k) { return QString::number(k + 1); };
        const TGraphGeometry expected = SeriesGraphGeometry(single, Width, Height, Metrics);

        TCompareGraph graph;
        graph.Axis = single.Axis;
        graph.Count = count;
        graph.SlotLabel = single.SlotLabel;
        // One series named S with colour 0 wraps the same values, with every slot holding a value.
        graph.Series = {{QStringLiteral("S"), 0, [&value](std::int64_t k) -> std::optional<long double> { return value(k); }}};
        const TCompareGeometry g = CompareGraphGeometry(graph, Width, Height, Metrics);
        // Requiring more than four points keeps a trivial line from letting the comparisons below
        // pass.
        QVERIFY(expected.DataLine.size() > 4);
        // The comparison's line must match the single graph point for point, collapsed runs
        // included, and its grid must match too.
        QCOMPARE(g.Lines[0].Points, expected.DataLine);
        QCOMPARE(g.Frame.GridColumns, expected.GridColumns);
        QCOMPARE(g.Frame.GridRows, expected.GridRows);
    }

    // The legend sits in the plot's upper right corner, entries under one
    // another, each name after its stroke; a legend wider than the plot
    // starts at the plot's left edge.
    void legendInThePlotsCorner_data()
    {
        QTest::addColumn<QString>("longName");
        QTest::addColumn<bool>("fits");
        QTest::newRow("short names") << QStringLiteral("B") << true;
        QTest::newRow("a name wider than the plot") << QString(80, u'名') << false;
    }

    void legendInThePlotsCorner()
    {
        QFETCH(QString, longName);
        QFETCH(bool, fits);
        TCompareGraph graph;
        // Three slots with values 0, 1 and 2 in every series; only the legend is checked.
        graph.Axis = AxisAbove(10, 10);
        graph.Count = 3;
        graph.SlotLabel = [](std::int64_t k) { return QString::number(k); };
        const auto value = [](std::int64_t k) -> std::optional<long double> { return k; };
        // In the short row, "AAAA" is the widest name at 28 pixels; the second name varies with
        // the row.
        graph.Series = {{QStringLiteral("AAAA"), 0, value}, {longName, 1, value}, {QStringLiteral("C"), 2, value}};
        const TCompareGeometry g = CompareGraphGeometry(graph, Width, Height, Metrics);

        const QRect plot = g.Frame.Plot;
        QVERIFY(plot.contains(g.LegendBox.topLeft()));
        // Three entries of 12 pixels plus 4 above and 4 below: 2 × 4 + 36 = 44.
        QCOMPARE(g.LegendBox.height(), 2 * 4 + 3 * Metrics.Height);
        if (fits) {
            // The box ends 4 pixels inside the plot's right edge.
            QCOMPARE(g.LegendBox.right(), plot.right() - 4);
            // 60 = 4 + 20 + 4 + 28 + 4, with the widest name setting the width.
            QCOMPARE(g.LegendBox.width(), 4 + 20 + 4 + Metrics.Width(QStringLiteral("AAAA")) + 4);
        } else {
            // 80 characters make 560 pixels of text alone, more than the 365-pixel plot, so the
            // box starts 4 pixels in from the left instead.
            QCOMPARE(g.LegendBox.left(), plot.left() + 4);
        }
        QCOMPARE(g.Legend.size(), std::size_t{3});
        for (std::size_t i = 0; i < g.Legend.size(); ++i) {
            const TLegendEntry& entry = g.Legend[i];
            // Entry i's text starts 4 pixels below the box top and 12 below the previous entry.
            QCOMPARE(entry.TextTopLeft.y(), g.LegendBox.top() + 4 + static_cast<int>(i) * Metrics.Height);
            // The stroke is level with the middle of its text line, 6 pixels down with these
            // metrics.
            QCOMPARE(entry.Swatch.y1(), entry.TextTopLeft.y() + Metrics.Height / 2);
            QCOMPARE(entry.Swatch.x1(), g.LegendBox.left() + 4);
            QVERIFY(entry.Swatch.x2() < entry.TextTopLeft.x());
            QCOMPARE(entry.Colour, static_cast<int>(i));
        }
    }

    // Scenarios of different length: the slots run to the longest, the
    // shorter line ends at its last value and its table column is blank
    // after it; different day intervals share the days they have in common.
    void unequalScenariosLeaveBlanks_data()
    {
        QTest::addColumn<bool>("leaf");
        QTest::addColumn<QStringList>("firstColumn");
        QTest::addColumn<QList<bool>>("bHasValue");
        // A runs 5 generations and B 3, so B's two lesion columns are blank in rows 4 and 5.
        QTest::newRow("B over fewer generations") << true << QStringList{u"世代"_qs, u"1"_qs, u"2"_qs, u"3"_qs, u"4"_qs, u"5"_qs}
                                                  << QList<bool>{true, true, true, false, false};
        // Rows run every 10 days; B steps by 20, so it has values only at days 0, 20 and 40.
        QTest::newRow("B in steps of 20 days") << false << QStringList{u"日"_qs, u"0"_qs, u"10"_qs, u"20"_qs, u"30"_qs, u"40"_qs, u"50"_qs}
                                               << QList<bool>{true, false, true, false, true, false};
    }

    void unequalScenariosLeaveBlanks()
    {
        QFETCH(bool, leaf);
        QFETCH(QStringList, firstColumn);
        QFETCH(QList<bool>, bHasValue);
        TScenario a = CompareFixture::A();
        // Setting G to 5 for A and 3 for B gives the five against three generations of the leaf
        // row.
        a.G = QStringLiteral("5");
        TScenario b = CompareFixture::B();
        b.G = QStringLiteral("3");
        // Only B's panicle day interval changes, giving the 20-day steps of the panicle row.
        b.panicle.dayInterval = QStringLiteral("20");
        const TScenarioComparison comparison = Compare({a, b});
        QVERIFY(comparison.Failures.empty());
        const TCompareGraph graph = leaf ? ScenarioComparison::LeafGraph(comparison.Scenarios)
                                         : ScenarioComparison::PanicleGraph(comparison.Scenarios);

        // The leaf values hold both lesion counts of each scenario, the
        // drawn one first.
        const TResultTable table = CompareTable(graph);
        // Leaf tables give each scenario two columns, the drawn count first; A is named by its
        // title and B by its file, S1.sabrimo.
        const QStringList headings = leaf ? QStringList{firstColumn[0], u"混植 2 系統 (抵抗性を考慮した病斑数)"_qs,
                                                        u"混植 2 系統 (抵抗性を考慮しない病斑数)"_qs,
                                                        u"S1.sabrimo (抵抗性を考慮した病斑数)"_qs, u"S1.sabrimo (抵抗性を考慮しない病斑数)"_qs}
                                          : QStringList{firstColumn[0], u"混植 2 系統"_qs, u"S1.sabrimo"_qs};
        QCOMPARE(table.Headings, headings);
        // B's first column is 3 in leaf tables, after A's two, and 2 in panicle tables.
        const qsizetype columnB = leaf ? 3 : 2;
        // One row per slot; firstColumn's heading entry is not a row.
        QCOMPARE(table.Rows.size(), static_cast<std::size_t>(firstColumn.size() - 1));
        const TBlastCount& totalA = *comparison.Scenarios[0].Total;
        const TBlastCount& totalB = *comparison.Scenarios[1].Total;
        // B's values are indexed by its own steps, not by row: in the panicle row, day 20 is row 2
        // but B's value 1.
        int bValues = 0;
        for (std::size_t r = 0; r < table.Rows.size(); ++r) {
            const QStringList& row = table.Rows[r];
            QCOMPARE(row[0], firstColumn[static_cast<qsizetype>(r) + 1]);
            const auto k = static_cast<std::int32_t>(r);
            const long double valueA = leaf ? totalA.GetLesions(k) : totalA.GetDamageRate(k);
            // Cells must equal NumberText::General18 of the same values, text for text.
            QCOMPARE(row[1], NumberText::General18(valueA));
            if (leaf)
                QCOMPARE(row[2], NumberText::General18(totalA.GetLesionsNoResistance(k)));
            if (bHasValue[static_cast<qsizetype>(r)]) {
                const long double valueB = leaf ? totalB.GetLesions(bValues) : totalB.GetDamageRate(bValues);
                QCOMPARE(row[columnB], NumberText::General18(valueB));
                if (leaf)
                    QCOMPARE(row[columnB + 1], NumberText::General18(totalB.GetLesionsNoResistance(bValues)));
                ++bValues;
            } else {
                // Rows where B has no value hold an empty string, not a zero.
                QCOMPARE(row[columnB], QString());
                if (leaf)
                    QCOMPARE(row[columnB + 1], QString());
            }
        }

        // B's line has a point only where it has a value, at that slot's place.
        const TCompareGeometry g = CompareGraphGeometry(graph, Width, Height, Metrics);
        // B draws only as many points as it has values, skipping the blank slots.
        QCOMPARE(g.Lines[1].Points.size(), static_cast<std::size_t>(bValues));
        const auto slotCount = static_cast<std::int64_t>(table.Rows.size());
        // The last point sits in the slot of B's last value: index 2 of 5 gives x = 100 + 365 × 5
        // / 10 = 282, and index 4 of 6 gives 100 + 365 × 9 / 12 = 373. Only x is compared, so 0 is
        // passed as the value.
        QCOMPARE(g.Lines[1].Points.back().x(), Expected(bHasValue.lastIndexOf(true), slotCount, 0, graph.Axis).x());
    }

    // Thresholds that are all the same are one red row as in a single
    // graph; otherwise each scenario's own is dashed in its colour at its
    // own row, and one of 0 has none.
    void thresholdsOfEachScenario_data()
    {
        QTest::addColumn<bool>("leaf");
        QTest::addColumn<QStringList>("thresholds");
        QTest::addColumn<QList<int>>("dashedColours"); // empty: one solid red row
        QTest::newRow("panicle, all the same") << false << QStringList{u"69.43"_qs, u"69.43"_qs} << QList<int>{};
        // Thresholds that are not all equal get one dashed row each, even the two at 60.
        QTest::newRow("panicle, two of three differ") << false << QStringList{u"60"_qs, u"69.43"_qs, u"60"_qs}
                                                      << QList<int>{0, 1, 2};
        // The text x leaves scenario 0 without a row, so only colour 1 is dashed.
        QTest::newRow("panicle, one not a number") << false << QStringList{u"x"_qs, u"50"_qs} << QList<int>{1};
        QTest::newRow("leaf, all the same") << true << QStringList{u"68.65625"_qs, u"68.65625"_qs} << QList<int>{};
        // Leaf thresholds come from each scenario's Border text.
        QTest::newRow("leaf, different borders") << true << QStringList{u"5"_qs, u"68.65625"_qs} << QList<int>{0, 1};
    }

    void thresholdsOfEachScenario()
    {
        QFETCH(bool, leaf);
        QFETCH(QStringList, thresholds);
        QFETCH(QList<int>, dashedColours);
        QList<TScenario> scenarios;
        for (const QString& threshold : thresholds) {
            TScenario scenario = CompareFixture::B();
            (leaf ? scenario.leaf.Border : scenario.panicleThreshold) = threshold;
            scenarios.append(scenario);
        }
        // Each scenario is a copy of B that differs only in the threshold text.
        const TScenarioComparison comparison = Compare(scenarios);
        QVERIFY(comparison.Failures.empty());
        const TCompareGraph graph = leaf ? ScenarioComparison::LeafGraph(comparison.Scenarios)
                                         : ScenarioComparison::PanicleGraph(comparison.Scenarios);
        const TCompareGeometry g = CompareGraphGeometry(graph, Width, Height, Metrics);
        // A threshold's row, computed as in Expected but without the one-pixel lift of points.
        const auto rowOf = [&graph](const QString& text) {
            const long double v = ParseNumber(text, 0);
            return static_cast<int>(std::trunc(PlotHeight * (graph.Axis.Max - v) / graph.Axis.Max)) + PlotTop;
        };
        // 100 + 365 − 1 = 464, the plot's last pixel column.
        const int right = PlotLeft + PlotWidth - 1;
        // An empty list means the thresholds are equal and merged into one solid row without a
        // colour.
        if (dashedColours.isEmpty()) {
            const int row = rowOf(thresholds.first());
            QCOMPARE(g.Thresholds, (std::vector<TCompareThresholdRow>{{std::nullopt, {QLine(PlotLeft, row, right, row)}}}));
            return;
        }
        // One dashed row per scenario that has a threshold row, and each row's colour picks its
        // threshold text below.
        QCOMPARE(g.Thresholds.size(), static_cast<std::size_t>(dashedColours.size()));
        for (std::size_t t = 0; t < g.Thresholds.size(); ++t) {
            const TCompareThresholdRow& drawn = g.Thresholds[t];
            const int colour = dashedColours[static_cast<qsizetype>(t)];
            QCOMPARE(drawn.Colour, std::optional<int>(colour));
            const int row = rowOf(thresholds[colour]);
            // Dashes of 6 pixels 4 apart, from the plot's left edge to its right one.
            QVERIFY(drawn.Segments.size() > 2);
            // The first two dashes cover x 100 to 105 and 110 to 115, a 10-pixel period.
            QCOMPARE(drawn.Segments.front(), QLine(PlotLeft, row, PlotLeft + 5, row));
            QCOMPARE(drawn.Segments[1], QLine(PlotLeft + 10, row, PlotLeft + 15, row));
            // The last dash stays inside the plot, and no further dash could begin by 464; with
            // the 10-pixel period it starts at 460.
            QVERIFY(drawn.Segments.back().x2() <= right);
            QVERIFY(drawn.Segments.back().x1() + 10 > right);
            for (const QLine& dash : drawn.Segments)
                QCOMPARE(dash.y1(), row);
        }
    }

    // Scenarios that share a title are told apart by their files' names in
    // the legend and in the values' columns; others keep their titles.
    void sharedTitlesAddTheFileName_data()
    {
        QTest::addColumn<QStringList>("titles");
        QTest::addColumn<QStringList>("names");
        // Both share a title, so both get their file name.
        QTest::newRow("two of the same") << QStringList{u"試験区1"_qs, u"試験区1"_qs}
                                         << QStringList{u"試験区1 (S0.sabrimo)"_qs, u"試験区1 (S1.sabrimo)"_qs};
        // Only the two that share 試験区1 are extended; 試験区2 keeps its title.
        QTest::newRow("two of three") << QStringList{u"試験区1"_qs, u"試験区2"_qs, u"試験区1"_qs}
                                      << QStringList{u"試験区1 (S0.sabrimo)"_qs, u"試験区2"_qs, u"試験区1 (S2.sabrimo)"_qs};
        QTest::newRow("all different") << QStringList{u"試験区1"_qs, u"試験区2"_qs} << QStringList{u"試験区1"_qs, u"試験区2"_qs};
        // Scenario 0's title equals scenario 1's file-derived name, so the titled one gains its
        // file name while the untitled one stays S1.sabrimo.
        QTest::newRow("a title that is another's file name")
            << QStringList{u"S1.sabrimo"_qs, QString()} << QStringList{u"S1.sabrimo (S0.sabrimo)"_qs, u"S1.sabrimo"_qs};
    }

    void sharedTitlesAddTheFileName()
    {
        QFETCH(QStringList, titles);
        QFETCH(QStringList, names);
        QList<TScenario> scenarios;
        for (const QString& title : titles) {
            TScenario scenario = CompareFixture::B();
            // Only the title differs; the empty QString of the last row leaves that scenario named
            // by its file.
            scenario.leaf.title = title;
            scenarios.append(scenario);
        }
        const TScenarioComparison comparison = Compare(scenarios);
        QVERIFY(comparison.Failures.empty());
        const TCompareGraph graph = ScenarioComparison::PanicleGraph(comparison.Scenarios);
        const TCompareGeometry g = CompareGraphGeometry(graph, Width, Height, Metrics);
        QStringList legend;
        for (const TLegendEntry& entry : g.Legend)
            legend.append(entry.Name);
        QCOMPARE(legend, names);
        // The panicle table's headings are the day column followed by exactly the legend names.
        QCOMPARE(CompareTable(graph).Headings, QStringList{u"日"_qs} + names);
        // The leaf table adds the count's caption to the same name.
        QCOMPARE(CompareTable(ScenarioComparison::LeafGraph(comparison.Scenarios)).Headings[1],
                 names[0] + u" (抵抗性を考慮した病斑数)"_qs);
    }

    // Untitled scenarios of the same file name in two folders go by their paths.
    void sharedFileNamesAddTheFolder()
    {
        // A second temporary folder, removed when this test ends, holds a file of the same name.
        QTemporaryDir other;
        QVERIFY(other.isValid());
        const QString first = m_files.Write(QStringLiteral("同名.sabrimo"), CompareFixture::B());
        const QString second = QDir(other.path()).filePath(QStringLiteral("同名.sabrimo"));
        Scenario::Write(second, CompareFixture::B());
        const TScenarioComparison comparison = ScenarioComparison::Calculate({first, second});
        QCOMPARE(comparison.Scenarios.size(), std::size_t{2});
        // When untitled file names collide, the names become native absolute paths.
        QCOMPARE(comparison.Scenarios[0].Name, QDir::toNativeSeparators(QFileInfo(first).absoluteFilePath()));
        QCOMPARE(comparison.Scenarios[1].Name, QDir::toNativeSeparators(QFileInfo(second).absoluteFilePath()));
    }

    // Each lesion graph says which count it draws: the comparison the
    // resistance-aware one, the single graph the one of every race.
    void lesionGraphsSayWhatTheyDraw()
    {
        const TCompareGeometry compared =
            CompareGraphGeometry(ScenarioComparison::LeafGraph(m_worked.Scenarios), Width, Height, Metrics);
        // Captions sit at (104, 1), 4 pixels right of the plot's left edge in the top margin, and
        // exactly one must be present.
        const TGraphLabel comparedCaption{u"抵抗性を考慮した病斑数"_qs, QPoint(PlotLeft + 4, 1)};
        QVERIFY(std::count(compared.Frame.Labels.begin(), compared.Frame.Labels.end(), comparedCaption) == 1);
        // A's single graph draws the count of every race, so it carries the other caption.
        const TGraphGeometry single = LeafGraphGeometry(*m_worked.Scenarios[0].Total, Width, Height, Metrics);
        const TGraphLabel singleCaption{u"抵抗性を考慮しない病斑数"_qs, QPoint(PlotLeft + 4, 1)};
        QVERIFY(std::count(single.Labels.begin(), single.Labels.end(), singleCaption) == 1);
        // The panicle graph draws one thing only and has no caption.
        const TCompareGeometry panicle =
            CompareGraphGeometry(ScenarioComparison::PanicleGraph(m_worked.Scenarios), Width, Height, Metrics);
        // Nothing may sit at the caption's place in the panicle graph.
        QVERIFY(std::none_of(panicle.Frame.Labels.begin(), panicle.Frame.Labels.end(),
                             [](const TGraphLabel& label) { return label.TopLeft == QPoint(PlotLeft + 4, 1); }));
    }

    // A file that cannot be read or calculated is named with its error and
    // left out; the others are calculated all the same.
    void failedScenariosAreNamedAndLeftOut()
    {
        // The broken file fails in calculation and the absent one in reading, while B succeeds.
        const QString broken = m_files.Write(QStringLiteral("比率不足.sabrimo"), CompareFixture::Broken());
        const QString missing = QDir(m_files.dir.path()).filePath(QStringLiteral("ない.sabrimo"));
        const QString b = m_files.Write(QStringLiteral("B.sabrimo"), CompareFixture::B());
        // Input order is broken, B, missing; Failures keeps that order, and only B is calculated.
        const TScenarioComparison comparison = ScenarioComparison::Calculate({broken, b, missing});

        QCOMPARE(comparison.Scenarios.size(), std::size_t{1});
        // B is untitled, so it is named by its file.
        QCOMPARE(comparison.Scenarios[0].Name, QStringLiteral("B.sabrimo"));
        QCOMPARE(comparison.Failures.size(), std::size_t{2});
        QCOMPARE(comparison.Failures[0].Path, broken);
        QCOMPARE(comparison.Failures[1].Path, missing);

        // The messages are the calculation's and the reader's own.
        TResultList list;
        QString ratioError;
        // Calculating the broken scenario directly gives the message the comparison must carry
        // over unchanged.
        try {
            Scenario::Calculate(CompareFixture::Broken(), true, list);
        } catch (const TSabrimoError& error) {
            ratioError = error.BoxText();
        }
        QVERIFY(!ratioError.isEmpty());
        QCOMPARE(comparison.Failures[0].Message, ratioError);
        // The reader's message names the absent file by its native path.
        QVERIFY(comparison.Failures[1].Message.contains(QDir::toNativeSeparators(missing)));

        const QStringList lines = ScenarioComparison::FailureText(comparison.Failures).split(u'\n');
        // The first line is not checked here; each later line is one failure, written as file
        // name, colon and message.
        QCOMPARE(lines.size(), 3);
        QCOMPARE(lines[1], QStringLiteral("比率不足.sabrimo: ") + ratioError);
        QVERIFY(lines[2].startsWith(QStringLiteral("ない.sabrimo: ")));
        // No failures give no text at all, and with nothing incomplete NoticeText equals
        // FailureText.
        QVERIFY(ScenarioComparison::FailureText({}).isEmpty());
        QCOMPARE(ScenarioComparison::NoticeText(comparison), ScenarioComparison::FailureText(comparison.Failures));
    }

    // A file cut short is compared with the design values for what it
    // lacks, and named with those keys after the failures.
    void cutScenarioIsComparedAndNamed()
    {
        const QString b = m_files.Write(QStringLiteral("B.sabrimo"), CompareFixture::B());
        QFile whole(m_files.Write(QStringLiteral("A.sabrimo"), CompareFixture::A()));
        QVERIFY(whole.open(QIODevice::ReadOnly));
        const QByteArray bytes = whole.readAll();
        // Only the bytes before the first Lines= are kept, so the cut file lacks that key and
        // everything after it.
        const qsizetype count = bytes.indexOf("Lines=");
        QVERIFY(count > 0);
        const QString cut = QDir(m_files.dir.path()).filePath(QStringLiteral("切れた.sabrimo"));
        QFile cutFile(cut);
        QVERIFY(cutFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // Every byte must be written, or the cut file would not end where intended.
        QCOMPARE(cutFile.write(bytes.left(count)), count);
        cutFile.close();
        const QString missing = QDir(m_files.dir.path()).filePath(QStringLiteral("ない.sabrimo"));

        // The cut file is still calculated, so two scenarios result and the absent file is the one
        // failure.
        const TScenarioComparison comparison = ScenarioComparison::Calculate({cut, b, missing});
        QCOMPARE(comparison.Scenarios.size(), std::size_t{2});
        // The title survives the cut, so the cut scenario keeps its name.
        QCOMPARE(comparison.Scenarios[0].Name, QStringLiteral("混植 2 系統"));
        QCOMPARE(comparison.Incomplete.size(), std::size_t{1});
        QCOMPARE(comparison.Incomplete[0].Path, cut);
        const QStringList lines = ScenarioComparison::NoticeText(comparison).split(u'\n');
        // Five lines: the failure part, a blank separator, then a heading and one line per
        // incomplete file naming its lacking key as [Inherit] Lines.
        QCOMPARE(lines.size(), 5);
        QVERIFY(lines[1].startsWith(QStringLiteral("ない.sabrimo: ")));
        QCOMPARE(lines[2], QString());
        QVERIFY(lines[3].startsWith(QStringLiteral("次のシナリオには足りない項目がある")));
        QCOMPARE(lines[4], QStringLiteral("切れた.sabrimo: 次の項目がありません: [Inherit] Lines"));

        // The uncut A with B gives no incomplete files and an empty notice, so the notice above
        // comes only from the cut.
        const TScenarioComparison whole2 = ScenarioComparison::Calculate({whole.fileName(), b});
        QVERIFY(whole2.Incomplete.empty());
        QVERIFY(ScenarioComparison::NoticeText(whole2).isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestCompareGeometry)
#include "tst_comparegeometry.moc"
