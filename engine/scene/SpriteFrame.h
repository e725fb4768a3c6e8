// One picture of a sprite sheet: its texture, the rect it occupies (pixels, y down from the sheet's top),
// whether it was packed turned 90 degrees clockwise, and the untrimmed size and the offset of the trimmed
// rect's centre from the untrimmed centre (pixels, y up). Sizes in points divide by the texture's scale factor.
#pragma once

#include "engine/base/Geometry.h"
#include "engine/base/Ref.h"
#include "engine/render/Texture.h"

namespace zen {

class SpriteFrame : public RefCounted {
public:
    static Ref<SpriteFrame> create(Ref<Texture> texture, Rect rectInPixels, bool rotated = false,
                                   Vec2 offsetInPixels = {}, Size originalSizeInPixels = {});
    // The whole texture.
    static Ref<SpriteFrame> create(Ref<Texture> texture);

    Texture* getTexture() const { return texture_.get(); }
    Rect getRectInPixels() const { return rect_; }
    bool isRotated() const { return rotated_; }
    Vec2 getOffsetInPixels() const { return offset_; }
    Size getOriginalSizeInPixels() const { return originalSize_; }

    Rect getRect() const;
    Vec2 getOffset() const;
    // The untrimmed size: what a sprite showing this frame takes as its content size.
    Size getOriginalSize() const;

private:
    SpriteFrame(Ref<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize);
    float scale() const { return texture_->contentScaleFactor(); }

    Ref<Texture> texture_;
    Rect rect_;
    bool rotated_;
    Vec2 offset_;
    Size originalSize_;
};

} // namespace zen
