/*
 * Stores a frame's rect, offset and untrimmed size in pixels and converts them to points on
 * request, dividing by the texture's scale factor. The conversions dereference the texture, so
 * both factories refuse a null one before a frame exists.
 */
#include "engine/scene/SpriteFrame.h"

namespace zen {

SpriteFrame::SpriteFrame(Ref<Texture> texture, Rect rect, bool rotated, Vec2 offset, Size originalSize) :
    texture_(std::move(texture)), rect_(rect), rotated_(rotated), offset_(offset), originalSize_(originalSize)
{}

Ref<SpriteFrame> SpriteFrame::create(Ref<Texture> texture, Rect rectInPixels, bool rotated, Vec2 offsetInPixels,
                                     Size originalSizeInPixels)
{
    if (!texture) {
        return nullptr;
    }
    if (originalSizeInPixels.width <= 0 || originalSizeInPixels.height <= 0) {
        originalSizeInPixels = rectInPixels.size;
    }
    return Ref<SpriteFrame>(
        new SpriteFrame(std::move(texture), rectInPixels, rotated, offsetInPixels, originalSizeInPixels));
}

Ref<SpriteFrame> SpriteFrame::create(Ref<Texture> texture)
{
    if (!texture) {
        return nullptr;
    }
    // The size must be read before the next line moves the texture away.
    const Rect whole(0, 0, float(texture->pixelsWide()), float(texture->pixelsHigh()));
    return create(std::move(texture), whole);
}

Rect SpriteFrame::getRect() const
{
    // At scale 2 a 60x80 pixel rect at (20,40) reads as 30x40 points at (10,20).
    const float s = scale();
    return Rect(rect_.origin.x / s, rect_.origin.y / s, rect_.size.width / s, rect_.size.height / s);
}

Vec2 SpriteFrame::getOffset() const
{
    return offset_ / scale();
}

Size SpriteFrame::getOriginalSize() const
{
    return originalSize_ * (1.0f / scale());
}

} // namespace zen
