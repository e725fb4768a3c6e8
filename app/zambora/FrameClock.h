// The game's clock for repeatable runs: wall time starts at a given second and, like the processor clock,
// moves on 1/60 s with every frame the director has run; a script can move the wall clock on without frames
// (time the app spent closed). Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/Clock.h"

class FrameClock : public zen::Clock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;
    // The last second of the year 9999: the latest start, and the most the clock can be moved on in all. Times
    // stay far from the ends of 64 bits, whatever a run adds to them.
    static constexpr std::int64_t kLatestSecond = 253'402'300'799;

    explicit FrameClock(std::int64_t wallStart) : wallStart_(wallStart) {}

    std::int64_t wallSeconds() override;
    double processorSeconds() override;
    // Negative or non-finite amounts, and moves past kLatestSecond in all, are refused with a log line: the
    // wall clock only moves on.
    void moveWallClock(double seconds);

private:
    std::int64_t wallStart_;
    double moved_ = 0;
};
