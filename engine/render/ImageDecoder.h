// Any image we read, from bytes: the format comes from the first bytes, never from the name.
// Thread-safe: the texture cache decodes on its worker thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/render/Image.h"

namespace zen {

enum class ImageFormat { Unknown, Png, Jpeg, Pvr, PvrCcz };

ImageFormat detectImageFormat(std::string_view bytes);

// Nothing, with one log line naming the source, for unknown, broken, truncated or oversized data.
std::optional<Image> decodeImage(std::string_view bytes, const std::string& sourceName);

// The image in a file found through the file search paths; nothing, with a log line, when it cannot be read or
// decoded.
std::optional<Image> readImageFile(const std::string& nameOrPath);

} // namespace zen
