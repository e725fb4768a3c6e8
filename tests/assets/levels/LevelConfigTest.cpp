// The shot-count and star-threshold tables cover every level, read by the game's own loader.
#include <gtest/gtest.h>

#include <vector>

#include "ShippedLevel.h"
#include "game/meta/HighScores.h"

using namespace leveltest;

using LevelConfig = ShippedLevels;

TEST_F(LevelConfig, EveryLevelStartsWithShotsToSpare)
{
    for (int number = 1; number <= levelCount; ++number) {
        // EXPECT lets the loop go on, so one run names each level that falls short.
        EXPECT_GE(HighScores::initialShotCount(number), 8) << "level " << number;
    }
    // One past the last level must read as zero, which ties the end of the table to levelCount.
    EXPECT_EQ(HighScores::initialShotCount(levelCount + 1), 0);
}

TEST_F(LevelConfig, EveryLevelHasThreeRisingStarThresholds)
{
    for (int number = 1; number <= levelCount; ++number) {
        const std::vector<int> stars = HighScores::pointInfo(number);
        // The size is a fatal check because three elements are indexed below. Thresholds of 100,
        // 200 and 200 would fail, as each must be strictly higher than the one before.
        ASSERT_EQ(stars.size(), 3u) << "level " << number;
        EXPECT_GT(stars[0], 0) << "level " << number;
        EXPECT_LT(stars[0], stars[1]) << "level " << number;
        EXPECT_LT(stars[1], stars[2]) << "level " << number;
    }
}
