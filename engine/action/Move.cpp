/*
 * Each update writes start_ plus a share of delta_, after shifting start_ by any motion since the
 * last update. MoveTo reuses this and fills in delta_ at the start, from the node's position at
 * that moment.
 */
#include "engine/action/Move.h"

#include "engine/scene/Node.h"

namespace zen {

Ref<MoveBy> MoveBy::create(float duration, Vec2 delta)
{
    return makeRef<MoveBy>(duration, delta);
}

MoveBy::MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}

MoveBy* MoveBy::copy() const
{
    return new MoveBy(getDuration(), delta_);
}

void MoveBy::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    start_ = previous_ = target->getPosition();
}

void MoveBy::update(float t)
{
    if (!target_) {
        return;
    }
    // Whatever moved the node since our last step moves our path with it.
    start_ += target_->getPosition() - previous_;
    // With delta (100, 0) from x = 0, t = 0.5 puts x at 50; if other code then adds 10, start_
    // becomes 10 and the move ends at 110.
    previous_ = start_ + delta_ * t;
    target_->setPosition(previous_);
}

Ref<MoveTo> MoveTo::create(float duration, Vec2 position)
{
    return makeRef<MoveTo>(duration, position);
}

MoveTo::MoveTo(float duration, Vec2 position) : MoveBy(duration, Vec2()), end_(position) {}

MoveTo* MoveTo::copy() const
{
    return new MoveTo(getDuration(), end_);
}

void MoveTo::startWithTarget(Node* target)
{
    MoveBy::startWithTarget(target);
    delta_ = end_ - target->getPosition();
}

} // namespace zen
