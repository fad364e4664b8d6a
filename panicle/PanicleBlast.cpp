/*
 * Turns the panicle-blast window's texts into numbers and fills each result record's daily
 * damaged-grain rates. ConvertPanicleTexts applies fallbacks and clamps. CalculatePanicle takes
 * the field total's lesion figure from the first record, gives each later record its share by last
 * lesions, and writes factor × a^(b^day) for every day step. Memory for all records is budgeted
 * before any is sized, and a progress counter can stop the loop between days.
 */
#include "panicle/PanicleBlast.h"

#include "leaf/VelFuncs.h"
#include "platform/CalculationProgress.h"
#include "platform/ExtendedMath.h"
#include "platform/MemoryBudget.h"

using namespace ExtendedMath;

long double ReadClamped(const QString& text, long double upper, long double lower)
{
    // A text that is not a number reads as the upper bound: "x" for h gives 1, while "-2" gives 0.
    const long double value = ParseNumber(text, upper);
    if (value > upper)
        return upper;
    if (value < lower)
        return lower;
    return value;
}

PanicleParams ConvertPanicleTexts(const PanicleTexts& texts)
{
    const auto word = [](const QString& text, std::int32_t fallback) {
        // The cast keeps the low 16 bits, so "70000" becomes 4464.
        return static_cast<std::uint16_t>(ParseWholeNumber(text, fallback));
    };
    PanicleParams params;
    params.K = word(texts.K, 70);
    params.a = ParseNumber(texts.a, 0.00002L);
    params.b = ParseNumber(texts.b, 0.9L);
    params.dayMax = word(texts.dayMax, 50);
    params.dayInterval = word(texts.dayInterval, 10);
    params.h = ReadClamped(texts.h, 1.0L, 0.0L);
    params.j = ReadClamped(texts.j, 1.0L, 0.0L);
    params.m = ReadClamped(texts.m, 1.0L, 0.0L);
    // With the switch off, n is 1 and leaves the scale unchanged.
    params.n = texts.lowTemperature ? ReadClamped(texts.n, 9999.0L, 1.0L) : 1.0L;
    return params;
}

long double RoundedTotalFigure(long double figure)
{
    // For example, 3.456 × 100 + 0.5 = 346.1, whose integer part 346 gives 3.46.
    return Div(Int(Add(Mul(figure, 100.0L), 0.5L)), 100.0L);
}

std::int32_t FigureCeiling(long double figure)
{
    if (figure <= 15.0L)
        return 15;
    // For example, 15.2 gives 16, and 15.0 gives 15.
    return static_cast<std::int32_t>(Int(figure)) + 1;
}

bool CalculatePanicle(TResultList& list, const PanicleParams& params, TCalculationProgress* progress)
{
    RequireExtendedPrecision();
    if (list.empty())
        return true;
    const long double totalFigure = list[0]->TransformedLesions();
    const std::int32_t ceiling = FigureCeiling(totalFigure);
    const long double rounded = RoundedTotalFigure(totalFigure);
    const long double totalLast = list[0]->LastLesions();

    TMemoryBudget budget;
    BudgetPanicle(budget, list.size(), params);
    budget.Require();

    // All records share this product, K·h·j·m·n: 70 with every other factor 1.
    const long double scale = Mul(Mul(Mul(Mul(static_cast<long double>(params.K), params.h), params.j), params.m),
                                  params.n);
    // Every record takes the same days: the first one's count gives the steps.
    list[0]->SetDayInterval(params.dayInterval);
    list[0]->SetMaxDays(params.dayMax);
    TProgressCounter steps(progress, static_cast<std::int64_t>(list.size()) * list[0]->DayCount());
    for (std::size_t i = 0; i < list.size(); ++i) {
        TBlastCount& record = *list[i];
        record.SetDayInterval(params.dayInterval);
        record.SetMaxDays(params.dayMax);

        // A line's figure is its share of the field's: a field without any
        // lesions has no share to give and no damage.
        long double figure = rounded;
        if (i > 0)
            figure = totalLast == 0.0L ? 0.0L : Div(Mul(rounded, record.LastLesions()), totalLast);
        const long double factor = Mul(scale, Div(figure, static_cast<long double>(ceiling)));

        const std::int32_t days = record.DayCount();
        for (std::int32_t t = 0; t < days; ++t) {
            // Day steps are spaced by the interval: with an interval of 10, step t = 2 is day 20.
            const long double day = static_cast<long double>(t) * params.dayInterval;
            const long double w = Power(params.a, Power(params.b, day));
            record.SetDamageRate(t, Mul(factor, w));
            if (!steps.Step())
                return false;
        }
    }
    return steps.Add(0);
}

void BudgetPanicle(TMemoryBudget& budget, std::size_t records, const PanicleParams& params)
{
    // Each record is budgeted with the same day count, taken from dayMax and dayInterval.
    for (std::size_t i = 0; i < records; ++i)
        TBlastCount::Budget(budget, 0, TBlastCount::DayCountOf(params.dayMax, params.dayInterval));
}
