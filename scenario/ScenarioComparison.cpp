/*
 * Reads each scenario file, calculates its leaf and panicle blast, and gathers what each gave into
 * one comparison: the compared scenarios, the files that failed, and the files that lacked keys.
 * Each file drives its own share of the caller's progress, so one bar runs across all the files.
 * The compared scenarios' names are told apart only once every file is read. LeafGraph and
 * PanicleGraph turn the comparison into series over generations or days; their series read each
 * scenario's total by reference, so the scenarios must outlive the graph.
 */
#include "scenario/ScenarioComparison.h"

#include "graphs/LeafGraph.h"
#include "graphs/PanicleGraph.h"
#include "leaf/LeafBlast.h"
#include "platform/CalculationProgress.h"
#include "platform/SabrimoError.h"
#include "scenario/Scenario.h"

#include <QFileInfo>

#include <algorithm>
#include <cstdint>

namespace ScenarioComparison {
namespace {

// One file's part of the comparison's progress: the files' step counts
// are known only as each is calculated, so each has an equal share. Its
// leaf generations move through the share; its panicle days, which start
// their count again, hold it where it is and can still be cancelled.
class TShareOfProgress : public TCalculationProgress {
public:
    // Each file's share in progress units. For example, file 1 of 3 halfway through its leaf
    // generations reports 65536 + 32768 of 196608.
    static constexpr std::int64_t Share = 1 << 16;

    TShareOfProgress(TCalculationProgress* whole, std::int64_t index, std::int64_t count)
        : m_whole(whole), m_index(index), m_count(count)
    {
    }
    bool Report(std::int64_t done, std::int64_t total) override
    {
        // The max keeps the bar from going back when the panicle days restart their count. For
        // example, leaf 5 of 10 gives 32768, and panicle day 1 of 100 would give 655, so it stays
        // at 32768.
        m_done = std::max(m_done, done * Share / total);
        return m_whole->Report(m_index * Share + m_done, m_count * Share);
    }

private:
    TCalculationProgress* m_whole;
    std::int64_t m_done = 0;
    std::int64_t m_index;
    std::int64_t m_count;
};

// The names each scenario goes by, told apart where they repeat.
void TellApart(std::vector<TComparedScenario>& scenarios, const QStringList& paths)
{
    QStringList names;
    for (const TComparedScenario& scenario : scenarios)
        names.append(scenario.Name);
    names = Scenario::DistinctNames(names, paths);
    for (std::size_t s = 0; s < scenarios.size(); ++s)
        scenarios[s].Name = names[qsizetype(s)];
}

}

TScenarioComparison Calculate(const QStringList& paths, TCalculationProgress* progress)
{
    TScenarioComparison comparison;
    // Only the paths whose scenarios reached Scenarios, in the same order, so that DistinctNames
    // pairs each name with its own path.
    QStringList compared;
    const std::int64_t files = paths.size();
    for (std::int64_t index = 0; index < files; ++index) {
        const QString& path = paths[index];
        try {
            QString missingKeys;
            const TScenario scenario = Scenario::Read(path, TextFile::TSource::RegularFile, &missingKeys);
            TResultList list;
            // A new share for each file, so each starts from nothing within its own slot.
            TShareOfProgress share(progress, index, files);
            // False means the user asked to stop: what was gathered so far is returned, and its
            // names are not told apart.
            if (!Scenario::Calculate(scenario, true, list, progress ? &share : nullptr)) {
                comparison.Stopped = true;
                return comparison;
            }
            if (list.empty())
                throw TSabrimoError(QStringLiteral("計算結果がありません"));
            comparison.Scenarios.push_back(
                {Scenario::DisplayName(scenario, path), std::move(list.front()), Scenario::PanicleThreshold(scenario)});
            compared.append(path);
            if (!missingKeys.isEmpty())
                comparison.Incomplete.push_back({path, Scenario::MissingKeysText(missingKeys)});
        } catch (...) {
            // Any error, the empty result included, drops this file from the comparison and the
            // loop goes on to the next one.
            comparison.Failures.push_back({path, CurrentErrorText()});
        }
        // A file that failed early fills its share too.
        if (progress && !progress->Report((index + 1) * TShareOfProgress::Share, files * TShareOfProgress::Share)) {
            comparison.Stopped = true;
            return comparison;
        }
    }
    // Done after the loop, because a clash can only be known once every name is in.
    TellApart(comparison.Scenarios, compared);
    return comparison;
}

// Empty when nothing failed, so a caller can skip the notice.
QString FailureText(const std::vector<TScenarioFailure>& failures)
{
    if (failures.empty())
        return {};
    QStringList lines{QStringLiteral("次のシナリオは計算できなかったため、比較に含めていません")};
    for (const TScenarioFailure& failure : failures)
        lines.append(QStringLiteral("%1: %2").arg(QFileInfo(failure.Path).fileName(), failure.Message));
    return lines.join(QLatin1Char('\n'));
}

// Failures come first, then incomplete files, with a blank line between them; empty when neither
// happened.
QString NoticeText(const TScenarioComparison& comparison)
{
    QStringList parts;
    if (!comparison.Failures.empty())
        parts.append(FailureText(comparison.Failures));
    if (!comparison.Incomplete.empty()) {
        QStringList lines{QStringLiteral("次のシナリオには足りない項目があるため、その項目を初期値として比較しています")};
        for (const TScenarioFailure& file : comparison.Incomplete)
            lines.append(QStringLiteral("%1: %2").arg(QFileInfo(file.Path).fileName(), file.Message));
        parts.append(lines.join(QLatin1Char('\n')));
    }
    return parts.join(QStringLiteral("\n\n"));
}

TCompareGraph LeafGraph(const std::vector<TComparedScenario>& scenarios)
{
    TCompareGraph graph;
    // The largest lesion count over every scenario, so all of them share one axis.
    long double largest = 0;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const TBlastCount& total = *scenarios[s].Total;
        for (std::int32_t g = 0; g < total.GenerationCount; ++g)
            largest = std::max(largest, total.GetLesions(g));
        // The longest generation run sets the slot count; a shorter scenario gives no value past
        // its own end.
        graph.Count = std::max<std::int64_t>(graph.Count, total.GenerationCount);
        graph.Thresholds.push_back({total.Border, static_cast<int>(s)});
        // Builds a reader for one count per generation. It holds `total` by reference, so the
        // graph reads the scenario's own totals.
        const auto count = [&total](long double (TBlastCount::*read)(std::int32_t) const) {
            return [&total, read](std::int64_t g) -> std::optional<long double> {
                if (g >= total.GenerationCount)
                    return std::nullopt;
                return (total.*read)(static_cast<std::int32_t>(g));
            };
        };
        const QString& name = scenarios[s].Name;
        graph.Series.push_back({name, static_cast<int>(s), count(&TBlastCount::GetLesions)});
        graph.TableColumns.push_back({LesionColumn(name, LesionsCaption), static_cast<int>(s), count(&TBlastCount::GetLesions)});
        graph.TableColumns.push_back({LesionColumn(name, LesionsNoResistanceCaption), static_cast<int>(s),
                                      count(&TBlastCount::GetLesionsNoResistance)});
    }
    graph.Axis = LeafAxisAbove(largest);
    graph.SlotLabel = [](std::int64_t g) { return QString::number(g + 1); };
    graph.SlotTitle = QStringLiteral("世代");
    graph.SlotHeading = QStringLiteral("世代");
    graph.ValueTitle = QStringLiteral("病斑数(個)");
    graph.Caption = LesionsCaption;
    return graph;
}

TCompareGraph PanicleGraph(const std::vector<TComparedScenario>& scenarios)
{
    // The day of each step of every total, once each, in order: scenarios
    // of different day intervals share the days they have in common.
    std::vector<std::int64_t> days;
    long double largest = 0;
    for (const TComparedScenario& scenario : scenarios) {
        const TBlastCount& total = *scenario.Total;
        for (std::int32_t k = 0; k < total.DayCount(); ++k) {
            // For example, interval 5 with 3 steps gives 0, 5, 10, and interval 2 with 4 steps
            // gives 0, 2, 4, 6. Merged, they give 0, 2, 4, 5, 6, 10.
            days.push_back(std::int64_t{k} * total.DayInterval());
            largest = std::max(largest, total.GetDamageRate(k));
        }
    }
    std::sort(days.begin(), days.end());
    days.erase(std::unique(days.begin(), days.end()), days.end());

    TCompareGraph graph;
    for (std::size_t s = 0; s < scenarios.size(); ++s) {
        const TBlastCount& total = *scenarios[s].Total;
        graph.Thresholds.push_back({scenarios[s].PanicleThreshold, static_cast<int>(s)});
        graph.Series.push_back({scenarios[s].Name, static_cast<int>(s),
                                [&total, days](std::int64_t slot) -> std::optional<long double> {
                                    const std::int64_t day = days[static_cast<std::size_t>(slot)];
                                    const int interval = total.DayInterval();
                                    // A shared day belongs to this scenario only when it is a
                                    // multiple of its interval within its step count. For example,
                                    // day 5 gives nothing for interval 2. The zero check keeps the
                                    // division from being by zero.
                                    if (interval == 0 || day % interval != 0 || day / interval >= total.DayCount())
                                        return std::nullopt;
                                    return total.GetDamageRate(static_cast<std::int32_t>(day / interval));
                                }});
    }
    graph.Axis = PanicleAxisAbove(largest);
    graph.Count = static_cast<std::int64_t>(days.size());
    // Slots are labelled by their day, not their index, since the days need not be evenly spaced.
    graph.SlotLabel = [days](std::int64_t slot) { return QString::number(days[static_cast<std::size_t>(slot)]); };
    graph.SlotTitle = QStringLiteral("日");
    graph.SlotHeading = QStringLiteral("日");
    graph.ValueTitle = QStringLiteral("被害籾率(％)");
    return graph;
}

}
