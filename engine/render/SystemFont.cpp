/*
 * Rasterises a UTF-8 string with FreeType into one image. A render first gathers open faces, the
 * chosen one ahead of the fallbacks, then walks the text once, copying each glyph's coverage into
 * a line, and only then, with the line widths known, sizes the image and blends the glyphs in. The
 * name mapping, the fallback list and the open faces sit in one shared state that the setters
 * change and the next render reads. Faces open on first use and stay open until a reset or program
 * exit.
 */
#include "engine/render/SystemFont.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/io/FileUtils.h"

namespace zen {

namespace {

const std::vector<std::string>& defaultFallbacks()
{
    // Debian's rounded face (fonts-comfortaa) for a bundle that lacks it, then fonts-noto-core and
    // fonts-dejavu-core for names in any script.
    static const std::vector<std::string> files = {
        "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
        "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansArabic-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansHebrew-Bold.ttf",
        "/usr/share/fonts/truetype/noto/NotoSansThai-Bold.ttf",
    };
    return files;
}

struct Face {
    std::string bytes; // FreeType reads the face from this buffer for as long as it is open
    FT_Face face = nullptr;
};

struct FontState {
    FT_Library library = nullptr;
    std::map<std::string, std::string> files = {{SystemFont::kRoundedBoldName, SystemFont::kRoundedBoldFile}};
    std::vector<std::string> fallbacks = defaultFallbacks();
    std::map<std::string, std::unique_ptr<Face>> faces; // by resolved path; null when it failed to open

    ~FontState() { closeAll(); }
    // The order matters: faces are closed before the library they belong to, and the map is
    // cleared last because it owns the buffers FreeType reads until then. The null library makes
    // the next openFace start FreeType again, so a reset can be followed by more rendering.
    void closeAll()
    {
        for (auto& entry : faces) {
            if (entry.second) {
                FT_Done_Face(entry.second->face);
            }
        }
        faces.clear();
        if (library) {
            FT_Done_FreeType(library);
            library = nullptr;
        }
    }
};

FontState& state()
{
    static FontState instance;
    return instance;
}

// An absolute path that FileUtils cannot resolve is passed on unchanged; a relative name it cannot
// resolve gives an empty path, which openFace treats as no face.
std::string resolve(const std::string& file)
{
    std::string path = FileUtils::shared().fullPathForName(file);
    if (path.empty() && !file.empty() && file.front() == '/') {
        path = file;
    }
    return path;
}

FT_Face openFace(const std::string& file)
{
    FontState& fonts = state();
    if (!fonts.library && FT_Init_FreeType(&fonts.library) != 0) {
        log::error("font: FreeType did not start");
        return nullptr;
    }
    const std::string path = resolve(file);
    if (path.empty()) {
        return nullptr;
    }
    // A null entry is a remembered failure, so a broken file is read and logged once rather than
    // at every render. An unresolved name is not remembered and gets looked up again each time.
    if (const auto found = fonts.faces.find(path); found != fonts.faces.end()) {
        return found->second ? found->second->face : nullptr;
    }
    // The bytes must be in their final place before FreeType opens them. Holding the Face by
    // pointer keeps that buffer at the same address when ownership moves into the map.
    auto face = std::make_unique<Face>();
    std::optional<std::string> bytes = FileUtils::shared().readBytes(path);
    if (bytes) {
        face->bytes = std::move(*bytes);
    }
    if (!bytes || FT_New_Memory_Face(fonts.library, reinterpret_cast<const FT_Byte*>(face->bytes.data()),
                                     static_cast<FT_Long>(face->bytes.size()), 0, &face->face) != 0) {
        log::warning("font: %s is not a readable font file", path.c_str());
        fonts.faces[path] = nullptr;
        return nullptr;
    }
    // Read out before the move below, which leaves the local pointer null.
    FT_Face opened = face->face;
    fonts.faces[path] = std::move(face);
    return opened;
}

// The chosen face first, then the fallbacks that open.
std::vector<FT_Face> facesFor(const std::string& fontName)
{
    std::vector<FT_Face> faces;
    const auto mapped = state().files.find(fontName);
    if (mapped != state().files.end()) {
        if (FT_Face face = openFace(mapped->second)) {
            faces.push_back(face);
        }
    }
    for (const std::string& file : state().fallbacks) {
        // The same resolved path gives the same face pointer, so a fallback that is also the
        // chosen face is listed once. All fallbacks are opened here, even when the text turns out
        // not to need them.
        if (FT_Face face = openFace(file); face && std::find(faces.begin(), faces.end(), face) == faces.end()) {
            faces.push_back(face);
        }
    }
    return faces;
}

// A glyph's own copy of its coverage, needed because FreeType overwrites the face's glyph slot at
// the next load.
struct Bitmap {
    int left = 0, top = 0; // from the pen on the baseline, y up
    int width = 0, rows = 0;
    std::vector<std::uint8_t> coverage;
};

struct PlacedBitmap {
    float pen = 0;
    Bitmap bitmap;
};

struct Line {
    std::vector<PlacedBitmap> glyphs;
    float width = 0;
};

// The list must not be empty. When no face has the character, the first one is returned, and
// loading from it draws that face's missing-glyph shape.
FT_Face faceWithGlyph(const std::vector<FT_Face>& faces, char32_t code)
{
    for (FT_Face face : faces) {
        if (FT_Get_Char_Index(face, code) != 0) {
            return face;
        }
    }
    return faces.front();
}

} // namespace

// A face already opened for the old file stays cached under its path until reset.
void SystemFont::setFontFile(const std::string& fontName, const std::string& file)
{
    state().files[fontName] = file;
}

void SystemFont::setFallbackFiles(std::vector<std::string> files)
{
    state().fallbacks = std::move(files);
}

void SystemFont::reset()
{
    FontState& fonts = state();
    fonts.closeAll();
    fonts.files = {{kRoundedBoldName, kRoundedBoldFile}};
    fonts.fallbacks = defaultFallbacks();
}

std::optional<Image> SystemFont::render(std::string_view utf8, const std::string& fontName, float pixelSize,
                                        TextAlignment alignment)
{
    const std::vector<FT_Face> faces = facesFor(fontName);
    if (faces.empty()) {
        log::warning("font: no face opens for \"%s\"", fontName.c_str());
        return std::nullopt;
    }
    const float size = std::clamp(pixelSize, 1.0f, kMaxPixelSize);
    // FreeType takes sizes in 64ths of a point, and at 72 dpi a point is a pixel: 24.5 pixels
    // become 1568.
    const FT_F26Dot6 size26 = static_cast<FT_F26Dot6>(std::lround(size * 64));
    // Faces are shared between renders of different sizes, so each one is set again before any
    // metric or glyph is read.
    for (FT_Face face : faces) {
        FT_Set_Char_Size(face, 0, size26, 72, 72);
    }
    // Line spacing comes from the first face alone, so a fallback glyph does not change it.
    // Metrics are in 64ths and round up: a height of 1800 gives 29 pixels.
    const FT_Size_Metrics& metrics = faces.front()->size->metrics;
    const int ascender = static_cast<int>(std::ceil(metrics.ascender / 64.0));
    const int lineHeight = std::max(1, static_cast<int>(std::ceil(metrics.height / 64.0)));

    std::vector<Line> lines(1);
    float pen = 0;
    for (const char32_t code : utf8::decode(utf8)) {
        if (code == U'\n') {
            lines.emplace_back();
            pen = 0;
            continue;
        }
        FT_Face face = faceWithGlyph(faces, code);
        // A glyph that fails to load is left out and the pen stays where it was.
        if (FT_Load_Char(face, code, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = face->glyph;
        PlacedBitmap placed;
        placed.pen = pen;
        placed.bitmap.left = slot->bitmap_left;
        placed.bitmap.top = slot->bitmap_top;
        placed.bitmap.width = static_cast<int>(slot->bitmap.width);
        placed.bitmap.rows = static_cast<int>(slot->bitmap.rows);
        // Rows are copied one by one because the pitch, the byte step between rows, can exceed the
        // width.
        for (int row = 0; row < placed.bitmap.rows; ++row) {
            const unsigned char* source = slot->bitmap.buffer + row * slot->bitmap.pitch;
            placed.bitmap.coverage.insert(placed.bitmap.coverage.end(), source, source + placed.bitmap.width);
        }
        pen += static_cast<float>(slot->advance.x) / 64.0f;
        // The line must hold the ink as well as the advance. With the pen at 20, an advance of 10,
        // left 1 and width 12, the ink ends at 33 and not 30, so the width becomes 33.
        lines.back().width = std::max(
            {lines.back().width, pen, placed.pen + static_cast<float>(placed.bitmap.left + placed.bitmap.width)});
        lines.back().glyphs.push_back(std::move(placed));
    }

    float widest = 0;
    for (const Line& line : lines) {
        widest = std::max(widest, line.width);
    }
    const int width = static_cast<int>(std::ceil(widest));
    const int height = lineHeight * static_cast<int>(lines.size());
    // Empty text, or text of line breaks only, ends here with an empty image, which callers can
    // tell from the nullopt of a failure.
    if (width == 0) {
        return Image{};
    }
    if (!Image::sizeAllowed(width, height, "text in \"" + fontName + "\"")) {
        return std::nullopt;
    }
    Image image = Image::blank(width, height, false);
    // Transparent pixels are made white too, so that smooth sampling at a glyph's edge mixes in no
    // other colour.
    for (std::size_t i = 0; i < image.pixels.size(); i += 4) {
        image.pixels[i] = image.pixels[i + 1] = image.pixels[i + 2] = 255;
    }
    for (std::size_t index = 0; index < lines.size(); ++index) {
        const Line& line = lines[index];
        // With a widest line of 100 and this one 60, the shift is 0, 20 or 40 for left, centre or
        // right.
        const float shift = (widest - line.width) * alignmentFactor(alignment);
        const int baseline = static_cast<int>(index) * lineHeight + ascender;
        for (const PlacedBitmap& placed : line.glyphs) {
            const int left = static_cast<int>(std::lround(placed.pen + shift)) + placed.bitmap.left;
            // The bitmap's top counts upwards from the baseline while image rows count downwards.
            // With line height 29 and ascender 24, the second baseline is row 53, and a top of 18
            // starts at row 35.
            const int top = baseline - placed.bitmap.top;
            for (int row = 0; row < placed.bitmap.rows; ++row) {
                const int y = top + row;
                // Glyphs may rise above the ascender or start left of the pen; whatever falls
                // outside the image is cut off.
                if (y < 0 || y >= height) {
                    continue;
                }
                for (int column = 0; column < placed.bitmap.width; ++column) {
                    const int x = left + column;
                    if (x < 0 || x >= width) {
                        continue;
                    }
                    std::uint8_t& alpha = image.pixels[(std::size_t(y) * width + x) * 4 + 3];
                    // Where neighbouring glyphs overlap, the stronger coverage wins, so neither
                    // erases the other and the byte cannot overflow.
                    alpha = std::max(alpha, placed.bitmap.coverage[std::size_t(row) * placed.bitmap.width + column]);
                }
            }
        }
    }
    return image;
}

} // namespace zen
