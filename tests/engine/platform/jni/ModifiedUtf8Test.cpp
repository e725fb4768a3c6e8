/*
 * Checks the conversion between standard UTF-8 and Java's modified form with tables that run each
 * row through both directions.
 */
#include "engine/platform/jni/ModifiedUtf8.h"

#include <gtest/gtest.h>

using zen::jni::fromModifiedUtf8;
using zen::jni::toModifiedUtf8;

TEST(ModifiedUtf8, EncodesNulAndCharactersBeyond16BitsTheJavaWay)
{
    struct Case {
        std::string utf8;
        std::string modified;
    };
    // A zero character becomes the two bytes C0 80, so the result holds no zero byte. U+1F600 is
    // split into the surrogates D83D and DE00, each written as three bytes.
    const Case cases[] = {
        {"", ""},
        {"I don't like it", "I don't like it"},
        {"\xC3\xA9", "\xC3\xA9"},
        {"\xE2\x82\xAC", "\xE2\x82\xAC"},
        {std::string("a\0b", 3), "a\xC0\x80"
                                 "b"},
        {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toModifiedUtf8(c.utf8), c.modified);
        EXPECT_EQ(fromModifiedUtf8(c.modified), c.utf8);
    }
}

TEST(ModifiedUtf8, InvalidInputBecomesTheReplacementCharacter)
{
    const std::string replacement = "\xEF\xBF\xBD";
    struct Case {
        std::string input;
        std::string toModified;
        std::string fromModified;
    };
    // One replacement stands for a whole bad sequence, not for each byte: the two bytes C0 AF give
    // one. The four-byte form is valid in one direction only, so its two expectations differ.
    const Case cases[] = {
        {"\xFF", replacement, replacement},
        {"\xC3", replacement, replacement},
        {"\xC0\xAF", replacement, replacement},                        // overlong
        {"\xED\xA0\xBD", replacement, replacement},                    // lone surrogate
        {"\xF0\x9F\x98\x80", "\xED\xA0\xBD\xED\xB8\x80", replacement}, // no four-byte forms in modified UTF-8
        {"x\xE2\x82", "x" + replacement, "x" + replacement},           // cut short
    };
    for (const Case& c : cases) {
        EXPECT_EQ(toModifiedUtf8(c.input), c.toModified);
        EXPECT_EQ(fromModifiedUtf8(c.input), c.fromModified);
    }
}
