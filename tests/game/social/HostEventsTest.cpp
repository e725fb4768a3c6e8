/*
 * Checks the entry points through which the host reports purchases, sessions, friends' data and
 * gifts, possibly from other threads. A call only queues its work; the change to the game happens
 * when the main thread queue is drained. Tests therefore make their calls, check that nothing has
 * moved yet, drain, and then look at the economy, the helpers or the posted notifications. Order
 * within a thread is kept, and long lists are cut at a cap.
 */
#include "game/social/HostEvents.h"

#include <algorithm>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "game/base/Helpers.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/PriceTexts.h"
#include "game/model/Level.h"
#include "game/social/AppRating.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/GiftInbox.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/engine/base/LogCapture.h"
#include "tests/game/meta/NotificationRecorder.h"
#include "tests/game/social/SocialTest.h"

namespace {

class HostEventsTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        // Sets up the starting balances that the sums below build on: 50 hard and 2000 soft
        // currency. The base setup has to come first, as it prepares the fixture.
        Economy::initialize();
    }
    // Runs the queued work on the test's own thread and returns how many entries ran.
    static std::size_t drain() { return zen::MainThreadQueue::shared().drain(); }
};

} // namespace

TEST_F(HostEventsTest, EveryEventWaitsForTheMainThreadQueue)
{
    HostEvents::hardCurrencyPurchased(130);
    HostEvents::softCurrencyPurchased(16000);
    HostEvents::starterPackPurchased();
    HostEvents::userRatedApp();
    HostEvents::facebookSessionUpdate("OPENED", "me", "Me");
    HostEvents::priceString("1,99 \xE2\x82\xAC", "dadaza50gems");
    HostEvents::parseUserData(PersistKeys::kCloudHighestUnlockedLevel, "9");
    HostEvents::starCountParseUserData({Level::starCountLevelKey(3)}, {"2"});
    HostEvents::friendsHighestUnlockedLevels({"12"}, {"ana"}, "me");
    HostEvents::friendsScores({"Ana"}, {"300"}, {"ana"}, "4", "me");
    HostEvents::energyGifts({"g1"}, {"ana"});
    HostEvents::energyRequests({"q1"}, {"ana"});
    HostEvents::movesGifts({"m1"}, {"ana"});
    HostEvents::sentEnergyToUserIds({"bo"});

    // Still the starting values: none of the calls above may touch game state on the caller's
    // thread.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
    EXPECT_FALSE(AppRating::userHasRatedApp());
    EXPECT_EQ(FacebookSharingHelper::sessionStatus(), "none");
    EXPECT_FALSE(GiftInbox::haveData());
    EXPECT_TRUE(host.calls.empty());

    // One queue entry for each of the fourteen calls, including those that carry several lists.
    EXPECT_EQ(drain(), 14u);
    // 130 were bought and the starter pack adds 200, giving 380. In soft currency the pack adds
    // 25000 to the 16000 bought, giving 43000.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50 + 130 + 200);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2000 + 16000 + 25000);
    EXPECT_TRUE(Economy::alreadyPurchasedStarterPack());
    EXPECT_TRUE(AppRating::userHasRatedApp());
    EXPECT_TRUE(FacebookSharingHelper::userIsLoggedIntoFacebook());
    // The host's text is shown as it came, currency sign included, for the pack of 50.
    EXPECT_EQ(Helpers::moneyString({CurrencyInfo::HardCurrency, 50, 0, 199, false}), "1,99 \xE2\x82\xAC");
    EXPECT_EQ(Level::highestUnlockedLevel(), 9);
    EXPECT_EQ(Level::starCountForLevel(3), 2);
    EXPECT_EQ(scene.friendLevels.at("ana"), 12);
    ASSERT_NE(HighScoresPanel::scoresForLevel(4), nullptr);
    EXPECT_EQ(GiftInbox::energyGifts().size(), 1u);
    EXPECT_EQ(GiftInbox::energyRequests().size(), 1u);
    EXPECT_EQ(GiftInbox::movesGifts().size(), 1u);
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("bo"));
}

TEST_F(HostEventsTest, PurchaseErrorsCancelsAndCouponsArePostedWithTheirDictionaries)
{
    // Must be listening before the drain, since a notification is posted only then.
    NotificationRecorder recorder({HostEvents::kPurchaseFailedNotification, HostEvents::kPurchaseCancelledNotification,
                                   HostEvents::kRedeemCouponNotification});
    HostEvents::purchaseFailed("dadaza130gems");
    HostEvents::couponCodeEntered("ab12cd34");
    HostEvents::purchaseCancelled("dadaza42000coins");
    EXPECT_TRUE(recorder.posts.empty());
    drain();
    ASSERT_EQ(recorder.posts.size(), 3u);
    // Names and keys are spelled out instead of using the constants, so changing a constant's
    // value fails here. Failure and cancellation share one key for the product id and differ only
    // by name.
    EXPECT_EQ(recorder.posts[0].name, "inAppPurchaseFailedNotification");
    EXPECT_EQ(recorder.posts[0].payload, zen::Value(zen::ValueMap{{"productIDtoRetryKey", "dadaza130gems"}}));
    EXPECT_EQ(recorder.posts[1].name, "attemptToRedeemCouponNotification");
    EXPECT_EQ(recorder.posts[1].payload, zen::Value(zen::ValueMap{{"couponCodeKey", "ab12cd34"}}));
    EXPECT_EQ(recorder.posts[2].name, "inAppPurchaseCancelledNotification");
    EXPECT_EQ(recorder.posts[2].payload, zen::Value(zen::ValueMap{{"productIDtoRetryKey", "dadaza42000coins"}}));
}

TEST_F(HostEventsTest, EventsFromManyThreadsAreAppliedOnceEachInTheOrderOfEachThread)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    NotificationRecorder recorder({HostEvents::kRedeemCouponNotification});
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // The thread number is captured by value, as the loop goes on changing its variable while
        // the threads run.
        threads.emplace_back([t] {
            for (int i = 0; i < kPerThread; ++i) {
                HostEvents::hardCurrencyPurchased(50);
                HostEvents::couponCodeEntered(std::to_string(t) + ":" + std::to_string(i));
            }
        });
    }
    for (std::thread& thread : threads) {
        thread.join();
    }
    // All threads have finished, yet the balance is untouched: nothing was applied on their side.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
    drain();
    // 4 threads with 50 purchases of 50 each add 10000, so 10050 in the end; a lost or doubled
    // event would change the sum.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50 + kThreads * kPerThread * 50);
    // Holds the index expected next from each thread. Codes from different threads may mix freely,
    // but "2:17" is right only if thread 2 has delivered 0 to 16 before it.
    std::vector<int> next(kThreads, 0);
    for (const RecordedNotification& post : recorder.posts) {
        const std::string code = post.payload.asValueMap().at("couponCodeKey").asString();
        const int thread = std::stoi(code.substr(0, code.find(':')));
        EXPECT_EQ(std::stoi(code.substr(code.find(':') + 1)), next[thread]++) << code;
    }
    // Catches events missing at the end of a thread's run, which the loop above could not notice.
    EXPECT_EQ(next, std::vector<int>(kThreads, kPerThread));
}

// A list past the cap is read to the cap, its parallel lists alike, with one log line per delivery.
TEST_F(HostEventsTest, HostListsAreReadUpToTheCap)
{
    FacebookSharingHelper::updateFacebookSessionStatus(FacebookSharingHelper::kOpenedStatus, "me", "Me");
    // Seven entries too many, so the cut falls inside the list. The cap is 5000, which makes r4999
    // the last id read and r5000 the first one ignored.
    const std::size_t over = HostEvents::kMaxListEntries + 7;
    std::vector<std::string> ids;
    std::vector<std::string> senders;
    std::vector<std::string> scores;
    for (std::size_t i = 0; i < over; ++i) {
        ids.push_back("r" + std::to_string(i));
        senders.push_back("f" + std::to_string(i));
        scores.push_back(std::to_string(i));
    }
    // Captures from before the calls until after the drain, so it does not matter at which of the
    // two the line is written.
    zen::testing::LogCapture log;
    HostEvents::energyGifts(ids, senders);
    HostEvents::friendsScores(senders, scores, senders, "4", "me");
    HostEvents::movesGifts({"m1"}, {"ana"});
    drain();
    EXPECT_EQ(GiftInbox::energyGifts().size(), HostEvents::kMaxListEntries);
    EXPECT_EQ(GiftInbox::energyGifts().count("r4999"), 1u);
    EXPECT_EQ(GiftInbox::energyGifts().count("r5000"), 0u);
    ASSERT_NE(HighScoresPanel::scoresForLevel(4), nullptr);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(4)->size(), HostEvents::kMaxListEntries);
    // Two deliveries were too long, hence two lines. The scores came with three long lists but
    // count once, and the short delivery of moves logs nothing.
    EXPECT_EQ(std::count_if(log.lines.begin(), log.lines.end(),
                            [](const std::string& line) { return line.find("the rest ignored") != std::string::npos; }),
              2);
}
