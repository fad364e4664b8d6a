#pragma once

#include <cstdint>

// What a long calculation tells the window that started it: how many of
// its steps are done, so that the window can show it, and whether to go
// on, so that the user can stop it. The calculation only reports; its
// arithmetic is the same with a progress and without one.
class TCalculationProgress {
public:
    virtual ~TCalculationProgress() = default;
    // `done` of `total` steps: total is above 0 and stays the same within
    // one calculation, done never falls and ends equal to total. False asks
    // the calculation to stop where it is.
    virtual bool Report(std::int64_t done, std::int64_t total) = 0;
};

// Counts the steps of one calculation and reports them every Interval
// steps, which keeps the report out of the model's running time; without
// a progress, or without steps to do, it only counts.
class TProgressCounter {
public:
    // A few milliseconds of the leaf model's generations.
    static constexpr std::int64_t Interval = 16384;

    TProgressCounter(TCalculationProgress* progress, std::int64_t total) : m_progress(progress), m_total(total) {}

    // One step more; false once the progress asked to stop.
    bool Step() { return ++m_pending < Interval || Flush(); }
    // `steps` more at once, reported now; false once the progress asked to stop.
    bool Add(std::int64_t steps)
    {
        m_pending += steps;
        return Flush();
    }

private:
    bool Flush()
    {
        m_done += m_pending;
        m_pending = 0;
        return m_progress == nullptr || m_total == 0 || m_progress->Report(m_done, m_total);
    }

    TCalculationProgress* m_progress;
    std::int64_t m_total;
    std::int64_t m_done = 0;
    std::int64_t m_pending = 0;
};
