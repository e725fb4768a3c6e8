// Time sources the game reads: wall clock and processor clock. Tests install their own.
#pragma once

#include <cstdint>
#include <memory>

namespace zen {

class Clock {
public:
    virtual ~Clock() = default;
    // Whole seconds since 1970-01-01 UTC.
    virtual std::int64_t wallSeconds() = 0;
    // Seconds of processor time used by the process (monotonic within a run).
    virtual double processorSeconds() = 0;

    // The clock every caller uses; the system clock unless replaced. Main thread only.
    static Clock& current();
    // Replaces the clock (nullptr restores the system clock) and returns the previous one.
    static std::unique_ptr<Clock> install(std::unique_ptr<Clock> clock);
};

// The machine's clocks: UTC wall time and the process's CPU time.
class SystemClock : public Clock {
public:
    std::int64_t wallSeconds() override;
    double processorSeconds() override;
};

// A clock that moves only when told to. Wall time keeps fractions internally, so many small
// steps add up to whole seconds.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t wallSeconds = 0, double processorSeconds = 0) :
        wall_(static_cast<double>(wallSeconds)), processor_(processorSeconds)
    {}
    std::int64_t wallSeconds() override;
    double processorSeconds() override { return processor_; }
    void setWallSeconds(std::int64_t seconds) { wall_ = static_cast<double>(seconds); }
    void setProcessorSeconds(double seconds) { processor_ = seconds; }
    // Moves both clocks forward.
    void advance(double seconds)
    {
        processor_ += seconds;
        wall_ += seconds;
    }

private:
    double wall_;
    double processor_;
};

} // namespace zen
