/*
 * Steps the inner action by frame time and, once it is done, stops and restarts it in the same
 * frame with the time left over. A large dt can therefore finish several rounds in one step. The
 * run id is checked before each restart, because a call-back may have stopped or restarted this
 * action.
 */
#include "engine/action/RepeatForever.h"

#include <limits>

#include "engine/action/DelayTime.h"
#include "engine/base/Log.h"

namespace zen {

Ref<RepeatForever> RepeatForever::create(Ref<FiniteTimeAction> action)
{
    return makeRef<RepeatForever>(std::move(action));
}

RepeatForever::RepeatForever(Ref<FiniteTimeAction> action) : inner_(std::move(action))
{
    if (!inner_) {
        log::warning("RepeatForever: nothing to repeat");
        inner_ = DelayTime::create(0);
    }
}

RepeatForever* RepeatForever::copy() const
{
    return new RepeatForever(inner_->clone());
}

float RepeatForever::getDuration() const
{
    return std::numeric_limits<float>::infinity();
}

void RepeatForever::startWithTarget(Node* target)
{
    Action::startWithTarget(target);
    inner_->startWithTarget(target);
}

void RepeatForever::stop()
{
    if (target_) {
        inner_->stop();
    }
    Action::stop();
}

void RepeatForever::step(float dt)
{
    const std::uint32_t run = getRunId();
    inner_->step(dt);
    const double innerDuration = inner_->getDuration();
    while (isStillRun(run) && inner_->isDone()) {
        // A 1 s round at 0.75 s given dt = 0.5 reaches 1.25, so the next round starts with 0.25.
        // This is read before the restart, which sets the elapsed time back to 0.
        const double overflow = inner_->getElapsed() - innerDuration;
        inner_->stop();
        inner_->startWithTarget(target_);
        if (innerDuration <= FiniteTimeAction::kTimeSlack) {
            break;
        }
        // The next round starts where the last one ended, so its instant first steps run in this frame.
        inner_->step(static_cast<float>(overflow > 0 ? overflow : 0));
    }
}

} // namespace zen
