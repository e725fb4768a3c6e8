// JPEG bytes to an RGBA8 image (libjpeg-turbo), opaque.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace zen::jpeg {

bool hasSignature(std::string_view bytes);
// Nothing, with one log line, for broken, truncated or oversized data.
std::optional<Image> decode(std::string_view bytes, const std::string& sourceName);

} // namespace zen::jpeg
