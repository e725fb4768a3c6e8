// The CCZ container: a 16-byte big-endian header ("CCZ!", compression type 0 = zlib, version, reserved,
// uncompressed length) followed by one zlib stream.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace zen::ccz {

constexpr std::size_t kHeaderSize = 16;

bool hasSignature(std::string_view bytes);
// The inflated contents; nothing, with one log line, for a broken header, a declared length over
// maxLength, a damaged stream or contents of another length than declared.
std::optional<std::string> inflate(std::string_view bytes, std::size_t maxLength, const std::string& sourceName);
// The container around contents, for our asset tools and tests.
std::string deflate(std::string_view contents);

} // namespace zen::ccz
