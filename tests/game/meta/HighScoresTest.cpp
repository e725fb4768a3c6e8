/*
 * Checks how a level's shot count and star thresholds are read from configuration files,
 * overridden by remote data, and turned into stars. Points are compared with the thresholds, and
 * the stored best star count sets a floor under the result. The fixture comes from ProgressTest;
 * tests that need other tables change the search paths or save remote data first.
 */
#include "game/meta/HighScores.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/meta/PersistHelper.h"
#include "game/model/Level.h"
#include "tests/game/meta/ProgressTest.h"

namespace {

using HighScoresTest = ProgressTest;

// Builds one level's entry for the PointThresholds dictionary: a key followed by an array of
// integers in the given order.
std::string thresholds(int level, const std::vector<int>& values)
{
    std::string text = "<key>LevelNumber_" + std::to_string(level) + "</key><array>";
    for (int value : values) {
        text += "<integer>" + std::to_string(value) + "</integer>";
    }
    return text + "</array>";
}

} // namespace

TEST_F(HighScoresTest, TablesComeFromTheConfigurationFiles)
{
    EXPECT_EQ(HighScores::initialShotCount(1), 25);
    EXPECT_EQ(HighScores::initialShotCount(12), 30);
    // "Shots_5_old": the level sits between the first and the second underscore.
    EXPECT_EQ(HighScores::initialShotCount(5), 40);
    // A level without an entry reads as zero shots, not as an error.
    EXPECT_EQ(HighScores::initialShotCount(2), 0);
    EXPECT_EQ(HighScores::pointInfo(5), (std::vector<int>{500, 900, 1500}));
    EXPECT_EQ(HighScores::pointInfo(8), (std::vector<int>{100}));
    EXPECT_TRUE(HighScores::pointInfo(6).empty());
    EXPECT_EQ(HighScores::pointsForThreeStars(5), 1500);

    // Reading again does not add the thresholds twice.
    HighScores::loadData();
    EXPECT_EQ(HighScores::pointInfo(5), (std::vector<int>{500, 900, 1500}));
}

TEST_F(HighScoresTest, MissingConfigurationFilesLeaveTheTablesEmpty)
{
    // Only the scratch folder is searched now, so loadData finds no configuration and must also
    // drop what was loaded before.
    zen::FileUtils::shared().setSearchPaths({scratch.path()});
    HighScores::loadData();
    EXPECT_EQ(HighScores::initialShotCount(1), 0);
    EXPECT_TRUE(HighScores::pointInfo(5).empty());
    EXPECT_EQ(HighScores::getStarCount(5, 100000), 0);
    // Without thresholds no score earns a star, so the two stars can only come from the stored
    // best.
    PersistHelper::persistPerLevelData(Level::starCountLevelKey(5), "2", false);
    EXPECT_EQ(HighScores::getStarCount(5, 100000), 2);
}

TEST_F(HighScoresTest, StarsCountTheThresholdsReachedButNeverFallBelowTheStoredBest)
{
    struct Case {
        int points;
        int storedStars;
        int stars;
        int earnedThisAttempt;
    };
    // With thresholds 500, 900 and 1500, 900 points earn two stars. If three are stored,
    // getStarCount still gives 3 while starsEarned gives 2, as it looks at this attempt alone.
    const Case cases[] = {
        {-1, 0, 0, 0},   {0, 0, 0, 0},    {499, 0, 0, 0},     {500, 0, 1, 1}, {899, 0, 1, 1}, {900, 0, 2, 2},
        {1499, 0, 2, 2}, {1500, 0, 3, 3}, {9999999, 0, 3, 3}, {0, 3, 3, 0},   {900, 3, 3, 2}, {1500, 1, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.points) + " points, " + std::to_string(c.storedStars) + " stored");
        PersistHelper::persistPerLevelData(Level::starCountLevelKey(5), std::to_string(c.storedStars), false);
        EXPECT_EQ(HighScores::getStarCount(5, c.points), c.stars);
        EXPECT_EQ(HighScores::starsEarned(5, c.points), c.earnedThisAttempt);
    }
}

TEST_F(HighScoresTest, ALevelWithoutThreeThresholdsHasNoThreeStarScore)
{
    EXPECT_EQ(HighScores::pointsForThreeStars(8), 0);
    EXPECT_EQ(HighScores::pointsForThreeStars(6), 0);
    // Level 8 has the single threshold 100, and reaching it exactly counts.
    EXPECT_EQ(HighScores::getStarCount(8, 100), 1);
}

TEST_F(HighScoresTest, RemoteOverridesReplaceShotsAndTheFirstThresholds)
{
    // Level 7 gets two values, which replace its first two thresholds and leave the third at 300.
    // Level 5 gets four, of which the first three are used. Shots differ from thresholds: level 2
    // has none in the files, yet takes its remote 18.
    saveRemoteData("<key>InitialShotCounts</key><dict><key>LevelNumber_1</key><integer>33</integer>"
                   "<key>LevelNumber_2</key><integer>18</integer></dict>"
                   "<key>PointThresholds</key><dict>" +
                   thresholds(7, {150, 250}) + thresholds(5, {1, 2, 3, 4}) + thresholds(6, {10, 20, 30}) + "</dict>");
    EXPECT_EQ(HighScores::initialShotCount(1), 33);
    EXPECT_EQ(HighScores::initialShotCount(2), 18);
    EXPECT_EQ(HighScores::initialShotCount(12), 30);
    EXPECT_EQ(HighScores::pointInfo(7), (std::vector<int>{150, 250, 300}));
    EXPECT_EQ(HighScores::pointInfo(5), (std::vector<int>{1, 2, 3}));
    // Only entries the files have are replaced.
    EXPECT_TRUE(HighScores::pointInfo(6).empty());
    EXPECT_EQ(HighScores::getStarCount(7, 260), 2);
    EXPECT_EQ(HighScores::pointsForThreeStars(5), 3);
}
