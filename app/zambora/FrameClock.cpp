/*
 * Computes both clocks from the director's frame count, so that equal runs read equal times;
 * moved_ shifts the wall clock alone.
 */
#include "app/zambora/FrameClock.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/Director.h"

std::int64_t FrameClock::wallSeconds()
{
    // Floored after adding: 0.75 s moved and 30 frames make 1.25, read as 1.
    return wallStart_ + static_cast<std::int64_t>(std::floor(moved_ + processorSeconds()));
}

double FrameClock::processorSeconds()
{
    return static_cast<double>(zen::Director::shared().getTotalFrames()) * kFrameSeconds;
}

void FrameClock::moveWallClock(double seconds)
{
    if (!std::isfinite(seconds) || seconds < 0 || moved_ + seconds > static_cast<double>(kLatestSecond)) {
        zen::log::warning("FrameClock: cannot move the wall clock by %g seconds", seconds);
        return;
    }
    moved_ += seconds;
}
