// Base64 with the standard alphabet and "=" padding, no line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zen::base64 {

std::string encode(std::string_view bytes);
// Nothing for invalid input: a length that is not a multiple of 4, characters outside the alphabet (line breaks
// included), misplaced padding, or non-zero bits after the last byte. So decode succeeds exactly on what encode makes.
std::optional<std::string> decode(std::string_view text);

} // namespace zen::base64
