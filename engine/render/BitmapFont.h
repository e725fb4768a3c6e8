// A bitmap font in the AngelCode BMFont text format (.fnt): common metrics, pages, glyphs and kerning.
// Metrics are in pixels of the page textures.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace zen {

struct BitmapGlyph {
    int x = 0, y = 0, width = 0, height = 0; // rect on the page, y down
    int xOffset = 0, yOffset = 0;            // from the pen and the line top to the rect's top-left
    int xAdvance = 0;
    int page = 0;
};

class BitmapFont {
public:
    // Limits past which a description is broken or hostile.
    static constexpr std::size_t kMaxBytes = 4 * 1024 * 1024;
    static constexpr int kMaxPages = 64;
    static constexpr int kMaxMetric = 8192;

    // Nothing, with one log line, when the text is not a BMFont text description or has no usable glyph.
    // Lines with bad values are skipped; page files are relative to the description's folder.
    static std::optional<BitmapFont> parse(std::string_view text, const std::string& sourceName);

    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    const std::vector<std::string>& pages() const { return pages_; }
    const BitmapGlyph* glyph(char32_t code) const;
    int kerning(char32_t first, char32_t second) const;
    std::size_t glyphCount() const { return glyphs_.size(); }

private:
    int lineHeight_ = 0;
    int base_ = 0;
    std::vector<std::string> pages_;
    std::unordered_map<char32_t, BitmapGlyph> glyphs_;
    std::map<std::uint64_t, int> kernings_;
};

} // namespace zen
