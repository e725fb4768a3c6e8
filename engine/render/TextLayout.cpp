/*
 * Places glyphs in one pass with y growing downwards, then makes a second pass that shifts each
 * line for its alignment and flips y upwards. The second pass has to wait, since it needs the
 * widest line and the final line count.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>

namespace zen {

namespace {

struct LineExtent {
    std::size_t firstGlyph = 0;
    float width = 0;
};

} // namespace

TextLayout layoutText(const BitmapFont& font, std::u32string_view text, TextAlignment alignment)
{
    TextLayout layout;
    std::vector<LineExtent> lines(1);
    float pen = 0;
    float lineTop = 0; // relative to the first line's top, grows downwards while placing
    char32_t previous = 0;
    for (const char32_t code : text) {
        if (code == U'\n') {
            // An empty line shares its first index with the line after it, so its glyph range
            // below is empty.
            lines.push_back({layout.glyphs.size(), 0});
            pen = 0;
            lineTop += static_cast<float>(font.lineHeight());
            previous = 0;
            continue;
        }
        const BitmapGlyph* glyph = font.glyph(code);
        // The previous character is kept, so the neighbours of a missing one are kerned as a pair.
        if (!glyph) {
            continue;
        }
        if (previous != 0) {
            pen += static_cast<float>(font.kerning(previous, code));
        }
        // A space has no rect to draw but still moves the pen below.
        if (glyph->width > 0 && glyph->height > 0) {
            // y is stored downwards for now and flipped once the block height is known.
            layout.glyphs.push_back({glyph, pen + static_cast<float>(glyph->xOffset),
                                     lineTop + static_cast<float>(glyph->yOffset + glyph->height)});
            lines.back().width = std::max(lines.back().width, pen + float(glyph->xOffset + glyph->width));
        }
        pen += static_cast<float>(glyph->xAdvance);
        lines.back().width = std::max(lines.back().width, pen);
        previous = code;
    }
    layout.lineCount = static_cast<int>(lines.size());
    layout.height = static_cast<float>(layout.lineCount * font.lineHeight());
    for (const LineExtent& line : lines) {
        layout.width = std::max(layout.width, line.width);
    }
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::size_t end = i + 1 < lines.size() ? lines[i + 1].firstGlyph : layout.glyphs.size();
        const float shift = (layout.width - lines[i].width) * alignmentFactor(alignment);
        for (std::size_t g = lines[i].firstGlyph; g < end; ++g) {
            layout.glyphs[g].x += shift;
            // In a block 40 high, a glyph bottom stored as 18 from the top becomes 22 from the
            // bottom.
            layout.glyphs[g].y = layout.height - layout.glyphs[g].y;
        }
    }
    return layout;
}

} // namespace zen
