/*
 * Exercises stored level progress: unlocking, attempts, best scores, stars and the three-star
 * reward. Tests write through Level, or seed raw values through PersistHelper and KeyValueStore,
 * then read back through Level and compare host.calls, the list of calls that reached the host. A
 * raised highest level is expected as two host calls in a fixed order. The list grows across
 * calls, so tests that check it again clear it first.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/game/meta/ProgressTest.h"

namespace {

using LevelProgressTest = ProgressTest;

// Seeds the highest level without adding to host.calls, since both trailing arguments are false.
// It overwrites what is stored, so it can also lower the level between table cases.
void storeHighest(int level)
{
    PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, std::to_string(level), false, false);
}

HostCall sentLevel(const std::string& level)
{
    return {"sendHighestUnlockedLevelToParse", {level}};
}
// Second half of the pair sent for a raised level. Comparing vectors makes its place after
// sentLevel part of the expectation.
HostCall sentCloudLevel(const std::string& level)
{
    return {"sendDataToParse", {PersistKeys::kCloudHighestUnlockedLevel, level}};
}

} // namespace

// In the first key the digits 246 are 2 times 123. For 2147483647 the same product is
// 264140488581, which needs more than 32 bits, so the multiplication has to use a wider type.
TEST_F(LevelProgressTest, PerLevelKeysMultiplyTheLevelNumber)
{
    EXPECT_EQ(Level::attemptedLevelKey(2), "891278sdfjjskdl246785780jnkfs789534hj");
    EXPECT_EQ(Level::highScoreLevelKey(2), "hfwwbqerbyoq87wbcyr292jdas84gfhjkdf9u8");
    EXPECT_EQ(Level::starCountLevelKey(2), "hdfhoqwoevinruqyo222987rn9qw8encrwiue");
    EXPECT_EQ(Level::completeLevelWithThreeStarsKey(2), "n77809nyrcnow37890q8nrvoqyeoiu");
    // A wild number from the cloud must not overflow on the way.
    EXPECT_EQ(Level::attemptedLevelKey(2147483647), "891278sdfjjskdl264140488581785780jnkfs789534hj");
}

TEST_F(LevelProgressTest, OnlyTheFirstLevelIsOpenAfterTheFirstStart)
{
    // Nothing is stored yet, so even level 1 is closed until initialize() stores it as the
    // highest.
    EXPECT_FALSE(Level::levelIsUnlocked(1));
    PersistHelper::initialize();
    EXPECT_EQ(Level::highestUnlockedLevel(), 1);
    EXPECT_TRUE(Level::levelIsUnlocked(1));
    EXPECT_FALSE(Level::levelIsUnlocked(2));
    EXPECT_TRUE(Level::firstTimePlayingLevel(1));
}

TEST_F(LevelProgressTest, UnlockingUpToALevelMarksEveryLevelBeforeItAttemptedAndMirrorsIt)
{
    Level::unlockUpToLevel(10);
    EXPECT_EQ(Level::highestUnlockedLevel(), 10);
    // The loop includes 10 itself: the target level is marked attempted as well, and 11 is the
    // first one left unmarked.
    for (int level = 1; level <= 10; ++level) {
        EXPECT_FALSE(Level::firstTimePlayingLevel(level)) << level;
    }
    EXPECT_TRUE(Level::firstTimePlayingLevel(11));
    EXPECT_EQ(PersistHelper::getData(Level::attemptedLevelKey(3)), "87hkjhsdf");
    EXPECT_EQ(host.calls, (std::vector<HostCall>{sentLevel("10"), sentCloudLevel("10")}));
}

TEST_F(LevelProgressTest, AWildLevelNumberFromOutsideMarksOnlyTheLevelsThatExist)
{
    // The number is stored as given, while the marking stops at kLastLevel. Without that bound the
    // call would go on to write two billion markers.
    Level::unlockUpToLevel(2000000000);
    EXPECT_EQ(Level::highestUnlockedLevel(), 2000000000);
    EXPECT_FALSE(Level::firstTimePlayingLevel(Level::kLastLevel));
    EXPECT_TRUE(Level::firstTimePlayingLevel(Level::kLastLevel + 1));
}

TEST_F(LevelProgressTest, CouponsAndWinsOnlyEverRaiseTheHighestUnlockedLevel)
{
    enum class Way { Coupon, Win };
    struct Case {
        const char* name;
        Way way;
        int highest;
        int level;
        int expected;
    };
    // A coupon yields the larger of the stored level and its own: 20 and 4 give 20. A win yields
    // the larger of the stored level and the next one, so 5 and 5 give 6, but the result stops at
    // 184.
    const Case cases[] = {
        {"coupon below", Way::Coupon, 20, 4, 20},  {"coupon equal", Way::Coupon, 8, 8, 8},
        {"coupon above", Way::Coupon, 3, 8, 8},    {"win the newest", Way::Win, 5, 5, 6},
        {"win an old one", Way::Win, 10, 5, 10},   {"win the last but one", Way::Win, 183, 183, 184},
        {"win the last", Way::Win, 184, 184, 184},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeHighest(c.highest);
        host.calls.clear();
        if (c.way == Way::Coupon) {
            Level::handleCouponLevelNumber(c.level);
        } else {
            Level::unlockLevelAfter(c.level);
        }
        EXPECT_EQ(Level::highestUnlockedLevel(), c.expected);
        const std::string text = std::to_string(c.expected);
        const std::vector<HostCall> mirrored = {sentLevel(text), sentCloudLevel(text)};
        // An unchanged level must send nothing, so the equal coupon and the win of 184 expect an
        // empty list.
        EXPECT_EQ(host.calls, c.expected == c.highest ? std::vector<HostCall>() : mirrored);
    }
}

TEST_F(LevelProgressTest, ANewBestScoreIsStoredAndSentWithItsStars)
{
    // Level 5's thresholds are 500, 900 and 1500.
    EXPECT_TRUE(Level::updateHighScoreForLevel(5, 1000));
    EXPECT_EQ(Level::highScoreForLevel(5), 1000);
    EXPECT_EQ(Level::starCountForLevel(5), 2);
    // 1000 passes 500 and 900 but not 1500, hence two stars. The score is sent with the plain
    // level number, the stars under their storage key.
    EXPECT_EQ(host.calls, (std::vector<HostCall>{{"sendScoreToParse", {"5", "1000"}},
                                                 {"sendDataToParse", {Level::starCountLevelKey(5), "2"}}}));

    host.calls.clear();
    // 800 would earn one star by itself; the stored two must survive along with the better score.
    EXPECT_FALSE(Level::updateHighScoreForLevel(5, 800));
    EXPECT_EQ(Level::highScoreForLevel(5), 1000);
    EXPECT_EQ(Level::starCountForLevel(5), 2);
    EXPECT_TRUE(host.calls.empty());

    EXPECT_TRUE(Level::updateHighScoreForLevel(5, 1500));
    EXPECT_EQ(Level::starCountForLevel(5), 3);
}

TEST_F(LevelProgressTest, ScoresFromTheCloudAreStoredWithoutAnyCall)
{
    EXPECT_TRUE(Level::updateHighScoreForLevel(5, 1600, false));
    EXPECT_EQ(Level::highScoreForLevel(5), 1600);
    EXPECT_EQ(Level::starCountForLevel(5), 3);
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(LevelProgressTest, StoredValuesThatAreNotNumbersReadAsZero)
{
    PersistHelper::persistData(Level::highScoreLevelKey(4), "lots", false, false);
    PersistHelper::persistData(Level::starCountLevelKey(4), "", false, false);
    // Written straight to the store, because persistData would encode the text and make it valid
    // base64.
    zen::KeyValueStore::shared().set(Level::highScoreLevelKey(6), "%%% not base64 %%%");
    EXPECT_EQ(Level::highScoreForLevel(4), 0);
    EXPECT_EQ(Level::starCountForLevel(4), 0);
    EXPECT_EQ(Level::highScoreForLevel(6), 0);
    EXPECT_TRUE(Level::updateHighScoreForLevel(6, 10));
    EXPECT_EQ(Level::highScoreForLevel(6), 10);
}

TEST_F(LevelProgressTest, AnEditedNumberPastTheRangeReadsAsNoScoreAndIsKeptAsideWhenBeaten)
{
    // Both numbers lie outside a 32-bit int. They read as 0 instead of being clamped, since a
    // score clamped to the maximum could never be beaten.
    PersistHelper::persistData(Level::highScoreLevelKey(7), "99999999999", false, false);
    PersistHelper::persistData(Level::highScoreLevelKey(8), "-99999999999", false, false);
    EXPECT_EQ(Level::highScoreForLevel(7), 0);
    EXPECT_EQ(Level::highScoreForLevel(8), 0);
    // Taken before the update, which replaces these raw bytes under the key.
    const std::string damaged = *zen::KeyValueStore::shared().get(Level::highScoreLevelKey(7));
    EXPECT_TRUE(Level::updateHighScoreForLevel(7, 5000));
    EXPECT_EQ(Level::highScoreForLevel(7), 5000);
    EXPECT_EQ(zen::KeyValueStore::shared().get(Level::highScoreLevelKey(7) + ".unreadable-" +
                                               std::to_string(zen::Clock::current().wallSeconds())),
              damaged);
}

TEST_F(LevelProgressTest, TheThreeStarRewardIsGivenOnce)
{
    EXPECT_FALSE(Level::alreadyCompletedLevelWithThreeStars(7));
    Level::completedLevelWithThreeStars(7);
    EXPECT_TRUE(Level::alreadyCompletedLevelWithThreeStars(7));
    EXPECT_FALSE(Level::alreadyCompletedLevelWithThreeStars(8));
    EXPECT_EQ(PersistHelper::getData(Level::completeLevelWithThreeStarsKey(7)), "hsfy9rbycyboyuwq");
    EXPECT_TRUE(host.calls.empty());
}

TEST_F(LevelProgressTest, ThePlayersOwnBestScoresJoinTheFriendsTable)
{
    storeHighest(4);
    Level::updateHighScoreForLevel(1, 100, false);
    Level::updateHighScoreForLevel(3, 300, false);
    // Beyond the highest unlocked level: not offered.
    Level::updateHighScoreForLevel(5, 500, false);
    // An entry for the same id already exists on level 3 with 250. The player's stored 300 must
    // replace it instead of adding a second row.
    HighScoresPanel::insertData("Ana", "250", "me", 3);

    Level::addLocalHighScoresData("", "me");
    Level::addLocalHighScoresData("Me", "");
    EXPECT_EQ(HighScoresPanel::scoresForLevel(1), nullptr);

    Level::addLocalHighScoresData("Me", "me");
    ASSERT_NE(HighScoresPanel::scoresForLevel(1), nullptr);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(1)->size(), 1U);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(1)->front().score, 100);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(2), nullptr);
    ASSERT_EQ(HighScoresPanel::scoresForLevel(3)->size(), 1U);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(3)->front().score, 300);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(5), nullptr);
}
