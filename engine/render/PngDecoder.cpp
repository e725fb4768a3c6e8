/*
 * Decodes PNG data in memory through libpng's simplified API, in two steps around one png_image.
 * The first step reads only the header, so the size can be checked before pixels are allocated;
 * the second converts the picture to RGBA8 straight into the image's buffer. The result is marked
 * as straight alpha.
 */
#include "engine/render/PngDecoder.h"

#include <cstring>
#include <png.h>

#include "engine/base/Log.h"

namespace zen::png {

namespace {
constexpr unsigned char kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
}

bool hasSignature(std::string_view bytes)
{
    return bytes.size() >= sizeof(kSignature) && std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) == 0;
}

std::optional<Image> decode(std::string_view bytes, const std::string& sourceName)
{
    png_image header;
    std::memset(&header, 0, sizeof(header));
    header.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&header, bytes.data(), bytes.size())) {
        log::warning("image: %s is not a readable PNG (%s)", sourceName.c_str(), header.message);
        png_image_free(&header);
        return std::nullopt;
    }
    if (!Image::sizeAllowed(header.width, header.height, sourceName)) {
        // A successful begin leaves read state in header, which has to be released when
        // png_image_finish_read is not going to run.
        png_image_free(&header);
        return std::nullopt;
    }
    header.format = PNG_FORMAT_RGBA;
    Image image = Image::blank(static_cast<int>(header.width), static_cast<int>(header.height), false);
    // The row stride of 0 means tightly packed rows.
    if (!png_image_finish_read(&header, nullptr, image.pixels.data(), 0, nullptr)) {
        log::warning("image: %s is a broken or truncated PNG (%s)", sourceName.c_str(), header.message);
        png_image_free(&header);
        return std::nullopt;
    }
    return image;
}

} // namespace zen::png
