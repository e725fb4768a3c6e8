// Friends' names and every string of a host callback are outside text: decoding never yields a code point a
// label cannot draw, modified UTF-8 for the VM never holds a NUL byte or a four-byte form, and valid UTF-8
// survives the trip to Java and back unchanged.
// Run: build/fuzz/fuzz/text/fuzz_text -max_total_time=300 corpus/
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/base/Utf8.h"
#include "engine/platform/jni/ModifiedUtf8.h"

namespace {

bool isDrawable(char32_t point)
{
    return point <= 0x10ffff && !(point >= 0xd800 && point <= 0xdfff);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::u32string points = zen::utf8::decode(input);
    bool valid = true;
    for (const char32_t point : points) {
        if (!isDrawable(point)) {
            std::abort();
        }
        valid = valid && point != zen::utf8::kReplacement;
    }

    const std::string modified = zen::jni::toModifiedUtf8(input);
    for (const char byte : modified) {
        const auto b = static_cast<unsigned char>(byte);
        if (b == 0 || b >= 0xf0) {
            std::abort();
        }
    }
    const std::string back = zen::jni::fromModifiedUtf8(modified);
    if (valid && back != input) {
        std::abort();
    }
    for (const char32_t point : zen::utf8::decode(zen::jni::fromModifiedUtf8(input))) {
        if (!isDrawable(point)) {
            std::abort();
        }
    }
    return 0;
}
