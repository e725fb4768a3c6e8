/*
 * Checks that text becomes a quoted JSON string, with escapes for special characters and valid
 * UTF-8 left as it is.
 */
#include "engine/base/JsonText.h"

#include <gtest/gtest.h>

TEST(JsonText, QuotesEscapesAndKeepsValidText)
{
    const std::pair<std::string, std::string> cases[] = {
        {"", "\"\""},
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\x01", "\"a\\nb\\tc\\u0001\""},
        {"Pi\xc3\xb1"
         "ata \xf0\x9f\x8e\x89",
         "\"Pi\xc3\xb1"
         "ata \xf0\x9f\x8e\x89\""},
        {"bad\xff", "\"bad\xef\xbf\xbd\""},
    };
    // The byte 0xFF can't occur in UTF-8, so U+FFFD replaces it.
    for (const auto& [text, json] : cases) {
        EXPECT_EQ(zen::json::quoted(text), json) << text;
    }
}
