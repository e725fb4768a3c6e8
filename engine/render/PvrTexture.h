// Uncompressed PVR textures (header versions 2 and 3) in RGBA8888, RGBA4444 and RGB565, as found inside .pvr.ccz.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace zen::pvr {

enum class PixelFormat { RGBA8888, RGBA4444, RGB565 };

constexpr std::size_t kHeaderSize = 52;

bool hasSignature(std::string_view bytes);
// Level 0 of the texture; nothing, with one log line, for an unknown header or format, an oversized
// texture or too few pixel bytes. Version 3 carries premultiplication in its flags; version 2 has no such
// flag and is read as straight alpha.
std::optional<Image> decode(std::string_view bytes, const std::string& sourceName);

// A version 3 (or 2) texture of the image, for our asset tools and tests. The image's premultiplied flag
// goes into the version 3 flags.
std::string encode(const Image& image, PixelFormat format, int version = 3);

} // namespace zen::pvr
