#include "scenario/ScenarioComparison.h"

#include "graphs/LeafGraph.h"
#include "graphs/PanicleGraph.h"
#include "leaf/LeafBlast.h"
#include "panicle/PanicleSettings.h"
#include "platform/NumberParse.h"
#include "platform/SabrimoError.h"
#include "scenario/Scenario.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>

namespace ScenarioComparison {

TScenarioComparison Calculate(const QStringList& paths)
{
    TScenarioComparison comparison;
    for (const QString& path : paths) {
        try {
            const TScenario scenario = Scenario::Read(path);
            TResultList list;
            Scenario::Calculate(scenario, true, list);
            if (list.empty())
                throw TSabrimoError(QStringLiteral("計算結果がありません"));
            comparison.Scenarios.push_back({Scenario::DisplayName(scenario, path), std::move(list.front())});
        } catch (...) {
            comparison.Failures.push_back({path, CurrentErrorText()});
        }
    }
    return comparison;
}

QString FailureText(const std::vector<TScenarioFailure>& failures)
{
    if (failures.empty())
        return {};
    QStringList lines{QStringLiteral("次のシナリオは計算できなかったため、比較に含めていません")};
    for (const TScenarioFailure& failure : failures)
        lines.append(QStringLiteral("%1: %2").arg(QFileInfo(failure.Path).fileName(), failure.Message));
    return lines.join(QLatin1Char('\n'));
}

TCompareGraph LeafGraph(const std::vector<TComparedScenario>& scenarios)
{
    TCompareGraph graph;
    long double largest = 0;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const TBlastCount& total = *scenarios[s].Total;
        for (std::int32_t g = 0; g < total.GenerationCount; ++g)
            largest = std::max(largest, total.GetLesions(g));
        graph.Count = std::max<std::int64_t>(graph.Count, total.GenerationCount);
        graph.Thresholds.push_back(total.Border);
        graph.Series.push_back({scenarios[s].Name, static_cast<int>(s), [&total](std::int64_t g) -> std::optional<long double> {
                                    if (g >= total.GenerationCount)
                                        return std::nullopt;
                                    return total.GetLesions(static_cast<std::int32_t>(g));
                                }});
    }
    graph.Axis = LeafAxisAbove(largest);
    graph.SlotLabel = [](std::int64_t g) { return QString::number(g + 1); };
    graph.SlotTitle = QStringLiteral("世代");
    graph.SlotHeading = QStringLiteral("世代");
    graph.ValueTitle = QStringLiteral("病斑数(個)");
    return graph;
}

TCompareGraph PanicleGraph(const std::vector<TComparedScenario>& scenarios, long double threshold)
{
    // The day of each step of every total, once each, in order: scenarios
    // of different day intervals share the days they have in common.
    std::vector<std::int64_t> days;
    long double largest = 0;
    for (const TComparedScenario& scenario : scenarios) {
        const TBlastCount& total = *scenario.Total;
        for (std::int32_t k = 0; k < total.DayCount(); ++k) {
            days.push_back(std::int64_t{k} * total.DayInterval());
            largest = std::max(largest, total.GetDamageRate(k));
        }
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());

    TCompareGraph graph;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const TBlastCount& total = *scenarios[s].Total;
        graph.Series.push_back({scenarios[s].Name, static_cast<int>(s),
                                [&total, days](std::int64_t slot) -> std::optional<long double> {
                                    const std::int64_t day = days[static_cast<std::size_t>(slot)];
                                    const int interval = total.DayInterval();
                                    if (interval == 0 || day % interval != 0 || day / interval >= total.DayCount())
                                        return std::nullopt;
                                    return total.GetDamageRate(static_cast<std::int32_t>(day / interval));
                                }});
    }
    graph.Axis = PanicleAxisAbove(largest);
    graph.Thresholds.push_back(threshold);
    graph.Count = static_cast<std::int64_t>(days.size());
    graph.SlotLabel = [days](std::int64_t slot) { return QString::number(days[static_cast<std::size_t>(slot)]); };
    graph.SlotTitle = QStringLiteral("日");
    graph.SlotHeading = QStringLiteral("日");
    graph.ValueTitle = QStringLiteral("被害籾率(％)");
    return graph;
}

long double PanicleThreshold()
{
    return ParseNumber(PanicleSettings::Values{}.threshold, 0);
}

}
