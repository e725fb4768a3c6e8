/*
 * Checks how the device's progress and the cloud's copy are merged, with the larger side winning.
 * A test stores a local value, passes CloudSync the strings a cloud reply would carry, then
 * compares the stored result with the calls the fixture's fake host recorded and the events its
 * fake scene received. The merge tests run tables of cases against the same keys, so local values
 * are rewritten and recorded calls cleared before each case. Levels are held to 1 through 184, and
 * unreadable input must neither raise progress nor be credited.
 */
#include "game/social/CloudSync.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/model/Level.h"
#include "game/social/FriendNames.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/game/social/SocialTest.h"

namespace {

using CloudSyncTest = SocialTest;
using Calls = std::vector<HostCall>;

// Writes straight to the store without passing through Level, so a case can also plant a value
// that play could not reach, such as level 300.
void storeLocally(const std::string& key, const std::string& value)
{
    PersistHelper::persistData(key, value, false, false);
}

void storeHighest(int level)
{
    storeLocally(PersistKeys::kHighestUnlockedLevel, std::to_string(level));
}

HostCall sentLevel(const std::string& level)
{
    return {"sendHighestUnlockedLevelToParse", {level}};
}
// Expected right after sentLevel when a cloud level is merged. The friends' list path expects
// sentLevel alone.
HostCall sentCloudLevel(const std::string& level)
{
    return {"sendDataToParse", {PersistKeys::kCloudHighestUnlockedLevel, level}};
}
HostCall sentStars(int level, const std::string& stars)
{
    return {"sendDataToParse", {Level::starCountLevelKey(level), stars}};
}

} // namespace

TEST_F(CloudSyncTest, TheHighestLevelTakesTheLargerSide)
{
    struct Case {
        int local;
        std::string cloud;
        int after;
        Calls sent;
    };
    // The cloud text is first brought into 1 through 184, then compared. A difference sends the
    // winner both ways, even when the cloud won: local 8 against "12" stores 12 and sends 12.
    // Equal sides send nothing, which is why "garbage", read as 1, is silent against local 1.
    // Leading digits count, so "12abc" is 12.
    const Case cases[] = {
        {8, "12", 12, {sentLevel("12"), sentCloudLevel("12")}},
        {8, "3", 8, {sentLevel("8"), sentCloudLevel("8")}},
        {8, "8", 8, {}},
        // Held to the existing levels: a wild cloud value opens the last level, never level 500.
        {8, "500", 184, {sentLevel("184"), sentCloudLevel("184")}},
        {8, "99999999999999999999", 184, {sentLevel("184"), sentCloudLevel("184")}},
        // Nothing usable in the cloud counts as level 1, so the device's progress goes up.
        {8, "-3", 8, {sentLevel("8"), sentCloudLevel("8")}},
        {8, "", 8, {sentLevel("8"), sentCloudLevel("8")}},
        {1, "garbage", 1, {}},
        {8, "12abc", 12, {sentLevel("12"), sentCloudLevel("12")}},
        // A damaged local value past the last level is neither lowered nor sent again.
        {300, "184", 300, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.local) + " / " + c.cloud);
        // Needed in each case, because a level taken over from the cloud stays stored and would
        // become the next case's local side.
        storeHighest(c.local);
        host.calls.clear();
        scene.events.clear();
        CloudSync::handleParseUserData(PersistKeys::kCloudHighestUnlockedLevel, c.cloud);
        EXPECT_EQ(Level::highestUnlockedLevel(), c.after);
        EXPECT_EQ(cloudWrites(), c.sent);
        // The friends' data is asked for last, after any writes, and also when both sides were
        // equal and nothing was written.
        EXPECT_EQ(host.calls.back(), (HostCall{"requestFriendsData", {}}));
        using Events = std::vector<std::string>;
        // The scene hears of progress only when the level really rose, and before it hears that
        // the cloud value was handled. Local 8 with "12" gives both events, local 8 with "3" only
        // the second.
        const Events expected = c.after > c.local ? Events{"progress", "cloud handled"} : Events{"cloud handled"};
        EXPECT_EQ(scene.events, expected);
    }
}

TEST_F(CloudSyncTest, TakingOverACloudLevelMarksTheLevelsBeforeItAttempted)
{
    storeHighest(8);
    CloudSync::handleParseUserData(PersistKeys::kCloudHighestUnlockedLevel, "12");
    // The range includes level 12 itself, the one taken over. Level 13 must stay a first play, so
    // the marking may not run one level too far.
    for (int level = 1; level <= 12; ++level) {
        EXPECT_FALSE(Level::firstTimePlayingLevel(level)) << level;
    }
    EXPECT_TRUE(Level::firstTimePlayingLevel(13));
}

TEST_F(CloudSyncTest, OtherCloudKeysAreOnlyLoggedButStillAskForTheFriends)
{
    storeHighest(8);
    // A coin count from this path must not reach the wallet, so the balance stays at 0 although
    // the cloud offers 999999.
    CloudSync::handleParseUserData(PersistKeys::kCoinCount, "999999");
    EXPECT_EQ(host.calls, (Calls{{"requestFriendsData", {}}}));
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 0);
    EXPECT_EQ(Level::highestUnlockedLevel(), 8);
}

TEST_F(CloudSyncTest, StarCountsTakeTheLargerSide)
{
    struct Case {
        int local; // -1: nothing stored
        std::string cloud;
        int after;
        Calls sent;
    };
    // Unlike the highest level, a larger cloud count is stored without being echoed: 1 against "3"
    // becomes 3 with no call. Only a larger device count is sent, as 3 against "1" sends "3".
    const Case cases[] = {
        {-1, "2", 2, {}},
        {1, "3", 3, {}},
        {3, "1", 3, {sentStars(4, "3")}},
        {2, "2", 2, {}},
        {2, "0", 2, {sentStars(4, "2")}},
        // Not a star count: ignored, so the device keeps its value and sends nothing.
        {1, "7", 1, {}},
        {1, "-1", 1, {}},
        {1, "99999999999", 1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.local) + " / " + c.cloud);
        const std::string key = Level::starCountLevelKey(4);
        // Level 4 serves the whole table, so this overwrites the count that the previous case left
        // behind.
        storeLocally(key, c.local < 0 ? "" : std::to_string(c.local));
        host.calls.clear();
        CloudSync::handleStarCountParseUserData({key}, {c.cloud});
        EXPECT_EQ(Level::starCountForLevel(4), c.after);
        EXPECT_EQ(host.calls, c.sent);
    }
    // Events are not cleared inside the loop, so this looks only at the newest one and does not
    // tell which case raised it.
    EXPECT_EQ(scene.events.back(), "progress");
}

TEST_F(CloudSyncTest, StarCountsAreAcceptedOnlyUnderTheStarKeysOfExistingLevels)
{
    // Gives the wallet its starting gems. The balance is read as a baseline here, so the test does
    // not depend on the starting amount.
    Economy::initialize();
    const std::string gems = std::to_string(Economy::getHardCurrencyCount());
    // Keys that must be refused: the currencies, the highest level, another level's high score,
    // and star keys for 0, 185 and -1, which lie outside 1 through 184.
    const std::vector<std::string> keys = {
        PersistKeys::kPearlCount,
        PersistKeys::kCoinCount,
        PersistKeys::kHighestUnlockedLevel,
        Level::starCountLevelKey(0),
        Level::starCountLevelKey(185),
        Level::starCountLevelKey(-1),
        Level::highScoreLevelKey(3),
        // The star key's form with the level number written differently.
        "hdfhoqwoevinruqyo0111987rn9qw8encrwiue",
        "hdfhoqwoevinruqyo+111987rn9qw8encrwiue",
        "hdfhoqwoevinruqyo112987rn9qw8encrwiue",
        "hdfhoqwoevinruqyo987rn9qw8encrwiue",
    };
    // "3" is a valid star count for each key, so a refusal can only come from the key itself.
    CloudSync::handleStarCountParseUserData(keys, std::vector<std::string>(keys.size(), "3"));
    EXPECT_EQ(std::to_string(Economy::getHardCurrencyCount()), gems);
    for (const std::string& key : keys) {
        // The pearl count is left out here because the gem balance compared above already covers
        // it.
        if (key != PersistKeys::kPearlCount) {
            EXPECT_NE(PersistHelper::getData(key), "3") << key;
        }
    }
    EXPECT_TRUE(host.calls.empty());

    // Both ends of the level range are accepted, which shows that the refusals above are not
    // simply a handler that ignores everything.
    CloudSync::handleStarCountParseUserData({Level::starCountLevelKey(1), Level::starCountLevelKey(184)}, {"1", "2"});
    EXPECT_EQ(Level::starCountForLevel(1), 1);
    EXPECT_EQ(Level::starCountForLevel(184), 2);
}

TEST_F(CloudSyncTest, StarListsOfUnequalLengthAreReadUpToTheShorter)
{
    // Keys and values are paired by position. In the first call level 2 has no value and stays at
    // 0; in the second the spare "3" has no key and is dropped.
    CloudSync::handleStarCountParseUserData({Level::starCountLevelKey(1), Level::starCountLevelKey(2)}, {"2"});
    CloudSync::handleStarCountParseUserData({Level::starCountLevelKey(3)}, {"1", "3"});
    EXPECT_EQ(Level::starCountForLevel(1), 2);
    EXPECT_EQ(Level::starCountForLevel(2), 0);
    EXPECT_EQ(Level::starCountForLevel(3), 1);
}

TEST_F(CloudSyncTest, TheFriendsLevelsSendTheOwnLevelOnlyWhenItIsHigher)
{
    struct Case {
        const char* name;
        std::vector<std::string> levels, ids;
        std::string me;
        int local;
        Calls sent;
    };
    // A missing own entry counts as level 1, so local 5 is sent but local 1 is not. An id without
    // a level at the same position is treated as missing too, and "-40" is read as 1. Without a
    // user id no entry can be the player's, and nothing is sent.
    const Case cases[] = {
        {"without the player", {"30", "4"}, {"f1", "f2"}, "me", 5, {sentLevel("5")}},
        {"without the player at level 1", {"30"}, {"f1"}, "me", 1, {}},
        {"cloud lower", {"3", "30"}, {"me", "f1"}, "me", 5, {sentLevel("5")}},
        {"cloud higher: left to the cloud value", {"9"}, {"me"}, "me", 5, {}},
        {"equal", {"5"}, {"me"}, "me", 5, {}},
        {"no user id", {"1"}, {"me"}, "", 5, {}},
        {"own entry past the shorter list", {"30"}, {"f1", "me"}, "me", 5, {sentLevel("5")}},
        {"wild own entry", {"-40"}, {"me"}, "me", 5, {sentLevel("5")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        storeHighest(c.local);
        host.calls.clear();
        CloudSync::handleFacebookHighestUnlockedLevels(c.levels, c.ids, c.me);
        EXPECT_EQ(host.calls, c.sent);
        // This path never raises the device's level, not even in the case where the list says 9
        // and the device 5.
        EXPECT_EQ(Level::highestUnlockedLevel(), c.local);
    }
}

TEST_F(CloudSyncTest, TheSceneGetsTheFriendsLevelsHeldToTheExistingLevels)
{
    // "999" is lowered to 184 and "x" becomes 1, while the "7" is left out because its id is
    // empty.
    CloudSync::handleFacebookHighestUnlockedLevels({"30", "999", "x", "7"}, {"f1", "f2", "f3", ""}, "me");
    EXPECT_EQ(scene.friendLevels, (std::map<std::string, int>{{"f1", 30}, {"f2", 184}, {"f3", 1}}));
}

TEST_F(CloudSyncTest, TheOwnBestScoreTakesTheLargerSide)
{
    // Level 5's stars come at 500, 900 and 1500 points.
    struct Case {
        const char* name;
        int local;
        std::string cloud; // "" : the player has no entry
        int after;
        int stars;
        Calls sent;
    };
    // A higher cloud score is stored and not sent back; only stars it newly earns are. Going from
    // 600 to 1000 passes 900 and sends 2 stars, while 950 already had them. A higher device score
    // is sent with the level and the score as text.
    const Case cases[] = {
        {"cloud higher: stored, and the stars it earns sent", 600, "1000", 1000, 2, {sentStars(5, "2")}},
        {"cloud higher without more stars", 950, "1000", 1000, 2, {}},
        {"device higher", 1000, "400", 1000, 2, {{"sendScoreToParse", {"5", "1000"}}}},
        {"no entry counts as 0", 1000, "", 1000, 2, {{"sendScoreToParse", {"5", "1000"}}}},
        {"equal", 1000, "1000", 1000, 2, {}},
        {"negative from the cloud", 0, "-50", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HighScoresPanel::clear();
        storeLocally(Level::highScoreLevelKey(5), std::to_string(c.local));
        // Seeds the stars that fit the local score, 600 giving 1 and 950 giving 2, so a star call
        // can only come from the merged score.
        storeLocally(Level::starCountLevelKey(5), c.local >= 900 ? "2" : c.local >= 500 ? "1" : "0");
        host.calls.clear();
        // A friend's entry is always present and comes first. In the last case a mix-up would show
        // at once, as Ana's 700 would replace the local 0.
        std::vector<std::string> names{"Ana"}, scores{"700"}, ids{"f1"};
        if (!c.cloud.empty()) {
            names.push_back("Me");
            scores.push_back(c.cloud);
            ids.push_back("me");
        }
        CloudSync::handleFacebookHighScores(names, scores, ids, "5", "me");
        EXPECT_EQ(Level::highScoreForLevel(5), c.after);
        EXPECT_EQ(Level::starCountForLevel(5), c.stars);
        EXPECT_EQ(host.calls, c.sent);
    }
}

TEST_F(CloudSyncTest, FriendsScoresFillThePanelAndTheNamesEvenWithoutAUserId)
{
    // With a user id, a missing entry would count as 0 and this 100 would be sent. The empty id at
    // the end of the call must prevent that.
    storeLocally(Level::highScoreLevelKey(7), "100");
    // The escaped bytes are one two-byte UTF-8 letter, which has to reach the name list unchanged.
    CloudSync::handleFacebookHighScores({"Ana", "J\xC3\xB6rg"}, {"300", "200"}, {"f1", "f2"}, "7", "");
    ASSERT_NE(HighScoresPanel::scoresForLevel(7), nullptr);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(7)->size(), 2u);
    EXPECT_EQ(FriendNames::nameForId("f2"), "J\xC3\xB6rg");
    EXPECT_TRUE(host.calls.empty());
    EXPECT_EQ(Level::highScoreForLevel(7), 100);
}

TEST_F(CloudSyncTest, ScoresForSomethingThatIsNoLevelAreIgnored)
{
    for (const std::string level : {"0", "185", "-3", "level", "99999999999"}) {
        CloudSync::handleFacebookHighScores({"Me"}, {"5000"}, {"me"}, level, "me");
    }
    // Levels 184 and 1 are where "185" and "0" would land if they were clamped like progress
    // values. Here they must be dropped instead.
    EXPECT_EQ(HighScoresPanel::scoresForLevel(184), nullptr);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(1), nullptr);
    EXPECT_EQ(Level::highScoreForLevel(184), 0);
    EXPECT_TRUE(host.calls.empty());
}
