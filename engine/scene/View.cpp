/*
 * Holds the frame size and an optional design width, and derives scale, design size and touch
 * conversion from them on each call. Nothing derived is stored, so a new frame size takes effect
 * at once.
 */
#include "engine/scene/View.h"

#include <cmath>
#include <utility>

#include "engine/base/Log.h"

namespace zen {

namespace {
bool isUsableSize(Size size)
{
    return std::isfinite(size.width) && std::isfinite(size.height) && size.width > 0 && size.height > 0;
}
} // namespace

Ref<View> View::create(std::string title, Size frameSize)
{
    return makeRef<View>(std::move(title), frameSize);
}

// The default goes in first because setFrameSize leaves the old value when it refuses one.
View::View(std::string title, Size frameSize) : title_(std::move(title)), frameSize_(kDefaultFrameSize)
{
    setFrameSize(frameSize);
}

void View::setFrameSize(Size frameSize)
{
    if (!isUsableSize(frameSize)) {
        log::warning("View: frame size %gx%g refused", static_cast<double>(frameSize.width),
                     static_cast<double>(frameSize.height));
        return;
    }
    frameSize_ = frameSize;
}

void View::setDesignResolutionSize(float width, float height, ResolutionPolicy policy)
{
    if (!isUsableSize(Size(width, height))) {
        log::warning("View: design resolution %gx%g refused", static_cast<double>(width), static_cast<double>(height));
        return;
    }
    switch (policy) {
    case ResolutionPolicy::FixedWidth: designWidth_ = width; break;
    }
}

Size View::getDesignResolutionSize() const
{
    if (designWidth_ <= 0) {
        return frameSize_;
    }
    // A 640x960 frame with design width 320 gives 320x480.
    return {designWidth_, frameSize_.height * designWidth_ / frameSize_.width};
}

float View::getScale() const
{
    return designWidth_ <= 0 ? 1.0f : frameSize_.width / designWidth_;
}

Vec2 View::convertFrameToDesign(Vec2 framePoint) const
{
    // Flips y before scaling: at scale 2 in a 960 high frame, (320,0) becomes (160,480), the top
    // edge.
    const float scale = getScale();
    return {framePoint.x / scale, (frameSize_.height - framePoint.y) / scale};
}

} // namespace zen
