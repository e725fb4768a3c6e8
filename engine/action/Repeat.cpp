/*
 * Maps overall progress to a time, finishes the rounds that have ended by then and updates the one
 * in progress. completed_ and innerRunning_ carry the position between updates, and
 * startWithTarget resets them. The inner action is started when its round begins and stopped when
 * it ends.
 */
#include "engine/action/Repeat.h"

#include <algorithm>

#include "engine/action/DelayTime.h"
#include "engine/base/Log.h"

namespace zen {

namespace {
Ref<FiniteTimeAction> orNothing(Ref<FiniteTimeAction> action)
{
    if (action) {
        return action;
    }
    log::warning("Repeat: nothing to repeat");
    return DelayTime::create(0);
}
} // namespace

Ref<Repeat> Repeat::create(Ref<FiniteTimeAction> action, unsigned times)
{
    return makeRef<Repeat>(std::move(action), times);
}

Repeat::Repeat(Ref<FiniteTimeAction> action, unsigned times) :
    FiniteTimeAction(action ? action->getDuration() * static_cast<float>(times) : 0),
    inner_(orNothing(std::move(action))), times_(times)
{}

Repeat* Repeat::copy() const
{
    return new Repeat(inner_->clone(), times_);
}

void Repeat::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    completed_ = 0;
    innerRunning_ = false;
}

void Repeat::stop()
{
    // Between rounds the inner action is already stopped, so it is stopped here only in mid-round.
    if (innerRunning_) {
        inner_->stop();
        innerRunning_ = false;
    }
    FiniteTimeAction::stop();
}

void Repeat::update(float t)
{
    const double innerDuration = inner_->getDuration();
    const double time = t >= 1 ? static_cast<double>(getDuration()) : static_cast<double>(t) * getDuration();
    const std::uint32_t run = getRunId();
    while (isStillRun(run) && completed_ < times_) {
        if (!innerRunning_) {
            inner_->startWithTarget(target_);
            innerRunning_ = true;
        }
        const double roundStart = completed_ * innerDuration;
        // With 3 rounds of 0.5 s, t = 0.5 is time 0.75: round 0 is finished, then round 1 gets
        // progress 0.5. An inner duration of 0 fails this test, so it is never the divisor.
        if (t < 1 && time < roundStart + innerDuration - kTimeSlack) {
            inner_->update(static_cast<float>(std::clamp((time - roundStart) / innerDuration, 0.0, 1.0)));
            return;
        }
        inner_->update(1);
        // The inner update may have stopped or restarted this action, and the round state then no
        // longer belongs to this call.
        if (!isStillRun(run)) {
            return;
        }
        inner_->stop();
        innerRunning_ = false;
        ++completed_;
    }
}

} // namespace zen
