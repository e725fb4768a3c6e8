// The game's clock for repeatable runs: wall time starts at a given second and, like the processor clock,
// moves on 1/60 s with every frame the director has run; a script can move the wall clock on without frames
// (time the app spent closed). Main thread only.
#pragma once

#include <cstdint>

#include "engine/base/Clock.h"

class FrameClock : public zen::Clock {
public:
    static constexpr double kFrameSeconds = 1.0 / 60;

    explicit FrameClock(std::int64_t wallStart) : wallStart_(wallStart) {}

    std::int64_t wallSeconds() override;
    double processorSeconds() override;
    // Negative or non-finite amounts are refused with a log line: the wall clock only moves on.
    void moveWallClock(double seconds);

private:
    std::int64_t wallStart_;
    double moved_ = 0;
};
