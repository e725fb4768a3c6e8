// The star thresholds the tuner takes from a level's winning scores.
#include "LevelStats.h"

#include <gtest/gtest.h>

namespace {

LevelStats winsScoring(const std::vector<int>& scores)
{
    std::vector<GameResult> games;
    for (const int score : scores) {
        GameResult game;
        game.level = 5;
        game.won = true;
        game.score = score;
        games.push_back(game);
    }
    return LevelStats::byLevel(games).at(5);
}

} // namespace

TEST(LevelStats, StarsSpreadAndThreeStaysWithinReachOfTheBestWin)
{
    struct Case {
        const char* what;
        std::vector<int> scores;
        std::vector<int> stars;
    };
    const Case cases[] = {
        // Spread scores: two at the median, three at the 85th percentile, already 15 % apart.
        {"spread", {10000, 12000, 14000, 16000, 18000, 20000, 22000, 24000, 26000, 28000}, {8000, 18000, 26000}},
        // Bunched near the top: three is raised to 15 % above two, still below the best win.
        {"bunched", {10000, 20000, 20000, 20000, 20000, 20000, 20000, 21000, 21000, 30000}, {8000, 20000, 23000}},
        // Every win alike: three at that score, two 15 % below it, so the best players still earn three.
        {"alike", {15000, 15000, 15000, 15000}, {12000, 13000, 15000}},
    };
    for (const Case& c : cases) {
        const std::vector<int> stars = winsScoring(c.scores).starThresholds();
        EXPECT_EQ(stars, c.stars) << c.what;
        ASSERT_EQ(stars.size(), 3u) << c.what;
        EXPECT_GE(stars[2], 1.15 * stars[1]) << c.what;
        EXPECT_LE(stars[2], c.scores.back()) << c.what;
    }
    EXPECT_TRUE(LevelStats{}.starThresholds().empty());
}
