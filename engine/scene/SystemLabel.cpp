/*
 * Turns text into an image, wraps that in a texture and draws it as one quad over the content
 * size. The setters that change the look call render at once, so texture and content size stay in
 * step with the fields, and draw only reads them.
 */
#include "engine/scene/SystemLabel.h"

#include "engine/render/SystemFont.h"
#include "engine/scene/Director.h"

namespace zen {

SystemLabel::SystemLabel()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Ref<SystemLabel> SystemLabel::create(const std::string& text, const std::string& fontName, float fontSize,
                                     TextAlignment alignment)
{
    Ref<SystemLabel> label = makeRef<SystemLabel>();
    // The fields are set directly so that the text is rasterised once, not once per setter.
    label->text_ = text;
    label->fontName_ = fontName;
    label->fontSize_ = fontSize;
    label->alignment_ = alignment;
    label->render();
    return label;
}

void SystemLabel::setString(const std::string& text)
{
    // An unchanged value returns early, which saves rasterising and a new texture.
    if (text != text_) {
        text_ = text;
        render();
    }
}

void SystemLabel::setFontName(const std::string& fontName)
{
    if (fontName != fontName_) {
        fontName_ = fontName;
        render();
    }
}

void SystemLabel::setFontSize(float fontSize)
{
    if (fontSize != fontSize_) {
        fontSize_ = fontSize;
        render();
    }
}

void SystemLabel::setAlignment(TextAlignment alignment)
{
    if (alignment != alignment_) {
        alignment_ = alignment;
        render();
    }
}

void SystemLabel::render()
{
    const float scale = Director::shared().getContentScaleFactor();
    // Size 12 at scale 2 is rasterised at 24 pixels; giving the texture the same scale brings its
    // size back to points. The factor is read only here, so a later change shows at the next
    // render.
    std::optional<Image> image = SystemFont::render(text_, fontName_, fontSize_ * scale, alignment_);
    if (!image || image->empty()) {
        // Drops the old texture too, or the previous text would still be drawn.
        texture_ = nullptr;
        setContentSize(Size());
        return;
    }
    texture_ = makeRef<Texture>(std::move(*image), scale);
    setContentSize(Size(texture_->width(), texture_->height()));
}

void SystemLabel::draw(DrawContext& context, const AffineTransform& nodeToWorld)
{
    if (!texture_) {
        return;
    }
    const Color3B color = getDisplayedColor();
    const Size size = getContentSize();
    context.addQuad(DrawContext::makeQuad(nodeToWorld, Rect(0, 0, size.width, size.height),
                                          Color4B{color.r, color.g, color.b, getDisplayedOpacity()}, texture_->id(),
                                          texture_->normalBlend()));
}

} // namespace zen
