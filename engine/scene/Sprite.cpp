/*
 * Draws one textured quad from a texture, a rect on it in points, a turned flag and an offset. The
 * factories that take a frame or texture check it for null, make an empty sprite and fill it.
 * Setters given something to show end in showRect, which writes those fields and the content size
 * together and forgets the current frame; setSpriteFrame stores its frame again afterwards. draw
 * works the quad out from these fields on each call, so the setters have nothing else to refresh.
 */
#include "engine/scene/Sprite.h"

#include <utility>

#include "engine/render/TextureCache.h"
#include "engine/scene/SpriteFrameCache.h"

namespace zen {

Sprite::Sprite()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Ref<Sprite> Sprite::create()
{
    return makeRef<Sprite>();
}

Ref<Sprite> Sprite::create(const std::string& file)
{
    // The cache has logged why a file does not load.
    return createWithTexture(TextureCache::shared().addImage(file));
}

Ref<Sprite> Sprite::create(const std::string& file, const Rect& rectInPoints)
{
    return createWithTexture(TextureCache::shared().addImage(file), rectInPoints);
}

Ref<Sprite> Sprite::createWithSpriteFrameName(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    return frame ? createWithSpriteFrame(frame) : nullptr;
}

Ref<Sprite> Sprite::createWithSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return nullptr;
    }
    Ref<Sprite> sprite = create();
    sprite->setSpriteFrame(frame);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture)
{
    if (!texture) {
        return nullptr;
    }
    Ref<Sprite> sprite = create();
    sprite->setTexture(texture);
    return sprite;
}

Ref<Sprite> Sprite::createWithTexture(Texture* texture, const Rect& rectInPoints, bool rotated)
{
    if (!texture) {
        return nullptr;
    }
    Ref<Sprite> sprite = create();
    sprite->showRect(texture, rectInPoints, rotated, Vec2(), rectInPoints.size);
    return sprite;
}

void Sprite::showRect(Texture* texture, const Rect& rectInPoints, bool rotated, Vec2 offsetInPoints, Size untrimmed)
{
    texture_ = texture;
    rect_ = rectInPoints;
    rotated_ = rotated;
    offset_ = offsetInPoints;
    // The new rect need not come from the old frame, so a caller that does show a frame must store
    // it after this call.
    frame_ = nullptr;
    setContentSize(untrimmed);
}

bool Sprite::setSpriteFrame(const std::string& name)
{
    SpriteFrame* frame = SpriteFrameCache::shared().getSpriteFrameByName(name);
    if (!frame) {
        return false;
    }
    setSpriteFrame(frame);
    return true;
}

void Sprite::setSpriteFrame(SpriteFrame* frame)
{
    if (!frame) {
        return;
    }
    // showRect clears frame_, which may hold the last reference to this very frame; the extra
    // reference keeps it alive until it is stored.
    Ref<SpriteFrame> keep(frame);
    showRect(frame->getTexture(), frame->getRect(), frame->isRotated(), frame->getOffset(), frame->getOriginalSize());
    frame_ = std::move(keep);
}

Ref<SpriteFrame> Sprite::getSpriteFrame() const
{
    if (frame_) {
        return frame_;
    }
    if (!texture_) {
        return nullptr;
    }
    // Frames are kept in pixels and the sprite in points: at scale 2 a 30x40 rect at (10,20)
    // becomes 60x80 at (20,40). The frame is made anew on each call and not stored, so
    // isFrameDisplayed stays false for it.
    const float s = texture_->contentScaleFactor();
    const Rect pixels(rect_.origin.x * s, rect_.origin.y * s, rect_.size.width * s, rect_.size.height * s);
    return SpriteFrame::create(texture_, pixels, rotated_, offset_ * s, getContentSize() * s);
}

bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const
{
    // Compares identity, not content: another frame with the same texture and rect does not count.
    return frame && frame_.get() == frame;
}

void Sprite::setTexture(Texture* texture)
{
    if (!texture) {
        // The rect and content size stay as they were; draw stops at the missing texture.
        texture_ = nullptr;
        frame_ = nullptr;
        return;
    }
    const Rect whole(0, 0, texture->width(), texture->height());
    showRect(texture, whole, false, Vec2(), whole.size);
}

void Sprite::setTextureRect(const Rect& rectInPoints, bool rotated, Size untrimmedSize)
{
    // One side that is not positive discards both: 100x0 with a 30x40 rect gives 30x40.
    if (untrimmedSize.width <= 0 || untrimmedSize.height <= 0) {
        untrimmedSize = rectInPoints.size;
    }
    showRect(texture_.get(), rectInPoints, rotated, Vec2(), untrimmedSize);
}

void Sprite::setBlendMode(BlendMode mode)
{
    blend_ = mode;
    blendSet_ = true;
}

BlendMode Sprite::getBlendMode() const
{
    // The flag tells a Normal that was set on purpose from the initial value, which gives way to
    // the texture's own blend.
    if (blendSet_ || !texture_) {
        return blend_;
    }
    return texture_->normalBlend();
}

void Sprite::draw(DrawContext& context, const AffineTransform& nodeToWorld)
{
    if (!texture_ || rect_.size.width <= 0 || rect_.size.height <= 0) {
        return;
    }
    const Size size = getContentSize();
    // Centres the trimmed rect in the content size, then shifts it. Content 100x80, rect 60x40 and
    // offset (5,-3) put its corner at (25,17).
    const Rect local((size.width - rect_.size.width) / 2 + offset_.x, (size.height - rect_.size.height) / 2 + offset_.y,
                     rect_.size.width, rect_.size.height);
    const Color3B color = getDisplayedColor();
    Quad quad = DrawContext::makeQuad(nodeToWorld, local, Color4B{color.r, color.g, color.b, getDisplayedOpacity()},
                                      texture_->id(), getBlendMode());

    const float textureWidth = texture_->width();
    const float textureHeight = texture_->height();
    // rect_ holds the upright picture's size, so a turned 30x50 picture covers 50x30 on the
    // texture.
    const float packedWidth = rotated_ ? rect_.size.height : rect_.size.width;
    const float packedHeight = rotated_ ? rect_.size.width : rect_.size.height;
    float left = rect_.origin.x / textureWidth;
    float right = (rect_.origin.x + packedWidth) / textureWidth;
    float top = rect_.origin.y / textureHeight;
    float bottom = (rect_.origin.y + packedHeight) / textureHeight;
    // Corners in quad order: bottom-left, bottom-right, top-right, top-left.
    float u[4];
    float v[4];
    if (!rotated_) {
        // Flipping swaps texture coordinates only; the quad's corners stay where they are.
        if (flippedX_) {
            std::swap(left, right);
        }
        if (flippedY_) {
            std::swap(top, bottom);
        }
        const float us[4] = {left, right, right, left};
        const float vs[4] = {bottom, bottom, top, top};
        std::copy(std::begin(us), std::end(us), u);
        std::copy(std::begin(vs), std::end(vs), v);
    } else {
        // Packed turned clockwise: the picture's left edge runs along the packed rect's top.
        if (flippedX_) {
            // The picture's horizontal axis runs down the texture here, so a horizontal flip swaps
            // top and bottom.
            std::swap(top, bottom);
        }
        if (flippedY_) {
            std::swap(left, right);
        }
        // A 30x50 picture packed at (0,0) of a 100x100 texture has right 0.5 and bottom 0.3: its
        // bottom-left corner reads (0,0) and its top-right corner (0.5,0.3).
        const float us[4] = {left, left, right, right};
        const float vs[4] = {top, bottom, bottom, top};
        std::copy(std::begin(us), std::end(us), u);
        std::copy(std::begin(vs), std::end(vs), v);
    }
    for (int i = 0; i < 4; ++i) {
        quad.vertices[i].u = u[i];
        quad.vertices[i].v = v[i];
    }
    context.addQuad(quad);
}

} // namespace zen
