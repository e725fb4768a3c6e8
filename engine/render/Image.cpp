/*
 * Converts RGBA8 pixels between straight and premultiplied alpha and prepares copies for filtered
 * drawing. The premultiplied flag travels with the pixels: both conversions test it first and flip
 * it last, so a repeated call changes nothing. sizeAllowed is the gate to pass before blank
 * allocates.
 */
#include "engine/render/Image.h"

#include <algorithm>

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
    // The sides are tested before the product, which therefore cannot overflow. 8192 x 4096 passes
    // the side limit but is refused for its 33554432 pixels.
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
            // Adding 127 rounds to nearest: 100 at alpha 130 gives 13127 / 255 = 51, where plain
            // division would give 50.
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
            // Zero alpha would divide by zero, so such a pixel becomes black; its colour cannot be
            // recovered.
            const unsigned value = alpha == 0 ? 0 : (pixels[i + c] * 255 + alpha / 2) / alpha;
            // A colour above its alpha overshoots: 200 at alpha 100 gives 510, clamped to 255.
            pixels[i + c] = static_cast<std::uint8_t>(value > 255 ? 255 : value);
        }
    }
    premultiplied = false;
}

Image Image::forFiltering() const
{
    Image copy = *this;
    copy.unpremultiply();
    // Only transparent pixels are written and only visible ones read, so one pass in place is enough.
    std::vector<std::uint8_t>& texels = copy.pixels;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const std::size_t at = (static_cast<std::size_t>(y) * width + x) * 4;
            if (texels[at + 3] != 0) {
                continue;
            }
            unsigned sum[3] = {0, 0, 0};
            unsigned count = 0;
            // The window is clipped at the borders, so a corner pixel looks at four texels at
            // most. The centre is included but has zero alpha and adds nothing.
            for (int ny = std::max(y - 1, 0); ny <= std::min(y + 1, height - 1); ++ny) {
                for (int nx = std::max(x - 1, 0); nx <= std::min(x + 1, width - 1); ++nx) {
                    const std::size_t near = (static_cast<std::size_t>(ny) * width + nx) * 4;
                    if (texels[near + 3] != 0) {
                        for (int c = 0; c < 3; ++c) {
                            sum[c] += texels[near + c];
                        }
                        ++count;
                    }
                }
            }
            // Without a visible neighbour the count is 0; skipping avoids the division and leaves
            // the pixel as it was.
            for (int c = 0; count != 0 && c < 3; ++c) {
                texels[at + c] = static_cast<std::uint8_t>((sum[c] + count / 2) / count);
            }
        }
    }
    return copy;
}

} // namespace zen
