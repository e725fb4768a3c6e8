#include "engine/render/Image.h"

#include "engine/base/Log.h"

namespace zen {

Image Image::blank(int width, int height, bool premultiplied)
{
    Image image;
    image.width = width;
    image.height = height;
    image.premultiplied = premultiplied;
    image.pixels.assign(image.byteCount(), 0);
    return image;
}

bool Image::sizeAllowed(std::int64_t width, std::int64_t height, const std::string& sourceName)
{
    if (width <= 0 || height <= 0 || width > kMaxSide || height > kMaxSide ||
        static_cast<std::uint64_t>(width * height) > kMaxPixels) {
        log::warning("image: %s has an unsupported size %lldx%lld", sourceName.c_str(), static_cast<long long>(width),
                     static_cast<long long>(height));
        return false;
    }
    return true;
}

void Image::premultiply()
{
    if (premultiplied) {
        return;
    }
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            pixels[i + c] = static_cast<std::uint8_t>((pixels[i + c] * alpha + 127) / 255);
        }
    }
    premultiplied = true;
}

void Image::unpremultiply()
{
    if (!premultiplied) {
        return;
    }
    for (std::size_t i = 0; i + 3 < pixels.size(); i += 4) {
        const unsigned alpha = pixels[i + 3];
        for (std::size_t c = 0; c < 3; ++c) {
            const unsigned value = alpha == 0 ? 0 : (pixels[i + c] * 255 + alpha / 2) / alpha;
            pixels[i + c] = static_cast<std::uint8_t>(value > 255 ? 255 : value);
        }
    }
    premultiplied = false;
}

} // namespace zen
