// Built frame animations by name, so that a pulse, a sparkle or a swim looks its frames up once and every later
// run shares them. An entry built before the sprite-frame cache last changed counts as missing: loading other art
// never leaves an animation showing frames of the old one. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/scene/Animation.h"

namespace zen {

class AnimationCache {
public:
    static AnimationCache& shared();

    // Replaces an animation of the same name; a null animation is ignored.
    void addAnimation(Ref<Animation> animation, const std::string& name);
    // Null for an unknown name and for an animation older than the frames it was built from.
    Animation* getAnimation(const std::string& name) const;
    void removeAnimation(const std::string& name) { animations_.erase(name); }
    std::size_t size() const { return animations_.size(); }
    // Forgets every animation (tests).
    void clear() { animations_.clear(); }

private:
    struct Entry {
        Ref<Animation> animation;
        std::uint64_t frameGeneration = 0;
    };
    std::map<std::string, Entry, std::less<>> animations_;
};

} // namespace zen
