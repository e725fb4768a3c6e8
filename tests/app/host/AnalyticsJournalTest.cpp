#include "app/host/AnalyticsJournal.h"

#include <gtest/gtest.h>

TEST(AnalyticsJournal, OneJsonObjectPerEventWithParametersAsPairs)
{
    struct Case {
        std::string name;
        std::string parameters;
        std::string line;
    };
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
