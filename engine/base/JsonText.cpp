#include "engine/base/JsonText.h"

#include <cstdio>

#include "engine/base/Utf8.h"

namespace zen::json {
std::string quoted(const std::string& text)
{
    std::string out = "\"";
    // Decoding first turns bytes that are not UTF-8 into U+FFFD, so every line stays valid JSON.
    for (const char32_t code : utf8::decode(text)) {
        switch (code) {
        case U'"': out += "\\\""; break;
        case U'\\': out += "\\\\"; break;
        case U'\n': out += "\\n"; break;
        case U'\r': out += "\\r"; break;
        case U'\t': out += "\\t"; break;
        default:
            if (code < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(code));
                out += escaped;
            } else {
                utf8::append(out, code);
            }
        }
    }
    return out + '"';
}

} // namespace zen::json
