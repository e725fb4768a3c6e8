/*
 * Checks that UTF-8 decodes to code points and that malformed input gives replacement characters
 * instead of an error.
 */
#include "engine/base/Utf8.h"

#include <gtest/gtest.h>

using namespace zen;

TEST(Utf8, DecodesAndReplacesBadBytes)
{
    struct Case {
        std::string text;
        std::u32string points;
    };
    const char32_t bad = utf8::kReplacement;
    const Case cases[] = {
        {"Pi\xc3\xb1"
         "atas",
         U"Pi\u00f1atas"},
        {"\xe2\x82\xac", U"\u20ac"},
        {"\xf0\x9f\x98\x80", U"\U0001F600"},
        {"a\xc3", std::u32string{U'a', bad}},            // truncated
        {"\xc0\xaf", std::u32string{bad, bad}},          // overlong
        {"\xed\xa0\x80", std::u32string{bad, bad, bad}}, // surrogate
        {"\xff", std::u32string{bad}},
    };
    // Bad sequences are replaced byte by byte: C0 AF, an overlong slash, gives two replacements,
    // and the encoded surrogate D800 gives three.
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::decode(c.text), c.points) << c.text;
    }
}
