// The shot-count and star-threshold tables cover every level, read by the game's own loader.
#include <gtest/gtest.h>

#include <vector>

#include "ShippedLevel.h"
#include "engine/io/FileUtils.h"
#include "game/meta/HighScores.h"
#include "game/meta/RemoteData.h"
#include "tests/engine/io/ScratchFolder.h"

using namespace leveltest;

namespace {

// The shipped tables with no remote configuration, saved or fresh, to override them.
class LevelConfig : public testing::Test {
protected:
    void SetUp() override
    {
        zen::FileUtils::shared().setWritablePath(scratch.path("writable"));
        zen::FileUtils::shared().setSearchPaths({ZEN_ASSETS_DIR});
        RemoteData::getInstance()->reset();
        HighScores::loadData();
    }
    void TearDown() override
    {
        HighScores::clear();
        RemoteData::getInstance()->reset();
        zen::FileUtils::shared().reset();
    }

    zen::testing::ScratchFolder scratch;
};

} // namespace

TEST_F(LevelConfig, EveryLevelStartsWithShotsToSpare)
{
    for (int number = 1; number <= levelCount; ++number) {
        EXPECT_GE(HighScores::initialShotCount(number), 8) << "level " << number;
    }
    EXPECT_EQ(HighScores::initialShotCount(levelCount + 1), 0);
}

TEST_F(LevelConfig, EveryLevelHasThreeRisingStarThresholds)
{
    for (int number = 1; number <= levelCount; ++number) {
        const std::vector<int> stars = HighScores::pointInfo(number);
        ASSERT_EQ(stars.size(), 3u) << "level " << number;
        EXPECT_GT(stars[0], 0) << "level " << number;
        EXPECT_LT(stars[0], stars[1]) << "level " << number;
        EXPECT_LT(stars[1], stars[2]) << "level " << number;
    }
}
