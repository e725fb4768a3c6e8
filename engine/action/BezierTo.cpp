/*
 * Moves the target along a cubic curve held as offsets from the start position. startWithTarget
 * turns the absolute points of config_ into offsets, and update places the node at start_ plus the
 * curve point. Before that, start_ absorbs any motion of the node since the last update.
 */
#include "engine/action/BezierTo.h"

#include "engine/scene/Node.h"

namespace zen {

Ref<BezierTo> BezierTo::create(float duration, const BezierConfig& config)
{
    return makeRef<BezierTo>(duration, config);
}

BezierTo::BezierTo(float duration, const BezierConfig& config) : FiniteTimeAction(duration), config_(config) {}

BezierTo* BezierTo::copy() const
{
    return new BezierTo(getDuration(), config_);
}

Vec2 BezierTo::pointAt(Vec2 p0, Vec2 c1, Vec2 c2, Vec2 p3, float t)
{
    const float u = 1 - t;
    // At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8; they sum to 1 for every t.
    return p0 * (u * u * u) + c1 * (3 * u * u * t) + c2 * (3 * u * t * t) + p3 * (t * t * t);
}

void BezierTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
    c1_ = config_.controlPoint1 - start_;
    c2_ = config_.controlPoint2 - start_;
    end_ = config_.endPosition - start_;
}

void BezierTo::update(float t)
{
    if (!target_) {
        return;
    }
    start_ += target_->getPosition() - previous_;
    previous_ = start_ + pointAt(Vec2(), c1_, c2_, end_, t);
    target_->setPosition(previous_);
}

} // namespace zen
