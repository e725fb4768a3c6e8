// Text in TrueType faces, chosen by the names the game uses ("ArialRoundedMTBold") through a mapping to
// bundled font files, rasterised with FreeType. Glyphs the face lacks come from fallback faces, since
// friends' names are arbitrary Unicode. Main thread only.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Image.h"
#include "engine/render/TextAlignment.h"

namespace zen {

class SystemFont {
public:
    // The bundled rounded bold face stands in for the font the art was designed with.
    static constexpr const char* kRoundedBoldName = "ArialRoundedMTBold";
    static constexpr const char* kRoundedBoldFile = "Fonts/Comfortaa-Bold.ttf";
    static constexpr float kMaxPixelSize = 512;

    // A font name maps to a resource name (through FileUtils) or an absolute file path.
    static void setFontFile(const std::string& fontName, const std::string& file);
    // Faces tried in order for glyphs the chosen face lacks, and for names with no usable file.
    static void setFallbackFiles(std::vector<std::string> files);
    // Back to the built-in mapping and the Debian fallback faces; closes every open face.
    static void reset();

    // White text whose alpha is the glyph coverage (straight alpha), lines aligned within the widest,
    // one line per "\n". An empty text gives an empty image; nothing, with a log line, when no face opens.
    static std::optional<Image> render(std::string_view utf8, const std::string& fontName, float pixelSize,
                                       TextAlignment alignment);
};

} // namespace zen
