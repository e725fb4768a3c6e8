/*
 * Exercises the stored boost counts, the notices posted when they change, the pending list and the
 * table of boost texts. The inventory tests run on ScratchPlayer: they set a count, call
 * BoostInventory and read the count back, with a NotificationRecorder collecting posts where
 * notices matter. Pending boosts are gathered first and charged only by usePendingBoosts, while
 * boostsUsed is a separate flag that stays set until it is reset. The BoostInfo tests use no
 * player and compare lookups with fixed texts.
 */
#include "game/meta/BoostInventory.h"

#include <functional>

#include <gtest/gtest.h>

#include "game/meta/BoostInfo.h"
#include "tests/game/meta/NotificationRecorder.h"
#include "tests/game/meta/ScratchPlayer.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;

// The recorder is given the whole list, not just the expected name, so a change that posts a
// second or a wrong notice from it fails the test.
const std::vector<std::string> kBoostNotifications = {
    "boostGiftedNotification",   "boostPurchasedInLevelNotification",
    "boostReloadedNotification", "boostPurchasedFromChooseBoostsNotification",
    "boostUsedNotification",
};

class BoostInventoryTest : public ScratchPlayer {};

} // namespace

TEST_F(BoostInventoryTest, EachChangeAddsItsAmountAndPostsItsNoticeWithTheType)
{
    struct Case {
        const char* what;
        std::function<void(BubbleType)> change;
        BubbleType type;
        int start;
        int expected;
        const char* notification;
    };
    // Bought amounts depend on the type: shot boosts such as Rainbow come in threes (0 to 3), Aim
    // Line and Triple Swap singly. Gifts follow their own rule, as Aim Line goes from 1 to 4 here.
    // Using a boost with a count of 0 leaves 0 but still posts its notice.
    const Case cases[] = {
        {"gift of Extra Ammo", BoostInventory::giftPowerUps, BubbleGrid::ExtraAmmo, 0, 1, "boostGiftedNotification"},
        {"gift of Aim Line", BoostInventory::giftPowerUps, BubbleGrid::AimLine, 1, 4, "boostGiftedNotification"},
        {"Rainbow bought in a level", BoostInventory::userPurchasedBoostInLevel, BubbleGrid::Rainbow, 0, 3,
         "boostPurchasedInLevelNotification"},
        {"Aim Line bought in a level", BoostInventory::userPurchasedBoostInLevel, BubbleGrid::AimLine, 0, 1,
         "boostPurchasedInLevelNotification"},
        {"Karl Boom bought before a level", BoostInventory::userPurchasedBoostChooseBoosts, BubbleGrid::KarlBoom, 2, 5,
         "boostPurchasedFromChooseBoostsNotification"},
        {"Triple Swap bought before a level", BoostInventory::userPurchasedBoostChooseBoosts, BubbleGrid::TripleSwap, 0,
         1, "boostPurchasedFromChooseBoostsNotification"},
        {"Conie undone", BoostInventory::boostShotReloaded, BubbleGrid::Conie, 0, 1, "boostReloadedNotification"},
        {"Conie used", BoostInventory::userUsedBoost, BubbleGrid::Conie, 2, 1, "boostUsedNotification"},
        {"Conie used with none", BoostInventory::userUsedBoost, BubbleGrid::Conie, 0, 0, "boostUsedNotification"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PersistHelper::persistData(BoostInventory::persistKey(c.type), std::to_string(c.start));
        // Made anew for each case, after the starting count is stored, so posts[0] belongs to the
        // change under test.
        NotificationRecorder recorder(kBoostNotifications);
        c.change(c.type);
        EXPECT_EQ(BoostInventory::getCount(c.type), c.expected);
        // Has to stop the test on failure, as the next lines read posts[0].
        ASSERT_EQ(recorder.posts.size(), 1u);
        EXPECT_EQ(recorder.posts[0].name, c.notification);
        EXPECT_EQ(recorder.posts[0].payload, zen::Value(static_cast<int>(c.type)));
    }
}

TEST_F(BoostInventoryTest, RemovingMoreThanOwnedLeavesNoneAndMarksTheSession)
{
    BoostInventory::addBoosts(BubbleGrid::Conie, 2);
    EXPECT_FALSE(BoostInventory::boostsUsed());
    // Taking five from two stops at 0, and the session is marked although fewer were there than
    // asked for.
    BoostInventory::removeBoosts(BubbleGrid::Conie, 5);
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::Conie), 0);
    EXPECT_TRUE(BoostInventory::boostsUsed());
    BoostInventory::resetBoostsUsed();
    EXPECT_FALSE(BoostInventory::boostsUsed());
}

TEST_F(BoostInventoryTest, CountsLiveUnderTheirOwnKeysAndTheUndoCountUnderTheEmptyKey)
{
    BoostInventory::userPurchasedBoostInLevel(BubbleGrid::UndoLastMove);
    EXPECT_EQ(BoostInventory::persistKey(BubbleGrid::UndoLastMove), "");
    EXPECT_EQ(PersistHelper::getData(""), "1");
    // No boost reads as none, although its key would be the undo's, and changing it leaves the undo count alone.
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::AnyOccupied), 0);
    BoostInventory::giftPowerUps(BubbleGrid::AnyOccupied);
    BoostInventory::addBoosts(BubbleGrid::AnyOccupied, 5);
    BoostInventory::userUsedBoost(BubbleGrid::AnyOccupied);
    EXPECT_EQ(PersistHelper::getData(""), "1");
    EXPECT_FALSE(BoostInventory::boostsUsed());

    BoostInventory::addBoosts(BubbleGrid::KarlBoom, 7);
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kKarlBoomCount), "7");
    EXPECT_EQ(BoostInventory::persistKey(BubbleGrid::AimLine), PersistKeys::kAimLineCount);
    EXPECT_EQ(BoostInventory::persistKey(BubbleGrid::ExtraAmmo), PersistKeys::kExtraAmmoCount);
}

TEST_F(BoostInventoryTest, PendingBoostsArePaidOnlyOnceTheFirstShotIsDone)
{
    BoostInventory::addBoosts(BubbleGrid::AimLine, 2);
    BoostInventory::addBoosts(BubbleGrid::TripleSwap, 1);
    // A boost that is pending and then cleared costs nothing: the count stays 2 and the session
    // stays unmarked.
    BoostInventory::addPendingBoost(BubbleGrid::AimLine);
    BoostInventory::clearPendingBoosts();
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::AimLine), 2);
    EXPECT_FALSE(BoostInventory::boostsUsed());

    // Queued in the opposite order to the one they were added in, so the payloads below prove that
    // the notices follow the queue.
    BoostInventory::addPendingBoost(BubbleGrid::TripleSwap);
    BoostInventory::addPendingBoost(BubbleGrid::AimLine);
    NotificationRecorder recorder(kBoostNotifications);
    BoostInventory::usePendingBoosts();
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::AimLine), 1);
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::TripleSwap), 0);
    ASSERT_EQ(recorder.posts.size(), 2u);
    EXPECT_EQ(recorder.posts[0].payload, zen::Value(static_cast<int>(BubbleGrid::TripleSwap)));
    EXPECT_EQ(recorder.posts[1].payload, zen::Value(static_cast<int>(BubbleGrid::AimLine)));
    EXPECT_TRUE(BoostInventory::getPendingBoosts().empty());
    // The queue is empty now, so a second call must not charge again and the recorder still holds
    // two posts.
    BoostInventory::usePendingBoosts();
    EXPECT_EQ(recorder.posts.size(), 2u);
}

TEST_F(BoostInventoryTest, KindsOfBoost)
{
    // Walks the enum values, so it relies on the boosts lying together from AimLine to KarlBoom,
    // with the shot boosts from Rainbow upward.
    for (int t = BubbleGrid::AimLine; t <= BubbleGrid::KarlBoom; ++t) {
        const auto type = static_cast<BubbleType>(t);
        const bool shot = t >= BubbleGrid::Rainbow;
        EXPECT_EQ(BoostInventory::displayCount(type), shot ? 3 : 1) << t;
        EXPECT_EQ(BoostInventory::expendableBoost(type), t == BubbleGrid::AimLine || t == BubbleGrid::TripleSwap) << t;
    }
    EXPECT_EQ(BoostInventory::plusNfishShotCount(), 6);
}

TEST(BoostInfo, NamesAndDescriptions)
{
    EXPECT_EQ(BoostInfo::allInfo().size(), 6u);
    // The extra parentheses keep the comma inside the braces from being read as a separator of
    // macro arguments.
    EXPECT_EQ(BoostInfo::infoForBoost(BubbleGrid::Rainbow),
              (BoostInfo::BoostData{"RAINBOW PIÑATA", "Matches any color of Piñata"}));
    EXPECT_EQ(BoostInfo::infoForBoost(BubbleGrid::TripleSwap),
              (BoostInfo::BoostData{"TRIPLE SWAP", "Adds an extra Piñata in reserve"}));
    // Undo is a boost without a text and Red is a plain colour; both get empty data instead of an
    // error.
    EXPECT_EQ(BoostInfo::infoForBoost(BubbleGrid::UndoLastMove), BoostInfo::BoostData{});
    EXPECT_EQ(BoostInfo::infoForBoost(BubbleGrid::Red), BoostInfo::BoostData{});
}

TEST(BoostInfo, TheTextsOfEveryBoost)
{
    const std::map<BubbleType, BoostInfo::BoostData> expected = {
        {BubbleGrid::ExtraAmmo, {"EXTRA AMMO", "Adds more Piñatas of all colors"}},
        {BubbleGrid::Rainbow, {"RAINBOW PIÑATA", "Matches any color of Piñata"}},
        {BubbleGrid::Conie, {"CONIE", "Slashes through a bunch of Piñatas"}},
        {BubbleGrid::KarlBoom, {"KARL BOOM", "Explodes Piñatas all around on impact"}},
        {BubbleGrid::AimLine, {"EXTENDED AIM LINE", "Increases accuracy by extending aim"}},
        {BubbleGrid::TripleSwap, {"TRIPLE SWAP", "Adds an extra Piñata in reserve"}},
    };
    EXPECT_EQ(BoostInfo::allInfo(), expected);
    // Looks up each type up to AnyOccupied, so one with no row in the table must give empty data.
    for (int type = 0; type <= BubbleGrid::AnyOccupied; ++type) {
        const auto boost = static_cast<BubbleType>(type);
        const auto row = expected.find(boost);
        EXPECT_EQ(BoostInfo::infoForBoost(boost), row == expected.end() ? BoostInfo::BoostData{} : row->second)
            << "type " << type;
    }
}
