/*
 * Reads both scales at the start and blends each linearly to its end value, so a cloned or
 * repeated action begins from whatever scale the node has then.
 */
#include "engine/action/ScaleTo.h"

#include "engine/scene/Node.h"

namespace zen {

Ref<ScaleTo> ScaleTo::create(float duration, float scale)
{
    return makeRef<ScaleTo>(duration, scale, scale);
}

Ref<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY)
{
    return makeRef<ScaleTo>(duration, scaleX, scaleY);
}

ScaleTo::ScaleTo(float duration, float scaleX, float scaleY) : FiniteTimeAction(duration), endX_(scaleX), endY_(scaleY)
{}

ScaleTo* ScaleTo::copy() const
{
    return new ScaleTo(getDuration(), endX_, endY_);
}

void ScaleTo::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t)
{
    if (target_) {
        // From 1 to 3, t = 0.25 gives 1.5. Both axes are written as absolute values, so a scale
        // set elsewhere during the run is replaced.
        target_->setScale(startX_ + (endX_ - startX_) * t, startY_ + (endY_ - startY_) * t);
    }
}

} // namespace zen
