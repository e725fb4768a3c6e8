/*
 * Turns a font description held in memory into lookup tables. parse walks the text line by line;
 * splitLine cuts each line into a tag and views of its values, and number reads the numeric ones
 * within a size limit. Bad page, char and kerning lines are counted and passed over. Glyphs are
 * matched against pages only after the last line, so a char line may come before its page line.
 * After that, glyph and kerning are plain lookups.
 */
#include "engine/render/BitmapFont.h"

#include <charconv>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace zen {

namespace {

// One line of the format: a tag followed by key=value pairs, values optionally quoted.
struct Line {
    std::string_view tag;
    // Views into the text being parsed, so a Line must not outlive it.
    std::map<std::string_view, std::string_view> values;

    std::optional<int> number(std::string_view key) const
    {
        const auto found = values.find(key);
        if (found == values.end()) {
            return std::nullopt;
        }
        int value = 0;
        const char* end = found->second.data() + found->second.size();
        const auto [rest, error] = std::from_chars(found->second.data(), end, value);
        // Text after the digits is ignored, so "12px" reads as 12; no digits, an int overflow or a
        // value past the limit, such as 8193, gives nothing.
        if (error != std::errc() || value < -BitmapFont::kMaxMetric || value > BitmapFont::kMaxMetric) {
            return std::nullopt;
        }
        (void)rest;
        return value;
    }
};

bool isSpace(char c)
{
    // The carriage return counts as space, so a line ending in CR LF leaves none on an unquoted
    // last value.
    return c == ' ' || c == '\t' || c == '\r';
}

Line splitLine(std::string_view text)
{
    Line line;
    std::size_t i = 0;
    while (i < text.size() && isSpace(text[i])) {
        ++i;
    }
    std::size_t start = i;
    while (i < text.size() && !isSpace(text[i])) {
        ++i;
    }
    line.tag = text.substr(start, i - start);
    while (i < text.size()) {
        while (i < text.size() && isSpace(text[i])) {
            ++i;
        }
        start = i;
        while (i < text.size() && text[i] != '=' && !isSpace(text[i])) {
            ++i;
        }
        const std::string_view key = text.substr(start, i - start);
        // A word with no equals sign after it is dropped, and the scan goes on from where it
        // ended.
        if (i >= text.size() || text[i] != '=') {
            continue;
        }
        ++i;
        std::string_view value;
        if (i < text.size() && text[i] == '"') {
            const std::size_t close = text.find('"', i + 1);
            // An unclosed quote takes the rest of the line. i then ends one past the text, which
            // is harmless because the loops test i against the size before reading.
            const std::size_t end = close == std::string_view::npos ? text.size() : close;
            value = text.substr(i + 1, end - i - 1);
            i = end + 1;
        } else {
            start = i;
            while (i < text.size() && !isSpace(text[i])) {
                ++i;
            }
            value = text.substr(start, i - start);
        }
        // emplace keeps the first value when a key is repeated on a line.
        line.values.emplace(key, value);
    }
    return line;
}

std::uint64_t kerningKey(char32_t first, char32_t second)
{
    // The first character fills the high 32 bits, so the pair 65, 86 and the pair 86, 65 get
    // different keys.
    return (std::uint64_t(first) << 32) | second;
}

} // namespace

std::optional<BitmapFont> BitmapFont::parse(std::string_view text, const std::string& sourceName)
{
    if (text.size() > kMaxBytes) {
        log::warning("font: %s is too large (%zu bytes)", sourceName.c_str(), text.size());
        return std::nullopt;
    }
    BitmapFont font;
    bool sawCommon = false;
    std::size_t skipped = 0;
    const std::string folder = FileUtils::folderOf(sourceName);
    std::size_t position = 0;
    while (position < text.size()) {
        std::size_t end = text.find('\n', position);
        if (end == std::string_view::npos) {
            end = text.size();
        }
        const Line line = splitLine(text.substr(position, end - position));
        position = end + 1;
        if (line.tag == "common") {
            const auto lineHeight = line.number("lineHeight");
            const auto base = line.number("base");
            // Only a positive line height makes the common line count; a missing or unreadable
            // base falls back to that height.
            if (lineHeight && *lineHeight > 0) {
                font.lineHeight_ = *lineHeight;
                font.base_ = base.value_or(*lineHeight);
                sawCommon = true;
            }
        } else if (line.tag == "page") {
            const auto id = line.number("id");
            const auto file = line.values.find("file");
            if (!id || *id < 0 || *id >= kMaxPages || file == line.values.end() ||
                !FileUtils::staysInFolder(file->second)) {
                ++skipped;
                continue;
            }
            // Ids may come in any order: id 2 first makes three slots, and 0 and 1 stay empty
            // until their own lines fill them. A slot still empty at the end counts as an unknown
            // page.
            if (font.pages_.size() <= std::size_t(*id)) {
                font.pages_.resize(std::size_t(*id) + 1);
            }
            font.pages_[std::size_t(*id)] = folder + std::string(file->second);
        } else if (line.tag == "char") {
            const auto id = line.number("id");
            BitmapGlyph glyph;
            const std::optional<int> fields[] = {line.number("x"),       line.number("y"),       line.number("width"),
                                                 line.number("height"),  line.number("xoffset"), line.number("yoffset"),
                                                 line.number("xadvance")};
            bool complete = id && *id >= 0;
            for (const auto& field : fields) {
                complete = complete && field.has_value();
            }
            // complete is tested first, so no empty field is dereferenced. Position and size must
            // not be negative; offsets and advance may be.
            if (!complete || *fields[0] < 0 || *fields[1] < 0 || *fields[2] < 0 || *fields[3] < 0) {
                ++skipped;
                continue;
            }
            glyph.x = *fields[0], glyph.y = *fields[1], glyph.width = *fields[2], glyph.height = *fields[3];
            glyph.xOffset = *fields[4], glyph.yOffset = *fields[5], glyph.xAdvance = *fields[6];
            glyph.page = line.number("page").value_or(0);
            // A repeated id replaces the earlier glyph.
            font.glyphs_[static_cast<char32_t>(*id)] = glyph;
        } else if (line.tag == "kerning") {
            const auto first = line.number("first");
            const auto second = line.number("second");
            const auto amount = line.number("amount");
            if (!first || !second || !amount || *first < 0 || *second < 0) {
                ++skipped;
                continue;
            }
            font.kernings_[kerningKey(char32_t(*first), char32_t(*second))] = *amount;
        }
    }
    for (auto it = font.glyphs_.begin(); it != font.glyphs_.end();) {
        const bool pageKnown = it->second.page >= 0 && std::size_t(it->second.page) < font.pages_.size() &&
                               !font.pages_[std::size_t(it->second.page)].empty();
        // A glyph with no width and no height, as a space may be, stays even when its page is
        // unknown, so its page must be checked before it is used as an index into pages().
        if (pageKnown || (it->second.width == 0 && it->second.height == 0)) {
            ++it;
        } else {
            it = font.glyphs_.erase(it);
            ++skipped;
        }
    }
    if (!sawCommon || font.glyphs_.empty()) {
        log::warning("font: %s is not a BMFont text description with glyphs", sourceName.c_str());
        return std::nullopt;
    }
    if (skipped > 0) {
        log::warning("font: %s: skipped %zu bad lines", sourceName.c_str(), skipped);
    }
    return font;
}

const BitmapGlyph* BitmapFont::glyph(char32_t code) const
{
    // The pointer leads into the font's own map and must not outlive the font.
    const auto found = glyphs_.find(code);
    return found == glyphs_.end() ? nullptr : &found->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const
{
    const auto found = kernings_.find(kerningKey(first, second));
    return found == kernings_.end() ? 0 : found->second;
}

} // namespace zen
