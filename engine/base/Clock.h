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

// A clock that moves only when told to.
class ManualClock : public Clock {
public:
    explicit ManualClock(std::int64_t wallSeconds = 0, double processorSeconds = 0) :
        wall_(wallSeconds), processor_(processorSeconds)
    {
    }
    std::int64_t wallSeconds() override { return wall_; }
    double processorSeconds() override { return processor_; }
    void setWallSeconds(std::int64_t seconds) { wall_ = seconds; }
    void advance(double seconds)
    {
        processor_ += seconds;
        wall_ += static_cast<std::int64_t>(seconds);
    }

private:
    std::int64_t wall_;
    double processor_;
};

} // namespace zen
