// Text drawn with a bitmap font (.fnt): UTF-8, "\n" line breaks, lines aligned within the widest, every glyph
// tinted by the label's colour and opacity. The content size is the laid-out text's, updated at once by
// setString and setFntFile. Anchored at its centre.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/BitmapFont.h"
#include "engine/render/TextAlignment.h"
#include "engine/render/TextLayout.h"
#include "engine/render/Texture.h"
#include "engine/scene/Node.h"

namespace zen {

class BitmapLabel : public Node {
public:
    // Null, with a log line, when the font does not load.
    static Ref<BitmapLabel> create(const std::string& text, const std::string& fntFile,
                                   TextAlignment alignment = TextAlignment::Center);

    BitmapLabel();

    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    // Switches the font and keeps the text; false (and the old font kept) when the new one does not load.
    bool setFntFile(const std::string& fntFile);
    const std::string& getFntFile() const { return fntFile_; }
    void setAlignment(TextAlignment alignment);
    TextAlignment getAlignment() const { return alignment_; }
    int getLineCount() const { return layout_.lineCount; }

    void draw(DrawContext& context, const AffineTransform& nodeToWorld) override;

private:
    void relayout();

    std::string text_;
    std::string fntFile_;
    TextAlignment alignment_ = TextAlignment::Center;
    std::shared_ptr<const BitmapFont> font_;
    std::vector<Ref<Texture>> pages_;
    TextLayout layout_;
    float scale_ = 1; // font pixels per point
};

} // namespace zen
