// UTF-8 text to code points and back. Friends' names are arbitrary text, so bad bytes never stop a label.
#pragma once

#include <string>
#include <string_view>

namespace zen::utf8 {

constexpr char32_t kReplacement = 0xfffd;

// Invalid, overlong or truncated sequences and surrogates become U+FFFD, one per bad byte.
std::u32string decode(std::string_view text);

// Appends the UTF-8 bytes of one code point (surrogate values too, for encoders of Java's text form).
void append(std::string& out, char32_t code);

} // namespace zen::utf8
