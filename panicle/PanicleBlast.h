#pragma once

#include "leaf/LeafBlast.h"

#include <QString>

#include <cstdint>

// The panicle-blast parameters as numbers.
struct PanicleParams {
    std::uint16_t K = 70;          // upper limit of the damaged-grain rate, %
    long double a = 0.00002L;
    long double b = 0.9L;
    std::uint16_t dayMax = 50;
    std::uint16_t dayInterval = 10;
    long double h = 1.0L;          // field resistance
    long double j = 1.0L;          // fertiliser level
    long double m = 1.0L;          // fungicide effect
    long double n = 1.0L;          // low-temperature coefficient after heading
};

// The parameter texts as the panicle-blast window's edits hold them.
struct PanicleTexts {
    QString K = QStringLiteral("70");
    QString a = QStringLiteral("0.00002");
    QString b = QStringLiteral("0.9");
    QString dayMax = QStringLiteral("50");
    QString dayInterval = QStringLiteral("10");
    QString h = QStringLiteral("1");
    QString j = QStringLiteral("1");
    QString m = QStringLiteral("1");
    QString n = QStringLiteral("1");
    bool lowTemperature = true;    // off: n is 1 whatever its text
};

// The number read from `text` (the upper bound when it is not one), held
// within lower..upper.
long double ReadClamped(const QString& text, long double upper, long double lower);

// Texts that are not numbers take fixed values; K and the day settings keep
// only their low 16 bits.
PanicleParams ConvertPanicleTexts(const PanicleTexts& texts);

// The field total's lesion figure rounded half up to two decimals, as the
// window shows it and the model uses it.
long double RoundedTotalFigure(long double figure);
// 15, or the integer part of the figure plus one above 15.
std::int32_t FigureCeiling(long double figure);

// Fills the daily damaged-grain rates of every record of the list (the
// total first); throws TSabrimoError on a floating-point failure, leaving
// the records already processed with their new values. With a progress,
// tells it the days done as it goes; false when the progress asked to
// stop, the records then part old, part new, to be calculated again.
bool CalculatePanicle(TResultList& list, const PanicleParams& params, TCalculationProgress* progress = nullptr);

// Adds to `budget` the day steps a calculation with these parameters gives
// `records` records; CalculatePanicle asks for them before sizing the first.
void BudgetPanicle(TMemoryBudget& budget, std::size_t records, const PanicleParams& params);
