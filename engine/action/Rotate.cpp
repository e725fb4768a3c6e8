/*
 * Turns a node in one of two ways. RotateTo works out a signed turn at the start and writes
 * absolute angles, replacing rotation set by other code. RotateBy adds only the part of angle_ due
 * since its last update, with done_ as its memory between updates.
 */
#include "engine/action/Rotate.h"

#include <cmath>

#include "engine/scene/Node.h"

namespace zen {

Ref<RotateTo> RotateTo::create(float duration, float degrees)
{
    return makeRef<RotateTo>(duration, degrees);
}

RotateTo::RotateTo(float duration, float degrees) : FiniteTimeAction(duration), end_(degrees) {}

RotateTo* RotateTo::copy() const
{
    return new RotateTo(getDuration(), end_);
}

void RotateTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = target->getRotation();
    // fmod keeps the sign and leaves less than a full turn, so one correction is enough to reach
    // the range above -180 up to 180. From 350 to 10, -340 becomes 20.
    float turn = std::fmod(end_ - start_, 360.0f);
    if (turn > 180) {
        turn -= 360;
    } else if (turn <= -180) {
        turn += 360;
    }
    turn_ = turn;
}

void RotateTo::update(float t)
{
    if (!target_) {
        return;
    }
    // The last step lands on the angle asked for, not on an equivalent one a turn away.
    target_->setRotation(t >= 1 ? end_ : start_ + turn_ * t);
}

Ref<RotateBy> RotateBy::create(float duration, float degrees)
{
    return makeRef<RotateBy>(duration, degrees);
}

RotateBy::RotateBy(float duration, float degrees) : FiniteTimeAction(duration), angle_(degrees) {}

RotateBy* RotateBy::copy() const
{
    return new RotateBy(getDuration(), angle_);
}

void RotateBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    done_ = 0;
}

void RotateBy::update(float t)
{
    if (target_) {
        // With an angle of 90, going from t = 0.25 to 0.75 adds 45.
        target_->setRotation(target_->getRotation() + angle_ * (t - done_));
        done_ = t;
    }
}

} // namespace zen
