#include "engine/render/ImageHeader.h"

#include <cstdint>

#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"

namespace zen {

namespace {

std::uint32_t bigEndian(std::string_view bytes, std::size_t at, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[at + i]);
    }
    return value;
}

// The signature, then the IHDR chunk first of all: its length, its name, width and height.
std::optional<ImageSize> pngSize(std::string_view bytes)
{
    constexpr std::size_t kHeaderEnd = 8 + 4 + 4 + 8;
    if (bytes.size() < kHeaderEnd || bytes.substr(12, 4) != "IHDR") {
        return std::nullopt;
    }
    const std::uint32_t width = bigEndian(bytes, 16, 4);
    const std::uint32_t height = bigEndian(bytes, 20, 4);
    // PNG allows at most 2^31 - 1 either way.
    if (width == 0 || height == 0 || width > 0x7fffffffu || height > 0x7fffffffu) {
        return std::nullopt;
    }
    return ImageSize{static_cast<int>(width), static_cast<int>(height)};
}

bool isStartOfFrame(unsigned char marker)
{
    // SOF0 to SOF15, except DHT (C4), JPG (C8) and DAC (CC), which share the range.
    return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// The segments after the start of image, up to the first start of frame, which holds the height and the width.
std::optional<ImageSize> jpegSize(std::string_view bytes)
{
    std::size_t at = 2;
    while (at + 4 <= bytes.size()) {
        if (static_cast<unsigned char>(bytes[at]) != 0xFF) {
            return std::nullopt;
        }
        const auto marker = static_cast<unsigned char>(bytes[at + 1]);
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        if (marker == 0x01 || (marker >= 0xD0 && marker <= 0xD7)) { // no length
            at += 2;
            continue;
        }
        if (marker == 0xD9 || marker == 0xDA) { // the end, or the scan before any frame
            return std::nullopt;
        }
        const std::uint32_t length = bigEndian(bytes, at + 2, 2);
        if (length < 2) {
            return std::nullopt;
        }
        if (isStartOfFrame(marker)) {
            if (length < 7 || at + 9 > bytes.size()) {
                return std::nullopt;
            }
            const std::uint32_t height = bigEndian(bytes, at + 5, 2);
            const std::uint32_t width = bigEndian(bytes, at + 7, 2);
            if (width == 0 || height == 0) {
                return std::nullopt;
            }
            return ImageSize{static_cast<int>(width), static_cast<int>(height)};
        }
        at += 2 + length;
    }
    return std::nullopt;
}

} // namespace

std::optional<ImageSize> readImageSize(std::string_view bytes)
{
    if (png::hasSignature(bytes)) {
        return pngSize(bytes);
    }
    if (jpeg::hasSignature(bytes)) {
        return jpegSize(bytes);
    }
    return std::nullopt;
}

} // namespace zen
