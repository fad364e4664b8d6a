#pragma once

#include "leaf/InheritTable.h"
#include "leaf/VelBlastCount.h"
#include "platform/MemoryBudget.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class TCalculationProgress;

// The results of one calculation, owning its records: the field total
// ("合計") first, then one record per line that takes part.
using TResultList = std::vector<std::unique_ptr<TBlastCount>>;

// The texts of the leaf-blast inputs exactly as the main window holds them.
struct LeafBlastInputs {
    TInheritTable table;  // line names, race names and "1" where the race infects the line
    QStringList ratios;   // mixing ratio in percent, indexed by table row
    QStringList raceCounts; // initial lesion count, indexed by table column
    QString P = QStringLiteral("10");
    QString A = QStringLiteral("0.65");
    QString G = QStringLiteral("4");
    QString Border = QStringLiteral("68.65625");
    bool equalMixture = false; // the ratios need not add up to 100
};

// Fills `list` with one record per table row (the total, a placeholder and
// one per line row) or throws TSabrimoError with the first input failure;
// records already added stay in the list. With a progress, tells it the
// generations done as it goes; false when the progress asked to stop, the
// list then holding what was begun, to be dropped.
// `besides` holds what the caller's run will keep beside the list once the
// unnamed records are dropped (its output, the panicle days), against the
// memory available when it was made. Once the inputs have passed their
// checks, both times of most memory must fit: every row's record while the
// calculation runs (BudgetLeafBlast), and the named ones beside `besides`
// after it (BudgetKeptRecords); otherwise "メモリが足りません" is thrown
// before the first record is made.
bool CalculateLeafBlast(const LeafBlastInputs& inputs, TResultList& list, TCalculationProgress* progress = nullptr,
                        TMemoryBudget besides = TMemoryBudget());

// The name of each record CalculateLeafBlast makes, in its order: "合計",
// an unnamed placeholder, then one per line row, its name where its ratio
// is above 0 and empty otherwise.
QStringList LeafRecordNames(const LeafBlastInputs& inputs);
// The records the list keeps once the unnamed ones are dropped.
std::size_t NamedRecordCount(const LeafBlastInputs& inputs);
// The generation count the calculation reads from the inputs' text.
std::int32_t LeafGenerationCount(const LeafBlastInputs& inputs);

// Adds to `budget` what CalculateLeafBlast holds at once for these inputs:
// every record of its list, the unnamed ones too, with their generations.
void BudgetLeafBlast(const LeafBlastInputs& inputs, TMemoryBudget& budget);
// Adds to `budget` the records the list keeps once the unnamed ones are
// dropped, with their generations.
void BudgetKeptRecords(const LeafBlastInputs& inputs, TMemoryBudget& budget);

// Drops the records without a name, keeping the order of the others.
void RemoveUnnamedRecords(TResultList& list);

namespace LeafBlastMessages {
inline const QString RatioSum = QStringLiteral("混植比率が 100% でありません");
inline const QString NoLine = QStringLiteral("系統が選択されていません");
inline const QString NoRace = QStringLiteral("菌レースが選択されていません");
inline const QString CountAboveOne = QStringLiteral("初期病斑数は１以下にしてください");
}
