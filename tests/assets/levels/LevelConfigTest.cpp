// The shot-count and star-threshold tables cover every level, read by the game's own loader.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ShippedLevel.h"
#include "game/meta/HighScores.h"

using namespace leveltest;

using LevelConfig = ShippedLevels;

TEST_F(LevelConfig, EveryLevelStartsWithShotsToSpare)
{
    for (int number = 1; number <= levelCount; ++number) {
        EXPECT_GE(HighScores::initialShotCount(number), 8) << "level " << number;
    }
    // The number just past the last level must give zero, not the last level's count.
    EXPECT_EQ(HighScores::initialShotCount(levelCount + 1), 0);
}

TEST_F(LevelConfig, EveryLevelHasThreeRisingStarThresholds)
{
    for (int number = 1; number <= levelCount; ++number) {
        const std::vector<int> stars = HighScores::pointInfo(number);
        // The size is asserted before indexing, so a level without thresholds ends the test rather
        // than reading past the vector.
        ASSERT_EQ(stars.size(), 3u) << "level " << number;
        EXPECT_GT(stars[0], 0) << "level " << number;
        EXPECT_LT(stars[0], stars[1]) << "level " << number;
        EXPECT_LT(stars[1], stars[2]) << "level " << number;
    }
}

namespace {

struct TunedLine {
    int shots = 0;
    std::vector<int> stars;
};

// The level bot's tuned table, which levelgen turns into the game's two configuration files.
std::map<int, TunedLine> tunedTable()
{
    // Keyed by level number, so a repeated level replaces its earlier line and does not raise the
    // size the test compares with the level count.
    std::map<int, TunedLine> table;
    std::ifstream file(ZEN_TUNED_TABLE);
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        int level = 0;
        TunedLine tuned;
        tuned.stars.resize(3);
        // A line counts only if all five numbers parse: "7 30 100 200 300" gives level 7 with 30
        // shots and stars 100, 200, 300. A shorter line is dropped and shows up as a wrong table
        // size.
        if (fields >> level >> tuned.shots >> tuned.stars[0] >> tuned.stars[1] >> tuned.stars[2]) {
            table[level] = tuned;
        }
    }
    return table;
}

} // namespace

TEST_F(LevelConfig, TheGameLoadsTheShotsAndStarsTheTunerWrote)
{
    const std::map<int, TunedLine> tuned = tunedTable();
    ASSERT_EQ(tuned.size(), static_cast<std::size_t>(levelCount)) << "one line per level in " << ZEN_TUNED_TABLE;
    for (const auto& [level, line] : tuned) {
        EXPECT_EQ(HighScores::initialShotCount(level), line.shots) << "level " << level;
        EXPECT_EQ(HighScores::pointInfo(level), line.stars) << "level " << level;
    }
}

TEST_F(LevelConfig, ThreeStarsAskAtLeastFifteenPercentMoreThanTwoOnEveryLevel)
{
    for (int number = 1; number <= levelCount; ++number) {
        const std::vector<int> stars = HighScores::pointInfo(number);
        ASSERT_EQ(stars.size(), 3u) << "level " << number;
        // The small tolerance absorbs floating-point rounding, so an exact 15 percent passes: with
        // 2000 points for two stars, 2300 is enough and 2299 is not.
        EXPECT_GE(static_cast<double>(stars[2]), 1.15 * stars[1] - 1e-6) << "level " << number;
    }
}
