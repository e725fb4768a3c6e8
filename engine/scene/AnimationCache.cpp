/*
 * Stores each animation with the sprite-frame generation current when it was added, and hands it
 * out only while that generation still holds.
 */
#include "engine/scene/AnimationCache.h"

#include "engine/scene/SpriteFrameCache.h"

namespace zen {

AnimationCache& AnimationCache::shared()
{
    static AnimationCache cache;
    return cache;
}

void AnimationCache::addAnimation(Ref<Animation> animation, const std::string& name)
{
    if (animation) {
        animations_[name] = Entry{std::move(animation), SpriteFrameCache::shared().generation()};
    }
}

Animation* AnimationCache::getAnimation(const std::string& name) const
{
    const auto found = animations_.find(name);
    // A stale entry is hidden, not erased; adding the name again overwrites it.
    if (found == animations_.end() || found->second.frameGeneration != SpriteFrameCache::shared().generation()) {
        return nullptr;
    }
    return found->second.animation.get();
}

} // namespace zen
