// Text in a system font by name ("ArialRoundedMTBold"), rasterised at size x content scale factor into a
// texture of its own. Multi-line, aligned within the widest line; colour and opacity tint the whole text.
// The content size follows the text at once. Anchored at its centre.
#pragma once

#include <string>

#include "engine/render/TextAlignment.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace zen {

class SystemLabel : public Node {
public:
    // The size is in points. A font with no usable face still makes a label, empty, with a log line.
    static Ref<SystemLabel> create(const std::string& text, const std::string& fontName, float fontSize,
                                   TextAlignment alignment = TextAlignment::Center);

    SystemLabel();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    void setFontName(const std::string& fontName);
    const std::string& getFontName() const { return fontName_; }
    void setFontSize(float fontSize);
    float getFontSize() const { return fontSize_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    Texture* getTexture() const { return texture_.get(); }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    void render();

    std::string text_;
    std::string fontName_;
    float fontSize_ = 12;
    TextAlignment alignment_ = TextAlignment::Center;
    Ref<Texture> texture_;
};

} // namespace zen
