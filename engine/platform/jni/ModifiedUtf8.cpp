/*
 * Converts between the two encodings by decoding one code point at a time and encoding it again.
 * Both directions share decodeOne and differ in what they do with surrogates: toModifiedUtf8
 * replaces them in its input and splits large characters into pairs, while fromModifiedUtf8 joins
 * pairs and replaces lone halves.
 */
#include "engine/platform/jni/ModifiedUtf8.h"

#include <cstdint>

#include "engine/base/Utf8.h"

namespace zen::jni {
namespace {

constexpr char32_t kReplacement = 0xFFFD;
constexpr char32_t kHighSurrogateFirst = 0xD800;
constexpr char32_t kLowSurrogateFirst = 0xDC00;
constexpr char32_t kSurrogateLast = 0xDFFF;

bool isSurrogate(char32_t c)
{
    return c >= kHighSurrogateFirst && c <= kSurrogateLast;
}
bool isHighSurrogate(char32_t c)
{
    return c >= kHighSurrogateFirst && c < kLowSurrogateFirst;
}
bool isLowSurrogate(char32_t c)
{
    return c >= kLowSurrogateFirst && c <= kSurrogateLast;
}

// One UTF-8 sequence at `pos` (advanced past it). Surrogates are returned as they are, so that both
// directions can decide about them; overlong forms yield the replacement, except C0 80 when allowed.
char32_t decodeOne(std::string_view text, size_t& pos, bool allowEncodedNul)
{
    // Needs pos inside the text. The lead byte is consumed even when it is invalid, so the
    // callers' loops always move on.
    const auto lead = static_cast<uint8_t>(text[pos++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t code = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2;
        code = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        code = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        code = lead & 0x07;
    } else {
        return kReplacement;
    }
    for (int i = 1; i < length; ++i) {
        // The offending byte is left unread and starts the next sequence: E2 41 gives U+FFFD and
        // then the letter A.
        if (pos >= text.size() || (static_cast<uint8_t>(text[pos]) & 0xC0) != 0x80) {
            return kReplacement;
        }
        code = (code << 6) | (static_cast<uint8_t>(text[pos++]) & 0x3F);
    }
    if (length == 2 && code == 0 && allowEncodedNul) {
        return 0;
    }
    // Indexed by sequence length, the smallest code that needs that many bytes. C1 81 decodes to
    // 0x41, below 0x80, so it is overlong.
    static constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (code < kSmallest[length] || code > 0x10FFFF) {
        return kReplacement;
    }
    return code;
}

} // namespace

std::string toModifiedUtf8(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    size_t pos = 0;
    while (pos < utf8.size()) {
        char32_t c = decodeOne(utf8, pos, false);
        if (isSurrogate(c)) {
            c = kReplacement;
        }
        if (c == 0) {
            out += "\xC0\x80";
        } else if (c >= 0x10000) {
            // U+1F600 has offset 0xF600, which splits into 0x3D and 0x200 and so becomes D83D and
            // DE00.
            const char32_t offset = c - 0x10000;
            utf8::append(out, kHighSurrogateFirst + (offset >> 10));
            utf8::append(out, kLowSurrogateFirst + (offset & 0x3FF));
        } else {
            utf8::append(out, c);
        }
    }
    return out;
}

std::string fromModifiedUtf8(std::string_view modified)
{
    std::string out;
    out.reserve(modified.size());
    size_t pos = 0;
    while (pos < modified.size()) {
        char32_t c = decodeOne(modified, pos, true);
        if (c >= 0x10000) {
            c = kReplacement; // four-byte forms do not occur in modified UTF-8
        } else if (isHighSurrogate(c)) {
            // Looks ahead with a copy of pos, so a character that does not complete the pair is
            // decoded again in its own right.
            size_t next = pos;
            const char32_t low = next < modified.size() ? decodeOne(modified, next, true) : kReplacement;
            if (isLowSurrogate(low)) {
                c = 0x10000 + ((c - kHighSurrogateFirst) << 10) + (low - kLowSurrogateFirst);
                pos = next;
            } else {
                c = kReplacement;
            }
        } else if (isLowSurrogate(c)) {
            c = kReplacement;
        }
        utf8::append(out, c);
    }
    return out;
}

} // namespace zen::jni
