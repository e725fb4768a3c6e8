// Places the glyphs of a bitmap font for a text: "\n" breaks lines, kerning between neighbours, lines aligned
// within the widest one. Units are font pixels, y up, origin at the bottom-left of the text block.
#pragma once

#include <string_view>
#include <vector>

#include "engine/render/BitmapFont.h"
#include "engine/render/TextAlignment.h"

namespace zen {

struct PlacedGlyph {
    const BitmapGlyph* glyph = nullptr;
    float x = 0, y = 0; // bottom-left of the glyph's rect
};

struct TextLayout {
    std::vector<PlacedGlyph> glyphs; // only glyphs with a visible rect
    float width = 0;
    float height = 0; // line count x line height
    int lineCount = 0;
};

// Characters the font lacks take no room.
TextLayout layoutText(const BitmapFont& font, std::u32string_view text, TextAlignment alignment);

} // namespace zen
