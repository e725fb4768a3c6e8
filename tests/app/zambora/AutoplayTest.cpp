// The bot through the real driver: it plays by touches, the state line reports the level's play, and with a
// fixed seed it wins the first ten levels.
#include <filesystem>
#include <regex>
#include <string>

#include "GameRun.h"

namespace zen::testing {
namespace {

class AutoplayTest : public GameRun {};

// Returns the value as it is written in the line: "shots":30 gives 30, while a string keeps its
// quotes, which is why the tests compare with "\"playing\"". A missing key gives an empty string.
// The first match wins, the key goes into the pattern unescaped, an array ends at its first
// closing bracket and a number stops at a decimal point.
std::string field(const std::string& line, const std::string& key)
{
    const std::regex pattern("\"" + key + "\":(\"[^\"]*\"|\\[[^\\]]*\\]|[-0-9]+|null)");
    std::smatch match;
    return std::regex_search(line, match, pattern) ? match[1].str() : "";
}

TEST_F(AutoplayTest, OneShotIsTakenThroughATouchAndTheStateFollowsIt)
{
    launch(10);
    // The four state commands give the four lines read below: before the touch, while it is held,
    // after its release, and after the bot's own shot.
    const std::string out = run("frames 30\nstate\npress 0.45 0.5\nframes 5\nstate\nrelease 0.45 0.5\nframes 90\n"
                                "state\nautoplay\nstate\n");
    std::istringstream lines(out);
    std::string before, aiming, fired, bot;
    std::getline(lines, before);
    std::getline(lines, aiming);
    std::getline(lines, fired);
    std::getline(lines, bot);
    EXPECT_EQ(field(before, "levelState"), "\"playing\"");
    EXPECT_EQ(field(before, "aim"), "null");
    // The aim is an array while the touch is held and null before it.
    EXPECT_EQ(field(aiming, "aim").front(), '[') << aiming;
    const int shots = std::stoi(field(before, "shots"));
    EXPECT_LT(std::stoi(field(fired, "shots")), shots);
    EXPECT_LT(std::stoi(field(bot, "shots")), std::stoi(field(fired, "shots")));
    EXPECT_NE(field(bot, "loaded"), "23");
    EXPECT_NE(bot.find("\"boosts\":{\"AimLine\":"), std::string::npos) << bot;
}

TEST_F(AutoplayTest, TheBotWinsTheFirstTenLevels)
{
    for (int level = 1; level <= 10; ++level) {
        SCOPED_TRACE(level);
        launch(level);
        const std::string out = run("autoplay level\nstate\n");
        // The quotes belong to the expected text, since field() leaves them on.
        EXPECT_EQ(field(out, "levelState"), "\"won\"") << out;
        EXPECT_EQ(field(out, "goalsLeft"), "0");
        EXPECT_GT(std::stoi(field(out, "frame")), 20) << out;
        // The next level needs a new application, so the fixture is taken down and set up by hand.
        // SetUp() at the end of the pass leaves it as the framework's own TearDown() after the
        // test expects it.
        driver.reset();
        application.reset();
        TearDown();
        // Each level from a fresh data folder: a first run, which starts it without the boost choice.
        std::filesystem::remove_all(scratch.path("data"));
        SetUp();
    }
}

TEST_F(AutoplayTest, AsThePlayerStrategyTheBotPlaysALevelToItsEnd)
{
    launch(3);
    const std::string out = run("frames 30\nstate\nautoplay level player\nstate\n");
    std::istringstream lines(out);
    std::string before, after;
    std::getline(lines, before);
    std::getline(lines, after);
    const std::string end = field(after, "levelState");
    // This strategy may lose, so either ending counts; a level still in play does not. The lower
    // shot count shows that the bot really played.
    EXPECT_TRUE(end == "\"won\"" || end == "\"failed\"") << after;
    EXPECT_LT(std::stoi(field(after, "shots")), std::stoi(field(before, "shots"))) << after;
}

} // namespace
} // namespace zen::testing
