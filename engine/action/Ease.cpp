/*
 * Passes start and stop on to an inner action and feeds it reshaped progress through update. The
 * inner action's step isn't called, so the wrapper's own clock, with the duration taken from the
 * inner action, sets the pace. Subclasses supply the curve in ease.
 */
#include "engine/action/Ease.h"

#include <cmath>

#include "engine/action/DelayTime.h"
#include "engine/base/Log.h"

namespace zen {

namespace {
Ref<FiniteTimeAction> orNothing(Ref<FiniteTimeAction> action)
{
    if (action) {
        return action;
    }
    log::warning("Ease: nothing to ease");
    return DelayTime::create(0);
}

float usableRate(float rate)
{
    if (std::isfinite(rate) && rate > 0) {
        return rate;
    }
    log::warning("Ease: rate %g refused, using 1", static_cast<double>(rate));
    return 1;
}
} // namespace

// The base is initialised first, so the duration is read before action is moved from. A null
// action becomes a zero delay, so inner_ needs no null checks.
EaseRateAction::EaseRateAction(Ref<FiniteTimeAction> action, float rate) :
    FiniteTimeAction(action ? action->getDuration() : 0), inner_(orNothing(std::move(action))), rate_(usableRate(rate))
{}

void EaseRateAction::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseRateAction::stop()
{
    if (target_) {
        inner_->stop();
    }
    FiniteTimeAction::stop();
}

void EaseRateAction::update(float t)
{
    // The end bypasses the curve, so the inner action gets exactly 1.
    inner_->update(t >= 1 ? 1.0f : ease(t));
}

Ref<EaseIn> EaseIn::create(Ref<FiniteTimeAction> action, float rate)
{
    return makeRef<EaseIn>(std::move(action), rate);
}

float EaseIn::ease(float t) const
{
    return std::pow(t, rate_);
}

Ref<EaseOut> EaseOut::create(Ref<FiniteTimeAction> action, float rate)
{
    return makeRef<EaseOut>(std::move(action), rate);
}

float EaseOut::ease(float t) const
{
    return std::pow(t, 1 / rate_);
}

Ref<EaseInOut> EaseInOut::create(Ref<FiniteTimeAction> action, float rate)
{
    return makeRef<EaseInOut>(std::move(action), rate);
}

float EaseInOut::ease(float t) const
{
    // With rate 2, t = 0.25 gives 0.125 and t = 0.75 gives 0.875; the halves meet at 0.5.
    if (t < 0.5f) {
        return std::pow(2 * t, rate_) / 2;
    }
    return 1 - std::pow(2 - 2 * t, rate_) / 2;
}

} // namespace zen
