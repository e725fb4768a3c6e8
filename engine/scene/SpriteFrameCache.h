// Named frames of sprite sheets, loaded from the common sheet description: an XML property list with
// "frames" (one dictionary per frame, formats 0 to 3: rect, rotation, trim offset, untrimmed size, aliases)
// and "metadata" (format, texture file). The texture is the file next to the description. Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/base/Value.h"
#include "engine/scene/SpriteFrame.h"

namespace zen {

class SpriteFrameCache {
public:
    static SpriteFrameCache& shared();

    // Adds every frame of the sheet; a frame name already known is replaced. False, with a log line, when the
    // description or its texture cannot be read; frames with bad values are skipped (one line for all).
    bool addSpriteFramesWithFile(const std::string& plistPath);
    // The same with the description already parsed and its texture given.
    bool addSpriteFramesWithDictionary(const ValueMap& description, Texture* texture, const std::string& sourceName);
    void addSpriteFrame(Ref<SpriteFrame> frame, const std::string& name);

    // Null, with a log line, for an unknown name.
    SpriteFrame* getSpriteFrameByName(const std::string& name) const;
    bool hasSpriteFrame(const std::string& name) const { return frames_.count(name) != 0; }
    std::size_t size() const { return frames_.size(); }
    // Changes whenever a frame is added, replaced or forgotten, so what was built from frames can tell it is stale.
    std::uint64_t generation() const { return generation_; }

    void removeSpriteFrameByName(const std::string& name)
    {
        frames_.erase(name);
        ++generation_;
    }
    // Forgets every frame (tests, memory warnings).
    void clear()
    {
        frames_.clear();
        ++generation_;
    }

private:
    std::map<std::string, Ref<SpriteFrame>> frames_;
    std::uint64_t generation_ = 0;
};

} // namespace zen
