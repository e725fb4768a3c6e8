// RGBA8 image to PNG bytes or a file (screenshots, generated fixtures). Writes straight alpha.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Image.h"

namespace zen::png {

// Nothing for an empty image.
std::optional<std::string> encode(const Image& image);
// Writes through a temporary file and a rename, readable by everyone; false (with a log line) on failure.
bool writeFile(const Image& image, const std::string& path);

} // namespace zen::png
