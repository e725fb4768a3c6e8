/*
 * Unwraps and builds zlib containers held wholly in memory. inflate checks the header field by
 * field before it allocates, then decompresses in one call into a buffer of exactly the declared
 * length. deflate writes the same fields in the same order, so the two have to change together. No
 * state is kept between calls.
 */
#include "engine/render/CczContainer.h"

#include <cstdint>
#include <cstring>
#include <zlib.h>

#include "engine/base/Log.h"

namespace zen::ccz {

namespace {

constexpr char kMagic[4] = {'C', 'C', 'Z', '!'};
constexpr std::uint16_t kZlibCompression = 0;
constexpr std::uint16_t kNewestVersion = 2;

// Folds bytes in from the most significant end, so 00 00 01 00 gives 256. The caller must ensure
// that offset + count lies within bytes; a count above 4 would shift the leading bytes out.
std::uint32_t readBigEndian(std::string_view bytes, std::size_t offset, std::size_t count)
{
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = (value << 8) | static_cast<unsigned char>(bytes[offset + i]);
    }
    return value;
}

void appendBigEndian(std::string& out, std::uint32_t value, std::size_t count)
{
    for (std::size_t i = count; i-- > 0;) {
        out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
    }
}

} // namespace

bool hasSignature(std::string_view bytes)
{
    return bytes.size() >= sizeof(kMagic) && std::memcmp(bytes.data(), kMagic, sizeof(kMagic)) == 0;
}

std::optional<std::string> inflate(std::string_view bytes, std::size_t maxLength, const std::string& sourceName)
{
    // The reads at fixed offsets below, up to byte 15, rely on this size test.
    if (bytes.size() < kHeaderSize || !hasSignature(bytes)) {
        log::warning("image: %s has no CCZ header", sourceName.c_str());
        return std::nullopt;
    }
    const std::uint32_t compression = readBigEndian(bytes, 4, 2);
    const std::uint32_t version = readBigEndian(bytes, 6, 2);
    const std::uint32_t length = readBigEndian(bytes, 12, 4);
    if (compression != kZlibCompression || version > kNewestVersion) {
        log::warning("image: %s uses CCZ compression %u version %u, which we do not read", sourceName.c_str(),
                     compression, version);
        return std::nullopt;
    }
    // The length comes from the data and sizes the allocation below, so it is bounded first.
    if (length == 0 || length > maxLength) {
        log::warning("image: %s declares %u uncompressed bytes (limit %zu)", sourceName.c_str(), length, maxLength);
        return std::nullopt;
    }
    std::string out(length, '\0');
    // Capacity on the way in, bytes actually written on the way out.
    uLongf produced = length;
    const std::string_view stream = bytes.substr(kHeaderSize);
    const int status = uncompress(reinterpret_cast<Bytef*>(out.data()), &produced,
                                  reinterpret_cast<const Bytef*>(stream.data()), static_cast<uLong>(stream.size()));
    // A stream that ends early can still return Z_OK, so the count is compared too; one longer
    // than declared fails because the buffer fills up.
    if (status != Z_OK || produced != length) {
        log::warning("image: %s has a damaged or truncated CCZ stream (zlib %d, %lu of %u bytes)", sourceName.c_str(),
                     status, static_cast<unsigned long>(produced), length);
        return std::nullopt;
    }
    return out;
}

std::string deflate(std::string_view contents)
{
    uLongf bound = compressBound(static_cast<uLong>(contents.size()));
    std::string compressed(bound, '\0');
    compress2(reinterpret_cast<Bytef*>(compressed.data()), &bound, reinterpret_cast<const Bytef*>(contents.data()),
              static_cast<uLong>(contents.size()), Z_BEST_COMPRESSION);
    // compress2 has replaced the worst-case bound with the real size, so the unused tail goes.
    compressed.resize(bound);
    std::string out(kMagic, sizeof(kMagic));
    appendBigEndian(out, kZlibCompression, 2);
    appendBigEndian(out, kNewestVersion, 2);
    // Keeps the length at offset 12, where inflate reads it.
    appendBigEndian(out, 0, 4);
    appendBigEndian(out, static_cast<std::uint32_t>(contents.size()), 4);
    out += compressed;
    return out;
}

} // namespace zen::ccz
