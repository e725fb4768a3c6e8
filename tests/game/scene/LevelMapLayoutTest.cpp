/*
 * Checks the arithmetic that places level buttons on the map: which levels a band holds, which
 * band a level is in, and where a button stands within its band.
 */
#include "game/scene/LevelMapLayout.h"

#include <gtest/gtest.h>

namespace {

TEST(LevelMapLayoutTest, BandsHoldFourThenFifteenLevelsUpTo199)
{
    // From band 2 on, the first level is 5 + 15 * (band - 2): band 3 starts at 20 and band 14 at
    // 185, whose fifteen buttons end at 199.
    const int firsts[] = {1, 5, 20, 35, 50, 65, 80, 95, 110, 125, 140, 155, 170, 185};
    for (int band = 1; band <= LevelMapLayout::kBandCount; ++band) {
        SCOPED_TRACE(band);
        EXPECT_EQ(LevelMapLayout::firstLevelOfBand(band), firsts[band - 1]);
        EXPECT_EQ(LevelMapLayout::buttonCountOfBand(band), band == 1 ? 4 : 15);
    }
    EXPECT_EQ(LevelMapLayout::kLastMapLevel, 199);
}

TEST(LevelMapLayoutTest, EveryLevelWithAButtonBelongsToOneBand)
{
    // Both ends of several bands are tried, and 0 stands for a level without a button.
    const std::pair<int, int> cases[] = {{0, 0},    {1, 1},    {4, 1},    {5, 2},   {19, 2}, {20, 3},
                                         {184, 13}, {185, 14}, {199, 14}, {200, 0}, {-3, 0}};
    for (const auto& [level, band] : cases) {
        EXPECT_EQ(LevelMapLayout::bandOfLevel(level), band) << "level " << level;
    }
}

TEST(LevelMapLayoutTest, ButtonsFollowThePathOfTheirBand)
{
    const zen::Size band(320, 480);
    struct Case {
        bool firstBand;
        int index;
        zen::Vec2 centre;
    };
    // Indexes count from 0 within a band, so 3 is the last button of the first band and 14 the
    // last of any other; both stand at the same point.
    const Case cases[] = {
        {true, 0, {160, 382.8f}},      {true, 3, {268.48f, 432.48f}}, {false, 0, {272.64f, 47.52f}},
        {false, 4, {142.4f, 105.84f}}, {false, 7, {47.36f, 224.88f}}, {false, 14, {268.48f, 432.48f}},
    };
    for (const Case& c : cases) {
        const zen::Vec2 centre = LevelMapLayout::buttonPosition(c.firstBand, c.index, band);
        EXPECT_NEAR(centre.x, c.centre.x, 1e-3f) << c.firstBand << " " << c.index;
        EXPECT_NEAR(centre.y, c.centre.y, 1e-3f) << c.firstBand << " " << c.index;
    }
}

} // namespace
