// The desktop host with its real local services, driven through the game's own code: purchases, login, friends,
// pictures, gifts, coupons and the cloud, end to end over 127.0.0.1.
#include <atomic>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/host/DesktopHost.h"
#include "app/host/DesktopServices.h"
#include "app/host/FriendRoster.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/Settings.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "game/base/AndroidHostCalls.h"
#include "game/base/Helpers.h"
#include "game/base/HostBridge.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/PriceTexts.h"
#include "game/model/BubbleGrid.h"
#include "game/model/Level.h"
#include "game/social/CouponRedeemer.h"
#include "game/social/CreditJournal.h"
#include "game/social/FacebookImageDownloader.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/FriendNames.h"
#include "game/social/FriendPictures.h"
#include "game/social/GiftInbox.h"
#include "game/social/HostEvents.h"
#include "game/social/Purchases.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/game/meta/NotificationRecorder.h"
#include "tests/game/social/SocialTest.h"

namespace {

// The longest wait for the next piece of queued work, not for a whole condition. Waiting ends as
// soon as work comes, so a passing test does not spend this time.
constexpr std::chrono::seconds kGenerousWait{20};

// Each test runs the game's code against a real DesktopHost and real services. Answers come back
// through the main thread queue, which nothing drains by itself here, so a test has to pump it
// before it can see a result.
class DesktopHostServicesTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        // Purchases and coupons are reached through static calls, so what an earlier test left in
        // them is cleared before the services can deliver anything.
        Purchases::reset();
        CouponRedeemer::reset();
        Economy::initialize();
        PersistHelper::initialize();
        // Every friend gets a small blank PNG before the services start, so that each picture
        // asked for later exists in the pictures folder.
        for (const RosterPerson& friendOfPlayer : FriendRoster::friends()) {
            scratch.write("pictures/" + friendOfPlayer.picture,
                          zen::png::encode(zen::Image::blank(8, 8, false)).value_or(""));
        }
        startServices(StoreService::Mode::Complete);
    }
    void TearDown() override
    {
        // The base fixture's host goes back in first, so the bridge does not point at the desktop
        // host once that is destroyed. The desktop host then goes before the services it was
        // started with.
        HostBridge::install(&host);
        desktop.reset();
        services.reset();
        FacebookImageDownloader::destroyInstance();
        // Decodes still running are finished before the queue is drained, so that their work ends
        // in this test and not in the next.
        zen::TextureCache::shared().waitForDecodes();
        zen::MainThreadQueue::shared().drain();
        zen::Settings::reset();
        CouponRedeemer::reset();
        Purchases::reset();
        SocialTest::TearDown();
    }

    // Tests call this again to change the store's mode or to act out a new start. The folders stay
    // the same, so orders and redeemed codes carry over from one start to the next.
    void startServices(StoreService::Mode mode)
    {
        desktop.reset();
        services.reset();
        services = std::make_unique<DesktopServices>(
            DesktopServices::Options{scratch.path("services"), scratch.path("pictures"), mode,
                                     [this] { return serviceTime.load(); }, scratch.path("ZRRemoteData.plist")});
        ASSERT_TRUE(services->start());
        desktop = std::make_unique<DesktopHost>(scratch.path("writable"));
        ASSERT_TRUE(desktop->start(*services));
        HostBridge::install(desktop.get());
        // The status is "none" until the host reports a session, so a test begins only after that
        // first report has been handled.
        pumpUntil([] { return FacebookSharingHelper::sessionStatus() != "none"; });
    }

    // Runs the frame loop's queue until the condition holds.
    static void pumpUntil(const std::function<bool()>& done)
    {
        // The condition is checked before any waiting, so one that already holds returns at once
        // and leaves the queue as it is. A failed ASSERT leaves only this function, and the
        // calling test carries on.
        while (!done()) {
            ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(kGenerousWait)) << "nothing came";
            zen::MainThreadQueue::shared().drain();
        }
    }
    // Settles what the store holds and delivers it.
    void settleStore()
    {
        // The store has to settle first, or its deliveries might not be queued yet. The loop then
        // goes on until nothing is pending, because handling one delivery can queue another.
        services->store().waitUntilSettled();
        while (zen::MainThreadQueue::shared().pending() > 0) {
            zen::MainThreadQueue::shared().drain();
        }
    }
    void logIn()
    {
        // The call only starts the login; the logged-in state arrives later through the queue.
        AndroidAttemptFacebookLoginJNI("");
        pumpUntil([] { return FacebookSharingHelper::userIsLoggedIntoFacebook(); });
    }
    std::string journal() const
    {
        // The file is read afresh at each call, so the text holds what the host has recorded up to
        // then.
        std::ifstream in(desktop->analytics().path());
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

    // Declared before the services so that it is destroyed after them: their clock reads it
    // through the fixture. It is atomic so that a read from another thread is sound.
    std::atomic<std::int64_t> serviceTime = kNow;
    std::unique_ptr<DesktopServices> services;
    std::unique_ptr<DesktopHost> desktop;
};

} // namespace

TEST_F(DesktopHostServicesTest, AtStartTheStoresPricesAndTheSessionArrive)
{
    EXPECT_EQ(FacebookSharingHelper::sessionStatus(), "CLOSED");
    // Prices are given in hundredths: 999 becomes "US$9.99".
    EXPECT_EQ(Helpers::moneyString({CurrencyInfo::HardCurrency, 275, 10, 999, false}), "US$9.99");
    EXPECT_EQ(Helpers::moneyString({CurrencyInfo::HardCurrency, 200, 300, 199, true}), "US$1.99");
}

TEST_F(DesktopHostServicesTest, APackBoughtIsCreditedOnceAndRecordedInTheLedger)
{
    ASSERT_TRUE(Purchases::requestPurchase({CurrencyInfo::HardCurrency, 275, 10, 999, false}));
    // Waits for any change from the starting 50, so that a wrong amount fails the exact comparison
    // below instead of using up the whole wait.
    pumpUntil([] { return Economy::getHardCurrencyCount() != 50; });
    settleStore();
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50 + 275);
    EXPECT_EQ(scene.events, (std::vector<std::string>{"credited 1 275"}));
    ASSERT_TRUE(Purchases::requestPurchase({CurrencyInfo::SoftCurrency, 25000, 300, 199, true}));
    pumpUntil([] { return Economy::alreadyPurchasedStarterPack(); });
    settleStore();
    // The starter pack pays in both currencies: 200 on top of 325 makes 525 here, and 25000 on top
    // of 2000 makes 27000 below.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50 + 275 + 200);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2000 + 25000);

    const std::vector<StoreService::Order> ledger = services->store().ledger();
    ASSERT_EQ(ledger.size(), 2u);
    EXPECT_EQ(ledger[0].productId, "dadaza275gems");
    EXPECT_EQ(ledger[1].productId, "playzrstarterpack");
    for (const StoreService::Order& order : ledger) {
        EXPECT_EQ(order.outcome, StoreService::Outcome::Completed);
        // This flag says that the delivery reached the game; an order without it is delivered
        // again at the next start.
        EXPECT_TRUE(order.calledBack);
    }
    const std::string lines = journal();
    EXPECT_NE(lines.find(R"("host":"request","call":"androidIAB","texts":["dadaza275gems"])"), std::string::npos);
    EXPECT_NE(lines.find(R"("host":"callback","call":"callNativeMethod275pearls")"), std::string::npos);
    EXPECT_NE(lines.find(R"("host":"callback","call":"callNativeMethodStarterPack")"), std::string::npos);
    EXPECT_NE(lines.find(R"("event":"in app purchase completed","parameters":{"currency count":"275")"),
              std::string::npos);
}

TEST_F(DesktopHostServicesTest, AStoreSetToFailOrCancelCreditsNothingAndSaysWhy)
{
    struct Case {
        StoreService::Mode mode;
        const char* notification;
    };
    const Case cases[] = {{StoreService::Mode::Fail, HostEvents::kPurchaseFailedNotification},
                          {StoreService::Mode::Cancel, HostEvents::kPurchaseCancelledNotification}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.notification);
        startServices(c.mode);
        // The recorder is made after the restart, so it hears only what this purchase posts.
        NotificationRecorder recorder({c.notification});
        ASSERT_TRUE(Purchases::requestPurchase({CurrencyInfo::HardCurrency, 130, 4, 499, false}));
        pumpUntil([&] { return !recorder.posts.empty(); });
        EXPECT_EQ(recorder.posts[0].payload, zen::Value(zen::ValueMap{{HostEvents::kProductIdKey, "dadaza130gems"}}));
        EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
        EXPECT_FALSE(Economy::userHasCompletedFirstPurchase());
    }
}

TEST_F(DesktopHostServicesTest, AnOfflineHostFailsPurchasesAtOnce)
{
    // Only the host stops; the store keeps running. Its empty ledger below therefore shows that
    // the order never left the host.
    desktop->stop();
    NotificationRecorder recorder({HostEvents::kPurchaseFailedNotification});
    AndroidCurrencyPurchaseJNI("dadaza50gems");
    AndroidAttemptFacebookLoginJNI("");
    AndroidRequestFriendsDataJNI("");
    // One drain without waiting is enough, because the host refuses the purchase itself and no
    // service has to answer.
    zen::MainThreadQueue::shared().drain();
    ASSERT_EQ(recorder.posts.size(), 1u);
    EXPECT_TRUE(services->store().ledger().empty());
    EXPECT_FALSE(FacebookSharingHelper::userIsLoggedIntoFacebook());
}

TEST_F(DesktopHostServicesTest, NothingTheStoreSettlesReachesAHostThatIsGone)
{
    // The order goes straight to the store, past the game's purchase code. Once it has settled,
    // the host is destroyed before the queue is drained, so the delivery finds no host and credits
    // nothing.
    services->store().placeOrder("dadaza50gems");
    services->store().waitUntilSettled();
    desktop.reset();
    zen::MainThreadQueue::shared().drain();
    zen::MainThreadQueue::shared().drain();
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
    // The store was never told the game had it, so the next start delivers it again: paid once.
    EXPECT_FALSE(services->store().ledger().at(0).calledBack);
    // The first start delivers the waiting order, 50 + 50 = 100. The second must leave the count
    // at 100, since the store now has the order marked as called back.
    for (int start = 0; start < 2; ++start) {
        startServices(StoreService::Mode::Complete);
        pumpUntil([this] { return services->store().idle(); });
        EXPECT_EQ(Economy::getHardCurrencyCount(), 100);
        EXPECT_TRUE(services->store().ledger().at(0).calledBack);
    }
}

TEST_F(DesktopHostServicesTest, ALoggedInPlayerGetsFriendsPicturesScoresAndGifts)
{
    logIn();
    EXPECT_EQ(FacebookSharingHelper::currentUserId(), FriendRoster::player().id);
    PersistHelper::persistData(Level::highScoreLevelKey(1), "1500", false, false);
    Level::sendScoreToParse(1, 1500);

    // As at every activation: the cloud's copy, then the friends' data it asks for.
    AndroidGrabDataFromParseJNI("");
    const std::size_t friends = FriendRoster::friends().size();
    // Gifts and pictures do not arrive together, so both are waited for.
    pumpUntil([&] { return GiftInbox::haveData() && FriendPictures::size() == friends; });

    // The literal is split because a hex escape takes in every hex digit that follows: the "be" of
    // "berg" would otherwise become part of \x85.
    EXPECT_EQ(FriendNames::nameForId("100000003"), "J\xC3\xB6rg \xC3\x85"
                                                   "berg");
    EXPECT_EQ(scene.friendLevels.at("100000004"), 41);
    ASSERT_NE(HighScoresPanel::scoresForLevel(1), nullptr);
    // One more than the friends: the player's own score is in the list too.
    EXPECT_EQ(HighScoresPanel::scoresForLevel(1)->size(), friends + 1);
    EXPECT_EQ(GiftInbox::energyGifts().size(), 2u);
    EXPECT_EQ(GiftInbox::energyRequests().size(), 1u);
    EXPECT_EQ(GiftInbox::movesGifts().size(), 1u);

    // Accepting everything: lives and moves credited, the request answered with a life, the service told.
    PersistHelper::persistData(PersistKeys::kEnergyCount, "1", false, false);
    // Read before accepting, so the check below measures only what the gifts add.
    const int moves = BoostInventory::getCount(BubbleGrid::ExtraAmmo);
    // Two energy gifts, one moves gift and one request have to come out as 2 lives, 1 move and 1
    // answer.
    const InboxAcceptance done = GiftInbox::accept(GiftInbox::rows());
    EXPECT_EQ(done.livesAdded, 2);
    EXPECT_EQ(done.movesAdded, 1);
    EXPECT_EQ(done.requestsAnswered, 1);
    EXPECT_EQ(BoostInventory::getCount(BubbleGrid::ExtraAmmo), moves + 1);
    // Counts only what still waits for the player; requests the player has sent to others are left
    // out.
    const auto pendingToPlayer = [this] {
        int pending = 0;
        for (const SocialService::Request& request : services->social().requests()) {
            pending += request.pending && request.recipient == FriendRoster::player().id;
        }
        return pending;
    };
    // Accepting credits the game at once, but the service hears of it later, so its list has to be
    // waited for.
    pumpUntil([&] { return pendingToPlayer() == 0; });

    // Sending lives to every friend: the one who just got a life for the request is skipped for today.
    FacebookSharingHelper::sendEnergyTo();
    // The loop below does not pump, so every friend's mark has to be there by the time this one
    // is.
    pumpUntil([] { return FacebookSharingHelper::alreadySentEnergyGiftToday("100000002"); });
    for (const RosterPerson& each : FriendRoster::friends()) {
        EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday(each.id)) << each.name;
    }
    int livesFromPlayer = 0;
    for (const SocialService::Request& request : services->social().requests()) {
        livesFromPlayer += request.kind == SocialApi::kLife && request.sender == FriendRoster::player().id;
    }
    // One life for each friend in total, counting the one that answered the request. Had that
    // friend been sent a second, the count would be one higher.
    EXPECT_EQ(livesFromPlayer, static_cast<int>(friends));

    // The next round brings no gift again: the service knows them used.
    const auto rounds = [this] {
        // Counts the finished rounds by the moves-gifts callback in the journal. A round without
        // gifts changes nothing in the inbox that could be waited for, but it still leaves this
        // line.
        const std::string lines = journal();
        int count = 0;
        for (std::size_t at = lines.find("callNativeMethodAndroidHandleMovesGifts"); at != std::string::npos;
             at = lines.find("callNativeMethodAndroidHandleMovesGifts", at + 1)) {
            ++count;
        }
        return count;
    };
    const int roundsBefore = rounds();
    AndroidRequestFriendsDataJNI("");
    pumpUntil([&] { return rounds() == roundsBefore + 1; });
    // The journal line can be there before the rest of the round is handled, so the queue is
    // drained once more before the inbox is checked.
    zen::MainThreadQueue::shared().drain();
    EXPECT_FALSE(GiftInbox::haveData());
}

TEST_F(DesktopHostServicesTest, ALoginBringsTheFriendsWithoutWaitingForTheNextActivation)
{
    Level::unlockUpToLevel(3);
    // The activation's round came before the login: nothing to send yet.
    AndroidGrabDataFromParseJNI("");
    // No result is expected, so there is no condition to pump for. The second drain runs what the
    // first may have queued.
    zen::MainThreadQueue::shared().drain();
    zen::MainThreadQueue::shared().drain();
    EXPECT_FALSE(GiftInbox::haveData());
    logIn();
    // The friends' data is not asked for again here, so the login itself has to bring it.
    pumpUntil([] { return GiftInbox::haveData() && FriendPictures::size() == FriendRoster::friends().size(); });
    EXPECT_EQ(scene.friendLevels.size(), FriendRoster::friends().size() + 1);
    EXPECT_EQ(scene.friendLevels.at(FriendRoster::player().id), 3);
}

TEST_F(DesktopHostServicesTest, LoggingOutClosesTheSession)
{
    logIn();
    FacebookSharingHelper::logout();
    pumpUntil([] { return !FacebookSharingHelper::userIsLoggedIntoFacebook(); });
    EXPECT_EQ(FacebookSharingHelper::sessionStatus(), "CLOSED");
    // The game's view and the service's are checked separately, since either could change without
    // the other.
    EXPECT_FALSE(services->social().loggedIn());
}

TEST_F(DesktopHostServicesTest, TheCouponPromptRedeemsALocalCodeOnce)
{
    const std::vector<std::string> arguments = services->settingsArguments();
    // The pointers lead into the strings of arguments, which therefore has to stay alive while
    // they are read. The first entry stands for the program's name, which makes three in all.
    const char* argv[] = {"zambora", arguments[0].c_str(), arguments[1].c_str()};
    zen::Settings::applyArguments(3, argv);
    // What the game scene does with the code the host delivers.
    NotificationRecorder recorder({HostEvents::kRedeemCouponNotification});
    // Acts out one prompt from the entered code to the applied answer. The posts are cleared each
    // time, or the next call would take the old code for a new one.
    const auto redeemWhatWasEntered = [&] {
        pumpUntil([&] { return !recorder.posts.empty(); });
        CouponRedeemer::attemptToRedeem(
            recorder.posts.back().payload.asValueMap().at(HostEvents::kCouponCodeKey).asString());
        recorder.posts.clear();
        pumpUntil([] { return CouponRedeemer::pending() == 0; });
    };

    PersistHelper::persistData(PersistKeys::kEnergyCount, "1", false, false);
    AndroidPromptCouponJNI("");
    redeemWhatWasEntered();
    // The first code grants "500,0,2": 2000 + 500 in soft currency, and lives from 1 to 3.
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2000 + 500);
    EXPECT_EQ(Economy::getEnergyCount(), 3);

    // Makes the next prompt answer with the code just used, which is refused, so the count stays
    // at 2500.
    desktop->answerCouponPrompt(CouponService::starterCoupons()[0].code);
    AndroidPromptCouponJNI("");
    redeemWhatWasEntered();
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2000 + 500);

    // With no answer set, the prompt offers an unused code again, worth 25 in hard currency. The
    // answer set above served one prompt only.
    AndroidPromptCouponJNI("");
    redeemWhatWasEntered();
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50 + 25);
}

TEST_F(DesktopHostServicesTest, ACouponWhoseAnswerWasLostIsAskedAgainAtTheNextStartAndPaidOnce)
{
    const std::vector<std::string> arguments = services->settingsArguments();
    const char* argv[] = {"zambora", arguments[0].c_str(), arguments[1].c_str()};
    zen::Settings::applyArguments(3, argv);
    const std::string code = CouponService::starterCoupons()[0].code;
    CouponRedeemer::redeemCoupon(code);
    // The server redeemed it; the game quit before the answer was applied.
    ASSERT_TRUE(zen::MainThreadQueue::shared().waitForPending(kGenerousWait));
    // The answer is queued but thrown away unhandled, and the reset drops what the redeemer holds
    // in memory. The journal entry checked below is what remains to ask again from.
    zen::MainThreadQueue::shared().clear();
    CouponRedeemer::reset();
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2000);
    ASSERT_EQ(CreditJournal::entries().size(), 1u);

    // The first start asks again and is paid, 2000 + 500. The second finds no entry left and must
    // not add to it.
    for (int start = 0; start < 2; ++start) {
        HostEvents::waitForStorage();
        HostEvents::storageReady();
        pumpUntil([] { return CouponRedeemer::pending() == 0; });
        EXPECT_EQ(Economy::getSoftCurrencyCount(), 2500);
    }
    EXPECT_TRUE(CreditJournal::entries().empty());
    // Entered again: the server gives this installation the same grant; it is not paid twice.
    CouponRedeemer::redeemCoupon(code);
    pumpUntil([] { return CouponRedeemer::pending() == 0; });
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2500);
    // Anyone else is refused.
    EXPECT_EQ(services->coupons().redeem(code, "another-installation"), "redeem failed");
}

TEST_F(DesktopHostServicesTest, AReinstalledGameTakesItsProgressBackFromTheCloud)
{
    Level::unlockUpToLevel(12);
    PersistHelper::persistPerLevelData(Level::starCountLevelKey(4), "3");
    // A fresh install on the same desktop: an empty store, the same cloud file.
    zen::KeyValueStore::resetShared(scratch.path("reinstalled.sqlite"));
    // Zero shows that the old store is no longer read, so the values awaited below can only come
    // from the cloud's copy.
    EXPECT_EQ(Level::highestUnlockedLevel(), 0);

    AndroidGrabDataFromParseJNI("");
    // The level and the stars are separate entries, so the wait covers both.
    pumpUntil([] { return Level::highestUnlockedLevel() == 12 && Level::starCountForLevel(4) == 3; });
    EXPECT_FALSE(Level::firstTimePlayingLevel(12));
}
