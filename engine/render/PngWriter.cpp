/*
 * Turns an image into PNG bytes in memory, which writeFile then hands to FileUtils to store.
 * libpng is called twice, first without a buffer to learn the size and then to fill a string of
 * that size.
 */
#include "engine/render/PngWriter.h"

#include <cstring>
#include <png.h>

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"

namespace zen::png {

std::optional<std::string> encode(const Image& image)
{
    if (image.empty()) {
        return std::nullopt;
    }
    // The conversion works on a copy, so the caller's pixels and flag stay as they are.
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
    // The second call sets size to the bytes really written.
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
    return FileUtils::writeBytesAtomically(path, *bytes, FileUtils::Access::Everyone);
}

} // namespace zen::png
