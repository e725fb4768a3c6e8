/*
 * Blends linearly from the opacity read at the start to end_, writing an absolute value at each
 * update, so opacity set by other code during the fade is overwritten.
 */
#include "engine/action/Fade.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace zen {

Ref<FadeTo> FadeTo::create(float duration, std::uint8_t opacity)
{
    return makeRef<FadeTo>(duration, opacity);
}

FadeTo::FadeTo(float duration, std::uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}

FadeTo* FadeTo::copy() const
{
    return new FadeTo(getDuration(), end_);
}

void FadeTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getOpacity();
}

void FadeTo::update(float t)
{
    if (target_) {
        const float value = static_cast<float>(start_) + (static_cast<float>(end_) - static_cast<float>(start_)) * t;
        // Rounds to nearest: 0 to 255 at t = 0.5 is 127.5, stored as 128.
        target_->setOpacity(static_cast<std::uint8_t>(std::lround(value)));
    }
}

} // namespace zen
