/*
 * Lays text out when it changes and reuses the result on each draw: a new text, font or alignment
 * goes through relayout(), which stores glyph positions in font pixels, and draw() turns them into
 * one quad per glyph. The textures in pages_ sit at the index the glyphs refer to, and scale_
 * converts font pixels to points for the content size and the quads alike. Until a font is set,
 * relayout() and draw() return at once, so earlier text and alignment wait for setFntFile().
 */
#include "engine/scene/BitmapLabel.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/render/BitmapFontCache.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"

namespace zen {

BitmapLabel::BitmapLabel()
{
    setAnchorPoint(Vec2(0.5f, 0.5f));
}

Ref<BitmapLabel> BitmapLabel::create(const std::string& text, const std::string& fntFile, TextAlignment alignment)
{
    Ref<BitmapLabel> label = makeRef<BitmapLabel>();
    label->text_ = text;
    label->alignment_ = alignment;
    if (!label->setFntFile(fntFile)) {
        return nullptr;
    }
    return label;
}

// Gathers the font and its pages in locals before it touches a member, so the early return leaves
// the old font, pages and layout as they were. A page texture that fails to load is only logged.
bool BitmapLabel::setFntFile(const std::string& fntFile)
{
    std::shared_ptr<const BitmapFont> font = BitmapFontCache::load(fntFile);
    if (!font) {
        log::warning("label: font %s does not load; keeping %s", fntFile.c_str(),
                     fntFile_.empty() ? "none" : fntFile_.c_str());
        return false;
    }
    std::vector<Ref<Texture>> pages;
    for (const std::string& page : font->pages()) {
        Texture* texture = page.empty() ? nullptr : TextureCache::shared().addImage(page);
        if (!texture && !page.empty()) {
            log::warning("label: page %s of %s does not load", page.c_str(), fntFile.c_str());
        }
        // A missing page still takes a slot, as null, because draw() indexes pages_ by glyph.page;
        // leaving it out would shift later pages onto the wrong index.
        pages.emplace_back(texture);
    }
    font_ = std::move(font);
    pages_ = std::move(pages);
    fntFile_ = fntFile;
    // The first page's factor stands for the whole font. It must be set before relayout(), which
    // divides by it: at factor 2, a layout 64 pixels wide becomes 32 points.
    scale_ =
        !pages_.empty() && pages_[0] ? pages_[0]->contentScaleFactor() : Director::shared().getContentScaleFactor();
    relayout();
    return true;
}

void BitmapLabel::setString(const std::string& text)
{
    if (text == text_) {
        return;
    }
    text_ = text;
    relayout();
}

void BitmapLabel::setAlignment(TextAlignment alignment)
{
    alignment_ = alignment;
    relayout();
}

void BitmapLabel::relayout()
{
    if (!font_) {
        return;
    }
    layout_ = layoutText(*font_, utf8::decode(text_), alignment_);
    setContentSize(Size(layout_.width / scale_, layout_.height / scale_));
}

void BitmapLabel::draw(DrawContext& context, const AffineTransform& nodeToWorld)
{
    if (!font_) {
        return;
    }
    const Color3B color = getDisplayedColor();
    const Color4B tint{color.r, color.g, color.b, getDisplayedOpacity()};
    for (const PlacedGlyph& placed : layout_.glyphs) {
        const BitmapGlyph& glyph = *placed.glyph;
        const std::size_t page = static_cast<std::size_t>(glyph.page);
        Texture* texture = page < pages_.size() ? pages_[page].get() : nullptr;
        if (!texture) {
            continue;
        }
        const Rect local(placed.x / scale_, placed.y / scale_, float(glyph.width) / scale_,
                         float(glyph.height) / scale_);
        Quad quad = DrawContext::makeQuad(nodeToWorld, local, tint, texture->id(), texture->normalBlend());
        // Replaces makeQuad()'s whole-texture coordinates with the glyph's part of the page: x 32
        // and width 16 on a page 128 pixels wide give u from 0.25 to 0.375. The arrays below
        // follow makeQuad()'s corner order, bottom left first, then counter-clockwise.
        const float left = float(glyph.x) / float(texture->pixelsWide());
        const float right = float(glyph.x + glyph.width) / float(texture->pixelsWide());
        const float top = float(glyph.y) / float(texture->pixelsHigh());
        const float bottom = float(glyph.y + glyph.height) / float(texture->pixelsHigh());
        const float us[4] = {left, right, right, left};
        const float vs[4] = {bottom, bottom, top, top};
        for (int i = 0; i < 4; ++i) {
            quad.vertices[i].u = us[i];
            quad.vertices[i].v = vs[i];
        }
        context.addQuad(quad);
    }
}

} // namespace zen
