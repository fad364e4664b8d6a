#include "graphs/ResultTable.h"
#include "leaf/LeafBlast.h"
#include "platform/MemoryBudget.h"
#include "platform/SabrimoError.h"

#include <QTest>

#include <algorithm>
#include <limits>

namespace {

constexpr std::uint64_t kMost = std::numeric_limits<std::uint64_t>::max();

bool RefusedForMemory(const TMemoryBudget& budget)
{
    try {
        budget.Require();
    } catch (const TSabrimoError& error) {
        return error.Message() == PlatformMessages::OutOfMemory;
    }
    return false;
}

// One line at 100 % with one race on it, over `generations` generations
// of a count that stays 1 (P = 1), so that any number of them calculates.
LeafBlastInputs OneLine(const QString& generations)
{
    LeafBlastInputs inputs;
    inputs.table.SetCell(0, 2, QStringLiteral("系統1"));
    inputs.table.SetCell(2, 0, QStringLiteral("レース1"));
    inputs.table.SetCell(2, 2, QStringLiteral("1"));
    for (int row = 0; row < TInheritTable::RowCount; ++row)
        inputs.ratios.append(row == 2 ? QStringLiteral("100") : QString());
    for (int col = 0; col < TInheritTable::ColCount; ++col)
        inputs.raceCounts.append(col == 2 ? QStringLiteral("1") : QString());
    inputs.P = QStringLiteral("1");
    inputs.G = generations;
    return inputs;
}

}

class TestMemoryBudget : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void sums_data();
    void sums();
    void leafBudgetCountsEveryRecord();
    void calculationAtItsBudget_data();
    void calculationAtItsBudget();
    void inputErrorsComeBeforeMemory();
    void hugeTableRefusedBeforeItsRows();
};

void TestMemoryBudget::sums_data()
{
    QTest::addColumn<std::uint64_t>("available");
    QTest::addColumn<std::uint64_t>("count");
    QTest::addColumn<std::uint64_t>("itemSize");
    QTest::addColumn<std::uint64_t>("bytes");
    QTest::addColumn<bool>("fits");
    QTest::newRow("nothing asked") << std::uint64_t{0} << std::uint64_t{0} << std::uint64_t{16} << std::uint64_t{0}
                                   << true;
    QTest::newRow("exactly what there is") << std::uint64_t{1600} << std::uint64_t{100} << std::uint64_t{16}
                                           << std::uint64_t{1600} << true;
    QTest::newRow("one byte more") << std::uint64_t{1599} << std::uint64_t{100} << std::uint64_t{16}
                                   << std::uint64_t{1600} << false;
    // A product that would wrap round to a small number stays beyond any memory.
    QTest::newRow("a count that overflows") << kMost << (std::uint64_t{1} << 62) << std::uint64_t{16} << kMost
                                            << false;
}

void TestMemoryBudget::sums()
{
    QFETCH(std::uint64_t, available);
    QFETCH(std::uint64_t, count);
    QFETCH(std::uint64_t, itemSize);
    QFETCH(std::uint64_t, bytes);
    QFETCH(bool, fits);
    TMemoryBudget budget(available);
    budget.Add(count, itemSize);
    QCOMPARE(budget.Bytes(), bytes);
    QCOMPARE(budget.Fits(), fits);
    QCOMPARE(RefusedForMemory(budget), !fits);
    // Once beyond any memory, more does not bring it back.
    budget.Add(kMost, kMost);
    budget.AddBytes(1);
    QCOMPARE(budget.Bytes(), kMost);
    QVERIFY(!budget.Fits());
}

// Every row's record takes part until the unnamed ones are dropped: 33
// records of two series of 80-bit numbers, not only the one named line.
void TestMemoryBudget::leafBudgetCountsEveryRecord()
{
    TMemoryBudget budget(0);
    BudgetLeafBlast(OneLine(QStringLiteral("1000")), budget);
    QCOMPARE(budget.Bytes(), std::uint64_t{TInheritTable::RowCount} * (sizeof(TBlastCount) + 2 * 1000 * 16));
    TMemoryBudget none(0);
    BudgetLeafBlast(OneLine(QStringLiteral("-5")), none);
    QCOMPARE(none.Bytes(), std::uint64_t{TInheritTable::RowCount} * sizeof(TBlastCount));
}

void TestMemoryBudget::calculationAtItsBudget_data()
{
    QTest::addColumn<std::uint64_t>("callersPart");
    QTest::addColumn<std::int64_t>("spare");
    QTest::addColumn<bool>("runs");
    // 100,000 generations: 33 records of 3.2 MB while the calculation
    // runs, the one named line and the total after it.
    QTest::newRow("records at their most, just what they need") << std::uint64_t{12345} << std::int64_t{0} << true;
    QTest::newRow("records at their most, one byte short") << std::uint64_t{12345} << std::int64_t{-1} << false;
    // The caller's output beside the two kept records needs more than
    // all 33 records during the calculation.
    QTest::newRow("output at its most, just what it needs") << std::uint64_t{200000000} << std::int64_t{0} << true;
    QTest::newRow("output at its most, one byte short") << std::uint64_t{200000000} << std::int64_t{-1} << false;
}

// The run needs the larger of its two times of most memory: every row's
// record during the calculation, or the kept ones beside the caller's
// part after it. A run at exactly that calculates; one byte less is
// refused before the first record.
void TestMemoryBudget::calculationAtItsBudget()
{
    QFETCH(std::uint64_t, callersPart);
    QFETCH(std::int64_t, spare);
    QFETCH(bool, runs);
    const LeafBlastInputs inputs = OneLine(QStringLiteral("100000"));
    const std::uint64_t record = sizeof(TBlastCount) + 2 * 100000 * 16;
    const std::uint64_t needed = std::max(TInheritTable::RowCount * record, 2 * record + callersPart);

    TMemoryBudget besides(needed + spare);
    besides.AddBytes(callersPart);
    TResultList list;
    if (runs) {
        QVERIFY(CalculateLeafBlast(inputs, list, nullptr, besides));
        QCOMPARE(list.size(), std::size_t(TInheritTable::RowCount));
        QCOMPARE(list[0]->GenerationCount, 100000);
        return;
    }
    try {
        CalculateLeafBlast(inputs, list, nullptr, besides);
        QFAIL("the calculation ran");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), PlatformMessages::OutOfMemory);
    }
    QVERIFY(list.empty());
}

// A calculation that could not run whatever the memory says why first.
void TestMemoryBudget::inputErrorsComeBeforeMemory()
{
    LeafBlastInputs inputs = OneLine(QStringLiteral("2000000000"));
    inputs.ratios[2] = QStringLiteral("60");
    TResultList list;
    try {
        CalculateLeafBlast(inputs, list, nullptr, TMemoryBudget(0));
        QFAIL("the calculation did not fail");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), LeafBlastMessages::RatioSum);
    }
}

// A table of more rows than memory holds is refused before its first row,
// with the program's message rather than the allocator's exception.
void TestMemoryBudget::hugeTableRefusedBeforeItsRows()
{
    std::int64_t labelled = 0;
    try {
        ValueColumns(QStringLiteral("世代"), {QStringLiteral("合計")}, std::int64_t{1} << 40,
                     [&labelled](std::int64_t k) {
                         ++labelled;
                         return QString::number(k);
                     },
                     [](qsizetype, std::int64_t) { return std::optional<long double>(1.0L); });
        QFAIL("the table was made");
    } catch (const TSabrimoError& error) {
        QCOMPARE(error.Message(), PlatformMessages::OutOfMemory);
    }
    QCOMPARE(labelled, std::int64_t{0});
}

QTEST_GUILESS_MAIN(TestMemoryBudget)
#include "tst_memorybudget.moc"
