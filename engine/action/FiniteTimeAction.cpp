/*
 * Accumulates frame time and hands the subclass a progress value, keeping any excess past the end
 * in elapsed_, where a looping caller can read it.
 */
#include "engine/action/FiniteTimeAction.h"

#include <cmath>

#include "engine/base/Log.h"

namespace zen {

FiniteTimeAction::FiniteTimeAction(float duration) : duration_(duration)
{
    if (!std::isfinite(duration) || duration < 0) {
        log::warning("Action: duration %f is not a length of time, using 0", static_cast<double>(duration));
        duration_ = 0;
    }
}

void FiniteTimeAction::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    elapsed_ = 0;
    stepped_ = false;
}

void FiniteTimeAction::step(float dt)
{
    if (std::isfinite(dt) && dt > 0) {
        elapsed_ += dt;
    }
    // Set before update, because a call-back in there may restart this action and the restart's
    // reset to false must survive.
    stepped_ = true;
    // A near-zero duration goes straight to 1, which also avoids dividing by 0.
    const bool atEnd = duration_ <= kTimeSlack || elapsed_ >= duration_ - kTimeSlack;
    update(atEnd ? 1.0f : static_cast<float>(elapsed_ / duration_));
}

bool FiniteTimeAction::isDone() const
{
    return stepped_ && elapsed_ >= duration_ - kTimeSlack;
}

} // namespace zen
