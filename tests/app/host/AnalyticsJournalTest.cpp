/*
 * Pins the exact text of the analytics journal's lines, one compact JSON object each with its keys
 * in a fixed order. Events turn a comma-separated list into named parameters, while host calls
 * keep their texts as an array.
 */
#include "app/host/AnalyticsJournal.h"

#include <gtest/gtest.h>

TEST(AnalyticsJournal, OneJsonObjectPerEventWithParametersAsPairs)
{
    struct Case {
        std::string name;
        std::string parameters;
        std::string line;
    };
    // The list is read in pairs, so a name left over at the end gets an empty value, and an empty
    // list gives no pair at all. Quotes, backslashes and control characters are escaped, but UTF-8
    // letters stay as they are.
    const Case cases[] = {
        {"app opened", "", R"({"time":5,"event":"app opened","parameters":{}})"},
        {"level started", "level number,12,boosts,2",
         R"({"time":5,"event":"level started","parameters":{"level number":"12","boosts":"2"}})"},
        {"odd", "level number,12,left over",
         R"({"time":5,"event":"odd","parameters":{"level number":"12","left over":""}})"},
        {"say \"hi\"\\", "a,line\nbreak\x01",
         R"({"time":5,"event":"say \"hi\"\\","parameters":{"a":"line\nbreak\u0001"}})"},
        {"caf\xC3\xA9", "", R"({"time":5,"event":"café","parameters":{}})"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(AnalyticsJournal::line(5, c.name, c.parameters), c.line);
    }
}

TEST(AnalyticsJournal, HostCallsAreLinesOfTheirOwnWithTheirTextsInOrder)
{
    EXPECT_EQ(AnalyticsJournal::hostCallLine(7, "request", "androidIAB", {"dadaza130gems"}),
              R"({"time":7,"host":"request","call":"androidIAB","texts":["dadaza130gems"]})");
    // A call without texts still has the key, with an empty array.
    EXPECT_EQ(AnalyticsJournal::hostCallLine(7, "callback", "callNativeMethodStarterPack", {}),
              R"({"time":7,"host":"callback","call":"callNativeMethodStarterPack","texts":[]})");
    EXPECT_EQ(
        AnalyticsJournal::hostCallLine(7, "callback", "callNativeMethodFacebookSessionUpdate",
                                       {"OPENED", "1", "J\xC3\xB6rg \"J\""}),
        R"({"time":7,"host":"callback","call":"callNativeMethodFacebookSessionUpdate","texts":["OPENED","1","Jörg \"J\""]})");
}
