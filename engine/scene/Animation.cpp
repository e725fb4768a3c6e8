/*
 * Builds animations from frames given directly or by name; both ways end in create, which cleans
 * the input.
 */
#include "engine/scene/Animation.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/scene/SpriteFrameCache.h"

namespace zen {

Animation::Animation(std::vector<Ref<SpriteFrame>> frames, float delay) : frames_(std::move(frames)), delay_(delay) {}

Ref<Animation> Animation::create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame)
{
    // Null frames are dropped so that they add no time: five frames with two null at 0.1 seconds
    // last 0.3.
    std::erase_if(frames, [](const Ref<SpriteFrame>& frame) { return !frame; });
    // NaN, infinite and negative delays become 0, which keeps the duration finite and not
    // negative.
    if (!std::isfinite(delayPerFrame) || delayPerFrame < 0) {
        log::warning("animation: delay %f taken as 0", static_cast<double>(delayPerFrame));
        delayPerFrame = 0;
    }
    return Ref<Animation>(new Animation(std::move(frames), delayPerFrame));
}

Ref<Animation> Animation::createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame)
{
    std::vector<Ref<SpriteFrame>> frames;
    for (const std::string& name : names) {
        if (SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name)) {
            frames.emplace_back(frame);
        }
    }
    return create(std::move(frames), delayPerFrame);
}

} // namespace zen
