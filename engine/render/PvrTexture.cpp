/*
 * Reads and writes uncompressed textures behind a 52-byte little-endian header that comes in two
 * layouts. decode lets readVersion3 or readVersion2 reduce the header to a common Header, then
 * checks the dimensions and the pixel byte count before unpack widens the texels to RGBA8. encode
 * goes the other way and writes the fields in the order the readers expect, so an offset changed
 * on one side must change on the other. The 16-bit formats lose precision in shrink, and expand
 * stretches them back to the full 0 to 255 range.
 */
#include "engine/render/PvrTexture.h"

#include <cstdint>
#include <cstring>

#include "engine/base/Log.h"

namespace zen::pvr {

namespace {

constexpr std::uint32_t kVersion3 = 0x03525650; // "PVR" 3, little-endian
constexpr std::uint32_t kVersion3Premultiplied = 0x02;
constexpr char kVersion2Tag[4] = {'P', 'V', 'R', '!'};
// The tag follows eleven 32-bit fields: 11 x 4 = 44.
constexpr std::size_t kVersion2TagOffset = 44;

// Version 2 pixel types (low byte of the flags), OpenGL layouts.
constexpr std::uint32_t kV2RGBA4444 = 0x10;
constexpr std::uint32_t kV2RGB565 = 0x13;
constexpr std::uint32_t kV2RGBA8888 = 0x12;
constexpr std::uint32_t kV2PixelTypeMask = 0xff;

// Version 3 pixel formats: channel names in the low four bytes, bit counts in the high four.
constexpr std::uint64_t packFormat(const char (&names)[5], std::uint8_t b0, std::uint8_t b1, std::uint8_t b2,
                                   std::uint8_t b3)
{
    // Each part is widened to 64 bits before its shift, since shifting a narrower type by 32 or
    // more is undefined. Going through uint8_t keeps a negative char from spreading into the
    // higher bytes. "rgba" with 8, 8, 8, 8 gives 0x0808080861626772.
    return std::uint64_t(std::uint8_t(names[0])) | std::uint64_t(std::uint8_t(names[1])) << 8 |
           std::uint64_t(std::uint8_t(names[2])) << 16 | std::uint64_t(std::uint8_t(names[3])) << 24 |
           std::uint64_t(b0) << 32 | std::uint64_t(b1) << 40 | std::uint64_t(b2) << 48 | std::uint64_t(b3) << 56;
}
constexpr std::uint64_t kV3RGBA8888 = packFormat("rgba", 8, 8, 8, 8);
constexpr std::uint64_t kV3RGBA4444 = packFormat("rgba", 4, 4, 4, 4);
// The absent fourth channel has both a zero name and a zero bit count.
constexpr std::uint64_t kV3RGB565 = packFormat("rgb\0", 5, 6, 5, 0);

// The first byte is the least significant, whatever the host's byte order: 50 56 52 03 gives
// 0x03525650. The caller must ensure that four bytes exist at offset.
std::uint32_t read32(std::string_view bytes, std::size_t offset)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        value |= std::uint32_t(static_cast<unsigned char>(bytes[offset + i])) << (8 * i);
    }
    return value;
}

void append32(std::string& out, std::uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

std::size_t bytesPerPixel(PixelFormat format)
{
    return format == PixelFormat::RGBA8888 ? 4 : 2;
}

// Scales with rounding so that the largest input maps to exactly 255. A 5-bit 16 gives (4080 + 15)
// / 31 = 132, where a plain shift would give 128 and leave white at 248.
std::uint8_t expand(unsigned value, unsigned bits)
{
    const unsigned max = (1u << bits) - 1;
    return static_cast<std::uint8_t>((value * 255 + max / 2) / max);
}

// The rounded inverse of expand, so an expanded value returns to where it began: 132 in 5 bits
// gives (4092 + 127) / 255 = 16.
unsigned shrink(std::uint8_t value, unsigned bits)
{
    const unsigned max = (1u << bits) - 1;
    return (value * max + 127) / 255;
}

// Does no bounds checks of its own: data must hold width x height texels in the given format, and
// image must already be allocated at that size. decode ensures both.
void unpack(std::string_view data, PixelFormat format, Image& image)
{
    const std::size_t count = static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height);
    std::uint8_t* out = image.pixels.data();
    const auto* in = reinterpret_cast<const unsigned char*>(data.data());
    for (std::size_t i = 0; i < count; ++i, out += 4) {
        if (format == PixelFormat::RGBA8888) {
            std::memcpy(out, in + i * 4, 4);
            continue;
        }
        // Texels are stored low byte first, so the word is assembled by hand.
        const unsigned word = in[i * 2] | (unsigned(in[i * 2 + 1]) << 8);
        if (format == PixelFormat::RGBA4444) {
            // Red sits in the top four bits and alpha in the lowest: 0xf80f becomes 255, 136, 0,
            // 255.
            out[0] = expand((word >> 12) & 0xf, 4);
            out[1] = expand((word >> 8) & 0xf, 4);
            out[2] = expand((word >> 4) & 0xf, 4);
            out[3] = expand(word & 0xf, 4);
        } else {
            out[0] = expand((word >> 11) & 0x1f, 5);
            out[1] = expand((word >> 5) & 0x3f, 6);
            out[2] = expand(word & 0x1f, 5);
            // This format has no alpha bits, so the pixel is opaque.
            out[3] = 255;
        }
    }
}

// The common result of both header readers. Fields that a reader leaves alone keep these defaults,
// as premultiplied does for version 2.
struct Header {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t dataOffset = 0;
    PixelFormat format = PixelFormat::RGBA8888;
    bool premultiplied = false;
};

// Reads up to byte 51 unchecked, so the caller must have tested for kHeaderSize bytes.
std::optional<Header> readVersion3(std::string_view bytes, const std::string& sourceName)
{
    Header header;
    const std::uint32_t flags = read32(bytes, 4);
    // The low half comes first, which matches the layout that packFormat builds.
    const std::uint64_t format = read32(bytes, 8) | (std::uint64_t(read32(bytes, 12)) << 32);
    header.height = read32(bytes, 24);
    header.width = read32(bytes, 28);
    const std::uint32_t depth = read32(bytes, 32);
    const std::uint32_t surfaces = read32(bytes, 36);
    const std::uint32_t faces = read32(bytes, 40);
    const std::uint32_t metadataSize = read32(bytes, 48);
    if (format == kV3RGBA8888) {
        header.format = PixelFormat::RGBA8888;
    } else if (format == kV3RGBA4444) {
        header.format = PixelFormat::RGBA4444;
    } else if (format == kV3RGB565) {
        header.format = PixelFormat::RGB565;
    } else {
        log::warning("image: %s has PVR pixel format 0x%016llx, which we do not read", sourceName.c_str(),
                     static_cast<unsigned long long>(format));
        return std::nullopt;
    }
    // A count of 0 is accepted just like 1.
    if (depth > 1 || surfaces > 1 || faces > 1) {
        log::warning("image: %s is a PVR volume, array or cube map, which we do not read", sourceName.c_str());
        return std::nullopt;
    }
    header.premultiplied = (flags & kVersion3Premultiplied) != 0;
    // Pixels start after the metadata block: with 15 bytes of it, at 52 + 15 = 67. The size is
    // taken as declared here, and decode compares the offset with the real length.
    header.dataOffset = kHeaderSize + std::size_t(metadataSize);
    return header;
}

// Like readVersion3, it relies on the caller for the length test.
std::optional<Header> readVersion2(std::string_view bytes, const std::string& sourceName)
{
    Header header;
    header.height = read32(bytes, 4);
    header.width = read32(bytes, 8);
    const std::uint32_t pixelType = read32(bytes, 16) & kV2PixelTypeMask;
    if (pixelType == kV2RGBA8888) {
        header.format = PixelFormat::RGBA8888;
    } else if (pixelType == kV2RGBA4444) {
        header.format = PixelFormat::RGBA4444;
    } else if (pixelType == kV2RGB565) {
        header.format = PixelFormat::RGB565;
    } else {
        log::warning("image: %s has PVR v2 pixel type 0x%02x, which we do not read", sourceName.c_str(), pixelType);
        return std::nullopt;
    }
    // The first field is the header's own size, and isVersion2 has already required it to be 52.
    header.dataOffset = read32(bytes, 0);
    return header;
}

bool isVersion2(std::string_view bytes)
{
    // The size test has to come first, because the reads after it go up to byte 47.
    return bytes.size() >= kHeaderSize && read32(bytes, 0) == kHeaderSize &&
           std::memcmp(bytes.data() + kVersion2TagOffset, kVersion2Tag, sizeof(kVersion2Tag)) == 0;
}

} // namespace

bool hasSignature(std::string_view bytes)
{
    // Four bytes are enough to recognise version 3, so a match does not promise a complete header.
    return (bytes.size() >= 4 && read32(bytes, 0) == kVersion3) || isVersion2(bytes);
}

std::optional<Image> decode(std::string_view bytes, const std::string& sourceName)
{
    if (bytes.size() < kHeaderSize || !hasSignature(bytes)) {
        log::warning("image: %s has no PVR header", sourceName.c_str());
        return std::nullopt;
    }
    // hasSignature has passed, so whatever is not version 3 here is version 2.
    const std::optional<Header> header =
        read32(bytes, 0) == kVersion3 ? readVersion3(bytes, sourceName) : readVersion2(bytes, sourceName);
    if (!header || !Image::sizeAllowed(header->width, header->height, sourceName)) {
        return std::nullopt;
    }
    // Computed after sizeAllowed, which caps it at 16777216 pixels of 4 bytes, so the product
    // cannot overflow.
    const std::size_t needed = std::size_t(header->width) * header->height * bytesPerPixel(header->format);
    // The offset is compared first so that the subtraction cannot wrap around. Bytes beyond the
    // needed ones are accepted and ignored.
    if (header->dataOffset > bytes.size() || bytes.size() - header->dataOffset < needed) {
        log::warning("image: %s is a truncated PVR (%zu pixel bytes of %zu)", sourceName.c_str(),
                     header->dataOffset > bytes.size() ? std::size_t(0) : bytes.size() - header->dataOffset, needed);
        return std::nullopt;
    }
    Image image =
        Image::blank(static_cast<int>(header->width), static_cast<int>(header->height), header->premultiplied);
    unpack(bytes.substr(header->dataOffset, needed), header->format, image);
    return image;
}

std::string encode(const Image& image, PixelFormat format, int version)
{
    std::string out;
    // byteCount counts 4 bytes per pixel, so dividing by 4 gives the pixel count.
    const std::size_t pixelBytes = image.byteCount() / 4 * bytesPerPixel(format);
    if (version == 2) {
        const std::uint32_t pixelType = format == PixelFormat::RGBA8888   ? kV2RGBA8888
                                        : format == PixelFormat::RGBA4444 ? kV2RGBA4444
                                                                          : kV2RGB565;
        const bool hasAlpha = format != PixelFormat::RGB565;
        append32(out, kHeaderSize);
        append32(out, std::uint32_t(image.height));
        append32(out, std::uint32_t(image.width));
        append32(out, 0);
        append32(out, pixelType);
        append32(out, std::uint32_t(pixelBytes));
        append32(out, std::uint32_t(bytesPerPixel(format) * 8));
        const std::uint32_t masks8888[4] = {0xff000000u, 0x00ff0000u, 0x0000ff00u, 0x000000ffu};
        const std::uint32_t masks4444[4] = {0xf000u, 0x0f00u, 0x00f0u, 0x000fu};
        const std::uint32_t masks565[4] = {0xf800u, 0x07e0u, 0x001fu, 0};
        const std::uint32_t* masks = format == PixelFormat::RGBA8888   ? masks8888
                                     : format == PixelFormat::RGBA4444 ? masks4444
                                                                       : masks565;
        for (int i = 0; i < 4; ++i) {
            // RGB565 gets a zero alpha mask.
            append32(out, i < 3 || hasAlpha ? masks[i] : 0);
        }
        out.append(kVersion2Tag, sizeof(kVersion2Tag));
        // The thirteenth field, which brings the header to 52 bytes.
        append32(out, 1);
    } else {
        const std::uint64_t packed = format == PixelFormat::RGBA8888   ? kV3RGBA8888
                                     : format == PixelFormat::RGBA4444 ? kV3RGBA4444
                                                                       : kV3RGB565;
        append32(out, kVersion3);
        append32(out, image.premultiplied ? kVersion3Premultiplied : 0);
        append32(out, std::uint32_t(packed & 0xffffffffu));
        append32(out, std::uint32_t(packed >> 32));
        append32(out, 0); // linear colour space
        append32(out, 0); // unsigned normalised bytes
        append32(out, std::uint32_t(image.height));
        append32(out, std::uint32_t(image.width));
        // Of these four counts, readVersion3 checks the first three, at offsets 32, 36 and 40, and
        // refuses values above 1.
        append32(out, 1);
        append32(out, 1);
        append32(out, 1);
        append32(out, 1);
        // No metadata, so the pixels follow directly at offset 52.
        append32(out, 0);
    }
    const std::uint8_t* in = image.pixels.data();
    for (std::size_t i = 0; i < image.byteCount(); i += 4) {
        if (format == PixelFormat::RGBA8888) {
            out.append(reinterpret_cast<const char*>(in + i), 4);
            continue;
        }
        unsigned word;
        if (format == PixelFormat::RGBA4444) {
            // shrink returns at most 15 for 4 bits, so the shifted channels cannot overlap.
            word =
                shrink(in[i], 4) << 12 | shrink(in[i + 1], 4) << 8 | shrink(in[i + 2], 4) << 4 | shrink(in[i + 3], 4);
        } else {
            word = shrink(in[i], 5) << 11 | shrink(in[i + 1], 6) << 5 | shrink(in[i + 2], 5);
        }
        // Low byte first, as unpack reads it.
        out.push_back(static_cast<char>(word & 0xff));
        out.push_back(static_cast<char>(word >> 8));
    }
    return out;
}

} // namespace zen::pvr
