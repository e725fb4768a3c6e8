/*
 * Turns UTF-8 bytes into code points and back. Decoding consumes either a whole well-formed
 * sequence or a single bad byte, so it reaches the end of any input.
 */
#include "engine/base/Utf8.h"

namespace zen::utf8 {

std::u32string decode(std::string_view text)
{
    std::u32string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t point = 0;
        char32_t minimum = 0;
        if (lead < 0x80) {
            out.push_back(lead);
            ++i;
            continue;
        }
        // A stray continuation byte such as 0x80, or a lead from 0xf8 up, matches no branch and
        // keeps length 0, which marks it invalid.
        if ((lead & 0xe0) == 0xc0) {
            length = 2, point = lead & 0x1f, minimum = 0x80;
        } else if ((lead & 0xf0) == 0xe0) {
            length = 3, point = lead & 0x0f, minimum = 0x800;
        } else if ((lead & 0xf8) == 0xf0) {
            length = 4, point = lead & 0x07, minimum = 0x10000;
        }
        // The length test comes first because it guards the reads of text[i + k].
        bool valid = length != 0 && i + length <= text.size();
        for (std::size_t k = 1; valid && k < length; ++k) {
            const unsigned char next = static_cast<unsigned char>(text[i + k]);
            valid = (next & 0xc0) == 0x80;
            point = (point << 6) | (next & 0x3f);
        }
        // The bytes e2 82 ac build 0x20ac, above the minimum 0x800, and pass. The overlong c0 80
        // builds 0, below 0x80, and becomes two replacements.
        if (valid && point >= minimum && point <= 0x10ffff && !(point >= 0xd800 && point <= 0xdfff)) {
            out.push_back(point);
            i += length;
        } else {
            out.push_back(kReplacement);
            // Moving one byte lets a valid character right after a broken lead still decode.
            ++i;
        }
    }
    return out;
}

void append(std::string& out, char32_t code)
{
    if (code < 0x80) {
        out += static_cast<char>(code);
    } else if (code < 0x800) {
        out += static_cast<char>(0xc0 | (code >> 6));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else if (code < 0x10000) {
        // For 0x20ac the three bytes are e2, 82 and ac.
        out += static_cast<char>(0xe0 | (code >> 12));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (code >> 18));
        out += static_cast<char>(0x80 | ((code >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((code >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (code & 0x3f));
    }
}

} // namespace zen::utf8
