// The pixel size a PNG or JPEG says it has, read from its header without decoding, so that a picture from
// outside can be refused before it costs a decode. Thread-safe.
#pragma once

#include <optional>
#include <string_view>

namespace zen {

struct ImageSize {
    int width = 0;
    int height = 0;
};

// Nothing for other formats, and for a header that is cut short or broken.
std::optional<ImageSize> readImageSize(std::string_view bytes);

} // namespace zen
