#include "engine/base/Base64.h"

#include <gtest/gtest.h>

#include <random>

namespace base64 = zen::base64;
using namespace std::string_literals;

TEST(Base64, EncodesKnownVectors)
{
    // RFC 4648 test vectors, plus bytes that use the last two symbols and a NUL.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
        {"\xfb\xff\xbf", "+/+/"},
        {"\0\0"s, "AAA="},
    };
    for (const auto& [bytes, text] : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64::encode(bytes), text);
        EXPECT_EQ(base64::decode(text), bytes);
    }
}

TEST(Base64, RoundTripsEveryLengthOfRandomBytes)
{
    std::mt19937 generator(2024);
    for (std::size_t length = 0; length < 200; ++length) {
        std::string bytes(length, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(generator());
        }
        const std::string text = base64::encode(bytes);
        EXPECT_EQ(text.size() % 4, 0u);
        EXPECT_EQ(text.find('\n'), std::string::npos);
        EXPECT_EQ(base64::decode(text), bytes) << "length " << length;
    }
}

TEST(Base64, RejectsInvalidText)
{
    const std::string cases[] = {
        "Zg",         // no padding
        "Zg=",        // short padding
        "Zm9",        // length not a multiple of 4
        "Zm9v\n",     // line break
        "Zm9v Yg==",  // space
        "Zm-v",       // URL-safe alphabet
        "Zm_v",       //
        "Z===",       // too much padding
        "====",       //
        "Zg==Zm9v",   // padding in the middle
        "Zm=v",       // padding inside a group
        "Zh==",       // non-zero bits after the last byte
        "Zm9=",       //
        "Zm9v\0"s,    // NUL
        "Zm\xc3\xa9", // non-ASCII
    };
    for (const std::string& text : cases) {
        SCOPED_TRACE(text);
        EXPECT_EQ(base64::decode(text), std::nullopt);
    }
}
