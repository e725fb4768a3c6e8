#include "engine/render/PngWriter.h"

#include <cstdio>
#include <cstring>
#include <png.h>

#include "engine/base/Log.h"

namespace zen::png {

std::optional<std::string> encode(const Image& image)
{
    if (image.empty()) {
        return std::nullopt;
    }
    Image straight = image;
    straight.unpremultiply();
    png_image header;
    std::memset(&header, 0, sizeof(header));
    header.version = PNG_IMAGE_VERSION;
    header.width = static_cast<png_uint_32>(image.width);
    header.height = static_cast<png_uint_32>(image.height);
    header.format = PNG_FORMAT_RGBA;
    png_alloc_size_t size = 0;
    if (!png_image_write_to_memory(&header, nullptr, &size, 0, straight.pixels.data(), 0, nullptr)) {
        return std::nullopt;
    }
    std::string bytes(size, '\0');
    if (!png_image_write_to_memory(&header, bytes.data(), &size, 0, straight.pixels.data(), 0, nullptr)) {
        return std::nullopt;
    }
    bytes.resize(size);
    return bytes;
}

bool writeFile(const Image& image, const std::string& path)
{
    const std::optional<std::string> bytes = encode(image);
    if (!bytes) {
        log::warning("image: nothing to write to %s", path.c_str());
        return false;
    }
    const std::string temporary = path + ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (!file) {
        log::warning("image: cannot write %s", path.c_str());
        return false;
    }
    const bool written = std::fwrite(bytes->data(), 1, bytes->size(), file) == bytes->size();
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed || std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        log::warning("image: cannot write %s", path.c_str());
        return false;
    }
    return true;
}

} // namespace zen::png
