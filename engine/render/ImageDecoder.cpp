/*
 * Turns encoded bytes into an Image by testing signatures in a fixed order and handing the bytes
 * to the matching decoder. CCZ data is inflated first, then decoded as a PVR texture. Reading a
 * file only puts a loading step before that same path.
 */
#include "engine/render/ImageDecoder.h"

#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/render/CczContainer.h"
#include "engine/render/JpegDecoder.h"
#include "engine/render/PngDecoder.h"
#include "engine/render/PvrTexture.h"

namespace zen {

namespace {
// A PVR of the largest allowed image, with room for its metadata block.
constexpr std::size_t kMaxCczContents = Image::kMaxPixels * 4 + 64 * 1024;
} // namespace

// A match proves only the signature, so a damaged file can still fail in its decoder.
ImageFormat detectImageFormat(std::string_view bytes)
{
    if (png::hasSignature(bytes)) {
        return ImageFormat::Png;
    }
    if (jpeg::hasSignature(bytes)) {
        return ImageFormat::Jpeg;
    }
    if (ccz::hasSignature(bytes)) {
        return ImageFormat::PvrCcz;
    }
    if (pvr::hasSignature(bytes)) {
        return ImageFormat::Pvr;
    }
    return ImageFormat::Unknown;
}

std::optional<Image> decodeImage(std::string_view bytes, const std::string& sourceName)
{
    switch (detectImageFormat(bytes)) {
    case ImageFormat::Png: return png::decode(bytes, sourceName);
    case ImageFormat::Jpeg: return jpeg::decode(bytes, sourceName);
    case ImageFormat::Pvr: return pvr::decode(bytes, sourceName);
    case ImageFormat::PvrCcz: {
        // The cap is 4096 * 4096 * 4 + 65536 = 67,174,400 bytes.
        const std::optional<std::string> contents = ccz::inflate(bytes, kMaxCczContents, sourceName);
        if (!contents) {
            return std::nullopt;
        }
        // Skips detection, so a PNG or a second CCZ inside the container is not decoded.
        return pvr::decode(*contents, sourceName);
    }
    // Only this case reaches the warning; the decoders log their own failures.
    case ImageFormat::Unknown: break;
    }
    log::warning("image: %s is not a PNG, JPEG or PVR image (%zu bytes)", sourceName.c_str(), bytes.size());
    return std::nullopt;
}

std::optional<Image> readImageFile(const std::string& nameOrPath)
{
    const std::optional<std::string> bytes = FileUtils::shared().readBytes(nameOrPath); // logs its own failures
    if (!bytes) {
        return std::nullopt;
    }
    return decodeImage(*bytes, nameOrPath);
}

} // namespace zen
