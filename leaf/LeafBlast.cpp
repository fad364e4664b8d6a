/*
 * Computes leaf-blast lesion counts over infection generations for each line of a mixture and for
 * the field total, from the ratio, race-count and infection-table texts. CalculateLeafBlast parses
 * and checks the inputs and tests two memory peaks before it makes any record. It then builds one
 * record per table row, so that list[k] belongs to row k, and grows each race's count generation
 * by generation. Each line adds its share into its own record, and each line's series is then
 * added into the total at index 0. LeafRecordNames gives the same row order and leaves rows
 * without a positive ratio unnamed, so that RemoveUnnamedRecords can drop them afterwards.
 */
#include "leaf/LeafBlast.h"

#include "leaf/VelFuncs.h"
#include "platform/CalculationProgress.h"
#include "platform/ExtendedMath.h"
#include "platform/MemoryBudget.h"
#include "platform/SabrimoError.h"

#include <algorithm>

using namespace ExtendedMath;

namespace {

constexpr int kFirstBodyIndex = 2; // row 0 / column 0 hold names, 1 is a separator

// A line's share of a count: (x × weight) ÷ 100, in that order.
long double Share(long double x, long double weight)
{
    // Example: x = 6.5 with a weight of 50 gives 6.5 × 50 = 325, then 325 ÷ 100 = 3.25.
    return Div(Mul(x, weight), 100.0L);
}

}

bool CalculateLeafBlast(const LeafBlastInputs& inputs, TResultList& list, TCalculationProgress* progress,
                        TMemoryBudget besides)
{
    RequireExtendedPrecision();
    const TInheritTable& table = inputs.table;
    const int rows = TInheritTable::RowCount;
    const int cols = TInheritTable::ColCount;

    // Sized to every row so that ratio[k] lines up with table row k; rows 0 and 1 stay 0.
    std::vector<long double> ratio(rows, 0.0L);
    long double sum = 0.0L;
    int lines = 0;
    for (int k = kFirstBodyIndex; k < rows; ++k) {
        ratio[k] = ParseNumber(inputs.ratios.value(k), 0.0L);
        // Only a positive ratio counts toward the sum and the line count, and the names use the
        // same test.
        if (ratio[k] > 0.0L) {
            sum = Add(ratio[k], sum);
            ++lines;
        }
    }
    // Exact comparison on the extended sum: 33.4 + 33.3 + 33.3 passes.
    if (!inputs.equalMixture && sum != 100.0L)
        throw TSabrimoError(LeafBlastMessages::RatioSum);
    // With the equal-mixture switch off, all-zero ratios fail the sum check above first, since
    // their sum is 0.
    if (lines == 0)
        throw TSabrimoError(LeafBlastMessages::NoLine);

    // Holds the table columns whose race-count cell is not blank; the loop below reads counts[r]
    // beside racesInPlay[r].
    std::vector<int> racesInPlay;
    for (int c = kFirstBodyIndex; c < cols; ++c) {
        if (!TInheritTable::IsBlank(inputs.raceCounts.value(c)))
            racesInPlay.push_back(c);
    }
    if (racesInPlay.empty())
        throw TSabrimoError(LeafBlastMessages::NoRace);

    const long double border = ParseNumber(inputs.Border, 0.0L);
    const long double P = ParseWholeNumber(inputs.P, 0);
    const long double A = ParseNumber(inputs.A, 0.0L);
    const std::int32_t G = LeafGenerationCount(inputs);

    // Checked before the budgets, which would otherwise size records from a negative count.
    if (G < 0)
        throw TSabrimoError(PlatformMessages::RangeCheck);
    // A fresh budget over the same available bytes, so the running peak of all row records is
    // tested on its own; the kept records are then added to `besides` and tested with what the
    // caller keeps.
    TMemoryBudget during(besides.AvailableBytes());
    BudgetLeafBlast(inputs, during);
    during.Require();
    BudgetKeptRecords(inputs, besides);
    besides.Require();
    // A step is one generation: of a record's series as it is cleared, of
    // one race on one line, or of the line's share of the total.
    const std::int64_t G64 = G;
    const auto races = static_cast<std::int64_t>(racesInPlay.size());
    // The records count G per row. Each body row adds G per race plus G for its sum into the
    // total: with G = 4 and 2 races, that is 4 × 2 + 4 = 12 steps per body row.
    TProgressCounter steps(progress, G64 * rows + G64 * (rows - kFirstBodyIndex) * (races + 1));
    const QStringList names = LeafRecordNames(inputs);
    // The total goes at index 0 and the placeholder at index 1, matching LeafRecordNames, so body
    // row k lands at index k.
    list.push_back(std::make_unique<TBlastCount>(names[0], G, border));
    list.push_back(std::make_unique<TBlastCount>(names[1], G, border));
    if (!steps.Add(2 * G64))
        return false;
    for (int k = kFirstBodyIndex; k < rows; ++k) {
        list.push_back(std::make_unique<TBlastCount>(names[k], G, border));
        if (!steps.Add(G64))
            return false;
    }

    // A race's initial count is the same on every line: read once per race.
    std::vector<long double> counts;
    counts.reserve(racesInPlay.size());
    for (const int c : racesInPlay)
        counts.push_back(ParseFraction(inputs.raceCounts.value(c)));

    TBlastCount& total = *list[0];
    for (int k = kFirstBodyIndex; k < rows; ++k) {
        TBlastCount& line = *list[static_cast<std::size_t>(k)];
        for (std::size_t r = 0; r < racesInPlay.size(); ++r) {
            const int c = racesInPlay[r];
            const long double e = table.Cell(c, k) == QLatin1String("1") ? ratio[k] : 0.0L;
            const long double N = counts[r];
            // Checked inside the line loop, so the error comes on the first body row, after every
            // record has been made.
            if (N > 1.0L)
                throw TSabrimoError(LeafBlastMessages::CountAboveOne);
            // x at generation j is N × (P × A)^j with more than one line, and N × P^j otherwise.
            // With N = 1, P = 10, A = 0.65 and two lines this gives 1, 6.5 and 42.25.
            long double x = N;
            for (std::int32_t j = 0; j < G; ++j) {
                if (j > 0) {
                    x = Mul(x, P);
                    // Self-infection only matters where lines are mixed.
                    if (lines > 1)
                        x = Mul(x, A);
                }
                // e is the line's ratio only where the table cell is exactly "1", so a resistant
                // cell adds 0 here. The no-resistance series below always uses the ratio.
                line.SetLesions(j, Add(line.GetLesions(j), Share(x, e)));
                line.SetLesionsNoResistance(j, Add(line.GetLesionsNoResistance(j), Share(x, ratio[k])));
                if (!steps.Step())
                    return false;
            }
        }
        // Runs after all races of the line; the total's series start at 0 from the constructor and
        // collect every body row, where a zero ratio adds 0.
        for (std::int32_t j = 0; j < G; ++j) {
            total.SetLesions(j, Add(line.GetLesions(j), total.GetLesions(j)));
            total.SetLesionsNoResistance(j, Add(line.GetLesionsNoResistance(j), total.GetLesionsNoResistance(j)));
            if (!steps.Step())
                return false;
        }
    }
    // Reports the progress once more without adding a step and returns its answer.
    return steps.Add(0);
}

QStringList LeafRecordNames(const LeafBlastInputs& inputs)
{
    // The placeholder's empty name makes RemoveUnnamedRecords drop it.
    QStringList names{QStringLiteral("合計"), QString()};
    for (int k = kFirstBodyIndex; k < TInheritTable::RowCount; ++k)
        names.append(ParseNumber(inputs.ratios.value(k), 0.0L) > 0.0L ? inputs.table.Cell(0, k) : QString());
    return names;
}

std::size_t NamedRecordCount(const LeafBlastInputs& inputs)
{
    const QStringList names = LeafRecordNames(inputs);
    // A row with a positive ratio but an empty name cell is not counted, matching its record being
    // dropped.
    return static_cast<std::size_t>(std::count_if(names.begin(), names.end(), [](const QString& name) { return !name.isEmpty(); }));
}

std::int32_t LeafGenerationCount(const LeafBlastInputs& inputs)
{
    return ParseWholeNumber(inputs.G, 0);
}

void BudgetLeafBlast(const LeafBlastInputs& inputs, TMemoryBudget& budget)
{
    // The list holds every row's record until the unnamed ones are dropped.
    const std::int32_t generations = LeafGenerationCount(inputs);
    // One record for every table row, with no day steps, since the daily series do not exist while
    // the calculation runs.
    for (int k = 0; k < TInheritTable::RowCount; ++k)
        TBlastCount::Budget(budget, generations, 0);
}

void BudgetKeptRecords(const LeafBlastInputs& inputs, TMemoryBudget& budget)
{
    // Each count parses every ratio: taken once, not once a record.
    const std::size_t records = NamedRecordCount(inputs);
    const std::int32_t generations = LeafGenerationCount(inputs);
    // The day steps are left at 0 here; a caller that adds panicle days budgets them in `besides`.
    for (std::size_t k = 0; k < records; ++k)
        TBlastCount::Budget(budget, generations, 0);
}

void RemoveUnnamedRecords(TResultList& list)
{
    // erase_if keeps the order of the remaining records, so the total stays first.
    std::erase_if(list, [](const std::unique_ptr<TBlastCount>& record) { return record->Name.isEmpty(); });
}
