/*
 * Calls the native callbacks of a Java host class through a real VM and checks what they do to the
 * game. A callback converts its Java arguments and queues its work; the effect appears when the
 * main-thread queue is drained, by the test itself or by an engine frame. Tests therefore check
 * the state before and after the drain. Purchased packs are also written to the credit journal
 * before the callback returns, and the last fixture tests throw the queue away or hold the storage
 * back to show that the journal still pays them exactly once.
 */
#include "game/social/jni/HostCallbacks.h"

#include <cstdarg>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/MainThreadQueue.h"
#include "engine/io/KeyValueStore.h"
#include "engine/platform/jni/JniHelper.h"
#include "engine/scene/Director.h"
#include "game/base/Helpers.h"
#include "game/base/HostBridge.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/PriceTexts.h"
#include "game/model/Level.h"
#include "game/social/AppRating.h"
#include "game/social/CreditJournal.h"
#include "game/social/FacebookImageDownloader.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/GiftInbox.h"
#include "game/social/HostEvents.h"
#include "game/social/jni/JniHostLoader.h"
#include "game/ui/HighScoresPanel.h"
#include "tests/engine/platform/jni/JvmTestEnvironment.h"
#include "tests/game/meta/NotificationRecorder.h"
#include "tests/game/social/SocialTest.h"

namespace {

constexpr const char* kCallbackHost = "net/zambora/hosttest/CallbackHost";
// JNI type descriptors of String and String[], the pieces sig() joins into method signatures.
constexpr const char* kS = "Ljava/lang/String;";
constexpr const char* kA = "[Ljava/lang/String;";
// Room for the strings, arrays and class references one test creates; they are kept until
// TearDown() pops the frame.
constexpr jint kTestLocalReferences = 512;

using Text = std::optional<std::string>;
using Texts = std::vector<Text>;

// Needs the shared test VM. The Java helpers below create local references in the frame pushed by
// SetUp(), so their results must not be kept beyond the test.
class HostCallbacksTest : public SocialTest {
protected:
    void SetUp() override
    {
        SocialTest::SetUp();
        env = JvmTestEnvironment::env();
        // This thread has no Java frame to return to: the test's arguments live in a frame of their own.
        ASSERT_EQ(env->PushLocalFrame(kTestLocalReferences), 0);
        // Binds the native callbacks to the host class; until this has succeeded, calling one of
        // its native methods would throw in Java.
        ASSERT_EQ(JniHostLoader::load(JvmTestEnvironment::vm(), kCallbackHost, hostCallbacks()), JNI_VERSION_1_6);
        // Outgoing calls go to the C++ recorder; the callbacks come in through the VM.
        HostBridge::install(&host);
        Economy::initialize();
        // Forgets the calls made during set-up, so the recorder starts empty.
        host.calls.clear();
    }
    void TearDown() override
    {
        // A pending Java exception would make most further JNI calls invalid, so a test that
        // leaves one behind fails here.
        EXPECT_FALSE(env->ExceptionCheck());
        // Releases the local references the test created, in one step; no object is carried over
        // to an outer frame.
        env->PopLocalFrame(nullptr);
        // The picture test leaves a download pending, and the base fixture does not reset the
        // downloader.
        FacebookImageDownloader::destroyInstance();
        SocialTest::TearDown();
    }

    // A Java String, or null.
    jstring string(const Text& text) { return text ? zen::JniHelper::newString(env, *text) : nullptr; }
    // A Java String[] with the given elements (null elements where there is no text).
    jobjectArray array(const Texts& texts)
    {
        jclass stringClass = env->FindClass("java/lang/String");
        // The array starts out filled with nulls; the loop then sets each element, where a missing
        // text stays a null element rather than an empty String.
        jobjectArray made = env->NewObjectArray(static_cast<jsize>(texts.size()), stringClass, nullptr);
        for (std::size_t i = 0; i < texts.size(); ++i) {
            env->SetObjectArrayElement(made, static_cast<jsize>(i), string(texts[i]));
        }
        return made;
    }
    // Calls one static method of the host class as Java code would; the VM dispatches natives to the library.
    void call(const char* name, const std::string& signature, ...)
    {
        // The arguments after the signature are not checked by the compiler: their number and
        // types must match the signature. A failed ASSERT here ends only this helper, and the test
        // that called it goes on.
        jclass host = env->FindClass(kCallbackHost);
        ASSERT_NE(host, nullptr);
        jmethodID method = env->GetStaticMethodID(host, name, signature.c_str());
        ASSERT_NE(method, nullptr) << name;
        va_list arguments;
        va_start(arguments, signature);
        env->CallStaticVoidMethodV(host, method, arguments);
        va_end(arguments);
        ASSERT_FALSE(env->ExceptionCheck()) << name;
        // Tests call this in loops, so the class reference is given back at once instead of
        // filling the frame.
        env->DeleteLocalRef(host);
    }
    // Joins the descriptors into the signature of a void method: two times kS gives
    // "(Ljava/lang/String;Ljava/lang/String;)V".
    static std::string sig(std::initializer_list<const char*> parameters)
    {
        std::string s = "(";
        for (const char* parameter : parameters) {
            s += parameter;
        }
        return s + ")V";
    }
    static std::size_t drain() { return zen::MainThreadQueue::shared().drain(); }

    JNIEnv* env = nullptr;
};

} // namespace

TEST_F(HostCallbacksTest, EveryPackCallbackCreditsItsPackOnceTheQueueDrains)
{
    struct Case {
        const char* callback;
        int gems, coins;
    };
    const Case cases[] = {
        {"callNativeMethod50pearls", 50, 0},         {"callNativeMethod130pearls", 130, 0},
        {"callNativeMethod275pearls", 275, 0},       {"callNativeMethod625pearls", 625, 0},
        {"callNativeMethod1600pearls", 1600, 0},     {"callNativeMethod16000coins", 0, 16000},
        {"callNativeMethod42000coins", 0, 42000},    {"callNativeMethod88000coins", 0, 88000},
        {"callNativeMethod200000coins", 0, 200000},  {"callNativeMethod512000coins", 0, 512000},
        {"callNativeMethodStarterPack", 200, 25000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.callback);
        // Balances add up over the cases, so each pack is measured against the balance just before
        // it.
        const int gems = Economy::getHardCurrencyCount();
        const int coins = Economy::getSoftCurrencyCount();
        call(c.callback, "()V");
        // The callback alone must not change the balance; the credit belongs to the drain that
        // follows.
        EXPECT_EQ(Economy::getHardCurrencyCount(), gems);
        drain();
        EXPECT_EQ(Economy::getHardCurrencyCount(), gems + c.gems);
        EXPECT_EQ(Economy::getSoftCurrencyCount(), coins + c.coins);
    }
    EXPECT_TRUE(Economy::alreadyPurchasedStarterPack());
}

TEST_F(HostCallbacksTest, PurchasesFromThreadsTheVmStartedCreditExactlyTheSumInOrder)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 50;
    // Collects the coupon notifications, whose codes carry the thread and a running number and so
    // reveal the order of delivery.
    NotificationRecorder coupons({HostEvents::kRedeemCouponNotification});
    const int gems = Economy::getHardCurrencyCount();
    const int coins = Economy::getSoftCurrencyCount();
    call("firePurchasesFromThreads", "(II)V", kThreads, kPerThread);
    // Nothing is applied before the main thread drains its queue.
    EXPECT_EQ(Economy::getHardCurrencyCount(), gems);
    EXPECT_TRUE(coupons.posts.empty());
    // 2 * 4 * 50 = 400 queued calls: 200 purchases and 200 coupon codes.
    EXPECT_EQ(drain(), static_cast<std::size_t>(2 * kThreads * kPerThread));
    // Each of the four packs is credited 50 times, so the gems grow by 50 * 180 = 9000 and the
    // coins by 50 * 58000 = 2900000. A lost or doubled call would show in the sum.
    EXPECT_EQ(Economy::getHardCurrencyCount(), gems + kPerThread * (50 + 130));
    EXPECT_EQ(Economy::getSoftCurrencyCount(), coins + kPerThread * (16000 + 42000));
    // Holds the running number expected next from each thread. A code has the form
    // "thread:number"; the threads may interleave freely, but within one thread the numbers must
    // rise from 0 without a gap.
    std::vector<int> next(kThreads, 0);
    for (const RecordedNotification& post : coupons.posts) {
        const std::string code = post.payload.asValueMap().at(HostEvents::kCouponCodeKey).asString();
        const int thread = std::stoi(code.substr(0, code.find(':')));
        EXPECT_EQ(std::stoi(code.substr(code.find(':') + 1)), next[thread]++) << code;
    }
    // Each thread's counter has to end at 50, which rules out codes missing from the end of a
    // sequence.
    EXPECT_EQ(next, std::vector<int>(kThreads, kPerThread));
}

TEST_F(HostCallbacksTest, EveryOtherCallbackReachesItsOperation)
{
    NotificationRecorder recorder({HostEvents::kPurchaseFailedNotification, HostEvents::kRedeemCouponNotification});
    // The calls up to the drain only queue work. They use values that differ from the launch
    // state, so each effect can be told apart afterwards.
    call("callNativeMethodIABError", sig({kS}), string("dadaza130gems"));
    call("callNativeMethodRedeemCoupon", sig({kS}), string("ab12cd34"));
    call("callNativeMethodAndroidUserRatedApp", "()V");
    // The name holds a two-byte and a four-byte UTF-8 character. JNI's modified UTF-8 has no
    // four-byte form, so this one only survives if the text is converted properly in both
    // directions.
    call("callNativeMethodFacebookSessionUpdate", sig({kS, kS, kS}), string("OPENED"), string("me"),
         string("J\xC3\xB6rg \xF0\x9F\x98\x80"));
    call("callNativeMethodAndroidHandlePriceString", sig({kS, kS}), string("2,29 \xE2\x82\xAC"),
         string("dadaza50gems"));
    // The picture address points to the local machine, so the test depends on no outside server.
    call("callNativeMethodAndroidHandleFacebookFriendsImageUrl", sig({kS, kS}), string("http://127.0.0.1:1/a.png"),
         string("ana"));
    call("callNativeMethodAndroidHandleParseUserData", sig({kS, kS}), string(PersistKeys::kCloudHighestUnlockedLevel),
         string("12"));
    call("callNativeMethodAndroidHandleStarCountParseUserData", sig({kA, kA}), array({Level::starCountLevelKey(3)}),
         array({"2"}));
    // Levels and user ids are matched by index: "ana" has level 30 and "me", the player's own id,
    // has level 7.
    call("callNativeMethodAndroidHandleFacebookFriendsHighestUnlockedLevelsData", sig({kA, kA, kS}), array({"30", "7"}),
         array({"ana", "me"}), string("me"));
    call("callNativeMethodAndroidHandleFacebookFriendsScoresData", sig({kA, kA, kA, kS, kS}), array({"Ana"}),
         array({"300"}), array({"ana"}), string("4"), string("me"));
    call("callNativeMethodAndroidHandleEnergyGifts", sig({kA, kA}), array({"g1"}), array({"ana"}));
    call("callNativeMethodAndroidHandleEnergyRequests", sig({kA, kA}), array({"q1"}), array({"ana"}));
    call("callNativeMethodAndroidHandleMovesGifts", sig({kA, kA}), array({"m1"}), array({"ana"}));
    call("callNativeMethodAndroidSentEnergyToUserIds", sig({kA}), array({"bo"}));
    // Neither the notifications nor the session status may move before the drain; "none" is the
    // status at launch.
    EXPECT_TRUE(recorder.posts.empty());
    EXPECT_EQ(FacebookSharingHelper::sessionStatus(), "none");

    drain();
    ASSERT_EQ(recorder.posts.size(), 2u);
    // The two notifications arrive in the order in which their callbacks were made.
    EXPECT_EQ(recorder.posts[0].payload, zen::Value(zen::ValueMap{{"productIDtoRetryKey", "dadaza130gems"}}));
    EXPECT_EQ(recorder.posts[1].payload, zen::Value(zen::ValueMap{{"couponCodeKey", "ab12cd34"}}));
    EXPECT_TRUE(AppRating::userHasRatedApp());
    EXPECT_TRUE(FacebookSharingHelper::userIsLoggedIntoFacebook());
    EXPECT_EQ(FacebookSharingHelper::currentUserName(), "J\xC3\xB6rg \xF0\x9F\x98\x80");
    EXPECT_EQ(Helpers::moneyString({CurrencyInfo::HardCurrency, 50, 0, 199, false}), "2,29 \xE2\x82\xAC");
    // The picture callback has only started a download, which is still counted as pending here.
    EXPECT_EQ(FacebookImageDownloader::getInstance()->pending(), 1u);
    // The cloud's level 12 stands; the 7 listed for "me" among the friends' levels does not lower
    // it.
    EXPECT_EQ(Level::highestUnlockedLevel(), 12);
    EXPECT_EQ(Level::starCountForLevel(3), 2);
    EXPECT_EQ(scene.friendLevels, (std::map<std::string, int>{{"ana", 30}, {"me", 7}}));
    EXPECT_EQ(HighScoresPanel::scoresForLevel(4)->size(), 1u);
    EXPECT_EQ(GiftInbox::energyGifts(), (GiftInbox::Requests{{"g1", "ana"}}));
    EXPECT_EQ(GiftInbox::energyRequests(), (GiftInbox::Requests{{"q1", "ana"}}));
    EXPECT_EQ(GiftInbox::movesGifts(), (GiftInbox::Requests{{"m1", "ana"}}));
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("bo"));
}

TEST_F(HostCallbacksTest, ParallelArraysAreReadUpToTheShortestWithNullsAsEmptyTexts)
{
    struct Case {
        const char* name;
        // Two kinds of null are told apart: an empty outer optional is a null array, an empty
        // element is a null String inside an array.
        std::optional<Texts> requestIds, senderIds; // none: a null array
        GiftInbox::Requests gifts;
    };
    // Pairs are formed by index up to the shorter array, and a null array counts as empty. The two
    // null elements differ: a null sender keeps the gift with an empty name, while a null id drops
    // it, so g2 alone is left.
    const Case cases[] = {
        {"equal", Texts{"g1", "g2"}, Texts{"ana", "bo"}, {{"g1", "ana"}, {"g2", "bo"}}},
        {"fewer senders", Texts{"g1", "g2", "g3"}, Texts{"ana"}, {{"g1", "ana"}}},
        {"fewer ids", Texts{"g1"}, Texts{"ana", "bo"}, {{"g1", "ana"}}},
        {"empty", Texts{}, Texts{}, {}},
        {"null ids", std::nullopt, Texts{"ana"}, {}},
        {"null senders", Texts{"g1"}, std::nullopt, {}},
        {"both null", std::nullopt, std::nullopt, {}},
        {"a null sender", Texts{"g1", "g2"}, Texts{std::nullopt, "bo"}, {{"g1", ""}, {"g2", "bo"}}},
        {"a null id", Texts{std::nullopt, "g2"}, Texts{"ana", "bo"}, {{"g2", "bo"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the inbox first, so the gifts of the previous case cannot pass for this one's.
        GiftInbox::clear();
        call("callNativeMethodAndroidHandleEnergyGifts", sig({kA, kA}), c.requestIds ? array(*c.requestIds) : nullptr,
             c.senderIds ? array(*c.senderIds) : nullptr);
        // One call is queued in every case, even for null arrays, so a missing array is dealt with
        // without dropping the delivery.
        EXPECT_EQ(drain(), 1u);
        EXPECT_EQ(GiftInbox::energyGifts(), c.gifts);
    }
}

TEST_F(HostCallbacksTest, ThreeParallelArraysAndNullTextsNeverReachTheGameAsErrors)
{
    // Three names, two scores and one id give a single row for level 4, as the shortest array
    // decides.
    call("callNativeMethodAndroidHandleFacebookFriendsScoresData", sig({kA, kA, kA, kS, kS}),
         array({"Ana", "Bo", "Cy"}), array({"300", "200"}), array({"ana"}), string("4"), string("me"));
    // Null elements still make a row: the name becomes empty and the score 0. The player's own id
    // is null here as well.
    call("callNativeMethodAndroidHandleFacebookFriendsScoresData", sig({kA, kA, kA, kS, kS}), array({std::nullopt}),
         array({std::nullopt}), array({"cy"}), string("5"), nullptr);
    call("callNativeMethodAndroidHandleFacebookFriendsScoresData", sig({kA, kA, kA, kS, kS}), nullptr, nullptr, nullptr,
         nullptr, nullptr);
    // Two keys but one value: level 1 gets its 3 stars and level 2 stays at 0.
    call("callNativeMethodAndroidHandleStarCountParseUserData", sig({kA, kA}),
         array({Level::starCountLevelKey(1), Level::starCountLevelKey(2)}), array({"3"}));
    // The null id must not stop the list: "bo" comes after it and is still recorded. The null list
    // that follows leaves that record in place.
    call("callNativeMethodAndroidSentEnergyToUserIds", sig({kA}), array({std::nullopt, "bo"}));
    call("callNativeMethodAndroidSentEnergyToUserIds", sig({kA}), nullptr);
    call("callNativeMethodFacebookSessionUpdate", sig({kS, kS, kS}), nullptr, nullptr, nullptr);
    call("callNativeMethodIABError", sig({kS}), nullptr);
    drain();
    // Checked for null before the rows are read, since a level without scores would otherwise
    // crash the test run.
    ASSERT_NE(HighScoresPanel::scoresForLevel(4), nullptr);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(4)->size(), 1u);
    ASSERT_NE(HighScoresPanel::scoresForLevel(5), nullptr);
    EXPECT_EQ(HighScoresPanel::scoresForLevel(5)->at(0).name, "");
    EXPECT_EQ(HighScoresPanel::scoresForLevel(5)->at(0).score, 0);
    EXPECT_EQ(Level::starCountForLevel(1), 3);
    EXPECT_EQ(Level::starCountForLevel(2), 0);
    EXPECT_TRUE(FacebookSharingHelper::alreadySentEnergyGiftToday("bo"));
    // The null status arrives as an empty text and replaces the launch value "none".
    EXPECT_EQ(FacebookSharingHelper::sessionStatus(), "");
}

TEST_F(HostCallbacksTest, TheHostsFrameRunsTheEngineAndDeliversTheQueuedCallbacks)
{
    const std::uint64_t frames = zen::Director::shared().getTotalFrames();
    call("callNativeMethod50pearls", "()V");
    // A float passed through variable arguments is promoted to double, so the value is given as
    // jdouble although the Java parameter is a float.
    call("nativeRunFrame", "(F)V", static_cast<jdouble>(1.0f / 60));
    EXPECT_EQ(zen::Director::shared().getTotalFrames(), frames + 1);
    // 50 + 50 without a drain() in the test: the frame itself ran the queued credit.
    EXPECT_EQ(Economy::getHardCurrencyCount(), 100);
    // The director is shared by the whole test program and the fixture does not reset it.
    zen::Director::shared().reset();
}

TEST_F(HostCallbacksTest, EveryPackIsJournaledBeforeItsCallbackReturnsAndPaidOnceAtTheNextStart)
{
    const int gems = Economy::getHardCurrencyCount();
    const int coins = Economy::getSoftCurrencyCount();
    for (const char* pack : {"callNativeMethod50pearls", "callNativeMethod130pearls", "callNativeMethod275pearls",
                             "callNativeMethod625pearls", "callNativeMethod1600pearls", "callNativeMethod16000coins",
                             "callNativeMethod42000coins", "callNativeMethod88000coins", "callNativeMethod200000coins",
                             "callNativeMethod512000coins", "callNativeMethodStarterPack"}) {
        call(pack, "()V");
    }
    // The host consumed the purchases and the process died before a frame ran.
    zen::MainThreadQueue::shared().clear();
    EXPECT_EQ(Economy::getHardCurrencyCount(), gems);
    // The first start pays all eleven packs: 2880 gems and 883000 coins. The second must find
    // nothing left to pay, so the same sums are expected in both rounds.
    for (int start = 0; start < 2; ++start) {
        HostEvents::waitForStorage();
        HostEvents::storageReady();
        drain();
        EXPECT_EQ(Economy::getHardCurrencyCount(), gems + 50 + 130 + 275 + 625 + 1600 + 200) << start;
        EXPECT_EQ(Economy::getSoftCurrencyCount(), coins + 16000 + 42000 + 88000 + 200000 + 512000 + 25000) << start;
    }
    EXPECT_TRUE(Economy::alreadyPurchasedStarterPack());
    EXPECT_TRUE(CreditJournal::entries().empty());
}

TEST_F(HostCallbacksTest, APackThatArrivesDuringTheSplashOnAFreshStoreIsPaidAfterTheFirstRunBalances)
{
    // Switches to an empty store file, as after a reinstall, so the first-run balances have not
    // been written to it.
    zen::KeyValueStore::resetShared(scratch.path("reinstalled.sqlite"));
    HostEvents::waitForStorage();
    call("callNativeMethod130pearls", "()V");
    // The queued delivery runs while the storage is still held back. It must not write a gem
    // balance, because the 50 gems of the first run are not there yet.
    drain();
    EXPECT_TRUE(PersistHelper::getData(PersistKeys::kPearlCount).empty());
    // The end of loading: the first-run balances, then the store is ready.
    PersistHelper::initialize();
    Economy::initialize();
    // Has to follow the two initializations: the pack is then added to the 50 starting gems,
    // giving 180.
    HostEvents::storageReady();
    drain();
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50 + 130);
    // The journal entry and the queued call were the same delivery: paid once.
    HostEvents::waitForStorage();
    HostEvents::storageReady();
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50 + 130);
}

// Runs without the fixture, so it clears the queue and releases its class reference by hand.
TEST(HostCallbackBinding, AHostClassThatLacksSomeCallbacksStillGetsTheOthers)
{
    JNIEnv* env = JvmTestEnvironment::env();
    constexpr const char* kPartialHost = "net/zambora/hosttest/PartialCallbackHost";
    ASSERT_EQ(JniHostLoader::load(JvmTestEnvironment::vm(), kPartialHost, hostCallbacks()), JNI_VERSION_1_6);
    // Registering a native method the class does not declare raises a Java error in the VM; the
    // loader must not leave it pending, as the lookups below need a clean state.
    EXPECT_FALSE(env->ExceptionCheck());
    jclass host = env->FindClass(kPartialHost);
    ASSERT_NE(host, nullptr);
    // Declared after callbacks the class lacks: bound all the same.
    jmethodID rated = env->GetStaticMethodID(host, "callNativeMethodAndroidUserRatedApp", "()V");
    ASSERT_NE(rated, nullptr);
    zen::MainThreadQueue::shared().clear();
    env->CallStaticVoidMethod(host, rated);
    EXPECT_FALSE(env->ExceptionCheck());
    // Prints and clears an exception after the check has reported it, so it cannot disturb later
    // tests in the same VM.
    if (env->ExceptionCheck()) {
        env->ExceptionDescribe();
        env->ExceptionClear();
    }
    // One queued call proves that the native method was bound and ran. It is then discarded
    // unexecuted, so no rating is recorded outside a fixture's store.
    EXPECT_EQ(zen::MainThreadQueue::shared().pending(), 1u);
    zen::MainThreadQueue::shared().clear();
    env->DeleteLocalRef(host);
}
