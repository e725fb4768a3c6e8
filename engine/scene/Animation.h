// An ordered list of sprite frames shown one after another, the same delay for each.
#pragma once

#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/scene/SpriteFrame.h"

namespace zen {

class Animation : public RefCounted {
public:
    static Ref<Animation> create(std::vector<Ref<SpriteFrame>> frames, float delayPerFrame);
    // Frames looked up by name in the sprite-frame cache; unknown names are skipped (each logs a line).
    static Ref<Animation> createWithFrameNames(const std::vector<std::string>& names, float delayPerFrame);

    const std::vector<Ref<SpriteFrame>>& getFrames() const { return frames_; }
    float getDelayPerFrame() const { return delay_; }
    // Frames x delay.
    float getDuration() const { return delay_ * static_cast<float>(frames_.size()); }
    // Whether the sprite shows the frame it had before once the animation ends (off by default).
    void setRestoreOriginalFrame(bool restore) { restoreOriginalFrame_ = restore; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }

private:
    Animation(std::vector<Ref<SpriteFrame>> frames, float delay);

    std::vector<Ref<SpriteFrame>> frames_;
    float delay_;
    bool restoreOriginalFrame_ = false;
};

} // namespace zen
