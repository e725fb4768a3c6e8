// The drawing surface as the director sees it: its title, its frame size in pixels and the design resolution
// the game lays itself out in. The platform layer creates the real window or surface to match.
#pragma once

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"

namespace zen {

enum class ResolutionPolicy {
    // The design width is kept exactly; the visible height follows the frame's aspect ratio. The visible origin
    // is (0, 0).
    FixedWidth,
};

class View : public RefCounted {
public:
    // A phone-shaped frame until the platform reports the real one.
    static constexpr Size kDefaultFrameSize{640, 960};

    static Ref<View> create(std::string title, Size frameSize = kDefaultFrameSize);
    View(std::string title, Size frameSize);

    const std::string& getTitle() const { return title_; }
    // A size that is not positive and finite is refused with a log line.
    void setFrameSize(Size frameSize);
    Size getFrameSize() const { return frameSize_; }

    // Under FixedWidth the height asked for is replaced by the visible height. Without a design resolution the
    // design size is the frame size.
    void setDesignResolutionSize(float width, float height, ResolutionPolicy policy);
    Size getDesignResolutionSize() const;
    Size getVisibleSize() const { return getDesignResolutionSize(); }
    Vec2 getVisibleOrigin() const { return {}; }
    // Frame pixels per design point.
    float getScale() const;

    // A point of the frame (pixels, origin top-left, y down, as windows report touches) in design points.
    Vec2 convertFrameToDesign(Vec2 framePoint) const;

private:
    std::string title_;
    Size frameSize_;
    float designWidth_ = 0; // 0: no design resolution set
};

} // namespace zen
