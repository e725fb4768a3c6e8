/*
 * Turns progress into a frame index and sets the sprite frame only when that index changes.
 * startWithTarget remembers the frame to put back if the animation asks for that, and stop
 * restores it. With a target that isn't a Sprite, update does nothing.
 */
#include "engine/action/Animate.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Sprite.h"

namespace zen {

Ref<Animate> Animate::create(Ref<Animation> animation)
{
    return makeRef<Animate>(std::move(animation));
}

Animate::Animate(Ref<Animation> animation) :
    FiniteTimeAction(animation ? animation->getDuration() : 0), animation_(std::move(animation))
{}

Animate* Animate::copy() const
{
    return new Animate(animation_);
}

void Animate::startWithTarget(Node* target)
{
    FiniteTimeAction::startWithTarget(target);
    // -1 matches no index, so the first update of a run sets its frame.
    shown_ = -1;
    auto* sprite = dynamic_cast<Sprite*>(target);
    original_ = sprite && animation_ && animation_->getRestoreOriginalFrame() ? sprite->getSpriteFrame() : nullptr;
}

void Animate::update(float t)
{
    auto* sprite = dynamic_cast<Sprite*>(getTarget());
    if (!sprite || !animation_ || animation_->getFrames().empty()) {
        return;
    }
    const int count = static_cast<int>(animation_->getFrames().size());
    // With 4 frames, t = 0.5 gives index 2; t = 1 gives 4, which the clamp brings back to 3.
    const int index = std::clamp(static_cast<int>(std::floor(t * static_cast<float>(count))), 0, count - 1);
    if (index != shown_) {
        shown_ = index;
        sprite->setSpriteFrame(animation_->getFrames()[static_cast<std::size_t>(index)].get());
    }
}

void Animate::stop()
{
    if (auto* sprite = dynamic_cast<Sprite*>(getTarget()); sprite && original_) {
        sprite->setSpriteFrame(original_.get());
    }
    original_ = nullptr;
    FiniteTimeAction::stop();
}

} // namespace zen
