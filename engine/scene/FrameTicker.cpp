#include "engine/scene/FrameTicker.h"

#include <cmath>

#include "engine/base/Log.h"

namespace zen {

namespace {
constexpr double kFallbackInterval = 1.0 / 60;
// Timer jitter makes a 16.66 ms tick arrive as 16.6 ms now and then; a frame that is this close counts as due.
constexpr double kDueSlack = 0.02;
} // namespace

FrameTicker::FrameTicker(double interval) : interval_(interval)
{
    if (!std::isfinite(interval) || interval <= 0) {
        log::warning("FrameTicker: interval %g refused, using 1/60 s", interval);
        interval_ = kFallbackInterval;
    }
}

int FrameTicker::advance(double elapsedSeconds)
{
    if (std::isfinite(elapsedSeconds) && elapsedSeconds > 0) {
        pending_ += elapsedSeconds;
    }
    int frames = 0;
    while (pending_ >= interval_ * (1 - kDueSlack) && frames < kMaxCatchUpFrames) {
        pending_ -= interval_;
        ++frames;
    }
    if (frames == kMaxCatchUpFrames && pending_ > interval_) {
        pending_ = 0; // too far behind: drop the backlog rather than run fast for a while
    }
    if (pending_ < 0) {
        pending_ = 0;
    }
    return frames;
}

} // namespace zen
