// A node that shows a rect of a texture: a whole image file, a named frame of a sprite sheet, a texture
// object or a rect of one. Its content size is the frame's untrimmed size; a trimmed frame is drawn at its
// offset inside it. Anchored at its centre.
#pragma once

#include <string>

#include "engine/render/Texture.h"
#include "engine/scene/Node.h"
#include "engine/scene/SpriteFrame.h"

namespace zen {

class Sprite : public Node {
public:
    // An empty sprite (no texture, zero size) that draws nothing until given a frame or texture.
    static Ref<Sprite> create();
    // Null when the file does not load (the texture cache logs why).
    static Ref<Sprite> create(const std::string& file);
    static Ref<Sprite> create(const std::string& file, const Rect& rectInPoints);
    // Null, with a log line, for a frame name the cache does not know.
    static Ref<Sprite> createWithSpriteFrameName(const std::string& name);
    static Ref<Sprite> createWithSpriteFrame(SpriteFrame* frame);
    static Ref<Sprite> createWithTexture(Texture* texture);
    static Ref<Sprite> createWithTexture(Texture* texture, const Rect& rectInPoints, bool rotated = false);

    Sprite();

    // Shows a frame: its texture, rect and untrimmed size. An unknown name logs and keeps the current frame.
    bool setSpriteFrame(const std::string& name);
    void setSpriteFrame(SpriteFrame* frame);
    // The frame shown, as set or as made from the current texture and rect.
    Ref<SpriteFrame> getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    // A new texture shows whole: the rect and content size become the texture's.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    // A rect of the current texture, in points; the untrimmed size defaults to the rect's size.
    void setTextureRect(const Rect& rectInPoints, bool rotated = false, Size untrimmedSize = {});
    Rect getTextureRect() const { return rect_; }
    bool isTextureRectRotated() const { return rotated_; }

    // Ordinary alpha blending for the texture's kind unless set; particles and effects set their own.
    void setBlendMode(BlendMode mode);
    BlendMode getBlendMode() const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    void showRect(Texture* texture, const Rect& rectInPoints, bool rotated, Vec2 offsetInPoints, Size untrimmed);

    Ref<Texture> texture_;
    Ref<SpriteFrame> frame_; // the frame last set, if the texture and rect still come from it
    Rect rect_;              // points on the texture, y down from its top
    bool rotated_ = false;
    Vec2 offset_; // trimmed rect's centre from the untrimmed centre, points, y up
    bool flippedX_ = false;
    bool flippedY_ = false;
    bool blendSet_ = false;
    BlendMode blend_ = BlendMode::Normal;
};

} // namespace zen
