// Base64 with the standard alphabet and "=" padding, no line breaks.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace zen::base64 {

std::string encode(std::string_view bytes);
// Nothing for invalid input (wrong length, characters outside the alphabet, misplaced padding).
std::optional<std::string> decode(std::string_view text);

} // namespace zen::base64
