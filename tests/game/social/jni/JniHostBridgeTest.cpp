/*
 * Sends each Android host call from C++ through an installed bridge into static Java methods of a
 * test class, and compares what that class recorded with the expected method name and texts. The
 * opposite direction is covered by a native callback that Java calls back into. The recording on
 * the Java side, the list of echoed texts, the log sink and the installed bridge outlive a single
 * test, so the fixture clears or resets them around each one. Host classes that lack the methods,
 * do not exist or throw show how the bridge and the loader behave when Java fails.
 */
#include "game/social/jni/JniHostBridge.h"

#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "engine/platform/jni/JniHelper.h"
#include "game/base/AndroidHostCalls.h"
#include "game/base/HostBridge.h"
#include "game/social/jni/JniHostLoader.h"
#include "tests/engine/platform/jni/JvmTestEnvironment.h"

namespace {

// Registered during static initialisation because googletest wants its environments before the
// tests start running; googletest owns the object from here on and deletes it.
const auto* const kJvm = ::testing::AddGlobalTestEnvironment(new JvmTestEnvironment(ZEN_TEST_CLASS_PATH));

constexpr const char* kRecordingHost = "net/zambora/hosttest/RecordingHost";

std::string takeCalls()
{
    // Each comparison below expects a single call, so reading the record must also empty it.
    return callStaticStringMethod(kRecordingHost, "takeCalls");
}

// Kept at namespace scope because a native method bound through JNI is a plain function and has no
// fixture to write into.
std::vector<std::string> gEchoed;

void nativeEcho(JNIEnv* env, jclass, jstring text)
{
    gEchoed.push_back(zen::JniHelper::toString(env, text));
}

// The casts are there for JNI headers that declare these fields as non-const char*. The signature
// means one String argument and a void result, and has to match the Java declaration or
// registration fails.
const JNINativeMethod kTestCallbacks[] = {{const_cast<char*>("nativeEcho"), const_cast<char*>("(Ljava/lang/String;)V"),
                                           reinterpret_cast<void*>(&nativeEcho)}};

class JniHostBridgeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The sink captures this fixture, so TearDown must take it out before the fixture is
        // destroyed.
        zen::log::setSink([this](zen::LogLevel, const std::string& line) { lines.push_back(line); });
        takeCalls();
        gEchoed.clear();
    }
    void TearDown() override
    {
        zen::log::setSink({});
        // The bridges are locals of the test bodies and are gone by now, so the installed pointer
        // must be dropped before the next host call.
        HostBridge::reset();
        // A Java exception left pending would upset the JNI calls of the following test, so it is
        // reported against the test that caused it.
        EXPECT_FALSE(JvmTestEnvironment::env()->ExceptionCheck());
    }
    std::vector<std::string> lines;
};

struct Case {
    std::function<void()> call;
    std::string recorded;
};

} // namespace

TEST_F(JniHostBridgeTest, EveryOutgoingCallReachesItsStaticMethodWithItsTexts)
{
    JniHostBridge bridge(kRecordingHost);
    HostBridge::install(&bridge);
    // The recorded form is the method name with its texts joined by a bar, so two texts give
    // (5|1000) and one empty text gives ().
    const Case cases[] = {
        {[] { AndroidCurrencyPurchaseJNI("dadaza130gems"); }, "androidIAB(dadaza130gems)"},
        {[] { AndroidPromptSupportEmailJNI(""); }, "androidSupportEmail()"},
        {[] { AndroidPromptShareJNI(""); }, "androidShare()"},
        {[] { AndroidPromptCouponJNI(""); }, "androidCoupon()"},
        {[] { AndroidLoadMopubAdsJNI(""); }, "androidLoadMopubAds()"},
        {[] { AndroidShowMopubAdsJNI(""); }, "androidShowMopubAds()"},
        {[] { AndroidShowUpdatePromptJNI("1.4.2"); }, "androidShowUpdatePrompt(1.4.2)"},
        {[] { AndroidFlurryEventJNI("level started", "level number,12"); },
         "androidFlurryEvent(level started|level number,12)"},
        {[] { AndroidTapBackButtonJNI(""); }, "androidTapBackButton()"},
        {[] { AndroidAttemptFacebookLoginJNI(""); }, "androidAttemptFacebookLogin()"},
        {[] { AndroidFacebookLogoutJNI(""); }, "androidFacebookLogout()"},
        {[] { AndroidPromptRateJNI("Like Zambora?", "Rate it now!", "Rate It!", "I don't like it"); },
         "androidShowRatePrompt(Like Zambora?|Rate it now!|Rate It!|I don't like it)"},
        {[] { AndroidSendDataToParseJNI("highestUnlockedLevelKey", "7"); },
         "androidSendDataToParse(highestUnlockedLevelKey|7)"},
        {[] { AndroidGrabDataFromParseJNI(""); }, "androidGrabDataFromParse()"},
        {[] { AndroidSendScoreToParseJNI("5", "1000"); }, "androidSendScoreToParse(5|1000)"},
        {[] { AndroidSendHighestUnlockedLevelToParseJNI("7"); }, "androidSendHighestUnlockedLevelToParse(7)"},
        {[] { AndroidRetryFacebookImageDownloadJNI("1001"); }, "androidRetryFacebookImageDownload(1001)"},
        {[] { AndroidRequestFriendsDataJNI(""); }, "androidRequestFriendsData()"},
        {[] { AndroidSendEnergyToUserIdsJNI(""); }, "androidSendEnergyToUserIds()"},
        {[] { AndroidSendMovesToUserIdsJNI(""); }, "androidSendMovesToUserIds()"},
        {[] { AndroidRequestEnergyFromUserIdsJNI(""); }, "androidRequestEnergyFromUserIds()"},
        {[] { AndroidUseEnergyGiftJNI("req-1"); }, "androidUseEnergyGift(req-1)"},
        {[] { AndroidUseMovesGiftJNI("req-2"); }, "androidUseMovesGift(req-2)"},
        {[] { AndroidAcceptEnergyRequestJNI("req-3", "1002"); }, "androidAcceptEnergyRequest(req-3|1002)"},
    };
    for (const Case& c : cases) {
        c.call();
        // Reading after each call ties a wrong method, a wrong argument order or a doubled call to
        // its own row.
        EXPECT_EQ(takeCalls(), c.recorded);
    }
    EXPECT_TRUE(lines.empty());
}

TEST_F(JniHostBridgeTest, AHostClassLackingTheMethodsIsSkippedWithoutACrash)
{
    JniHostBridge bare("net/zambora/hosttest/BareHost");
    HostBridge::install(&bare);
    // The three calls carry one, four and two texts, so a missing method is met with different
    // argument counts.
    AndroidCurrencyPurchaseJNI("dadaza130gems");
    AndroidPromptRateJNI("Like Zambora?", "Rate it now!", "Rate It!", "I don't like it");
    AndroidAcceptEnergyRequestJNI("req-3", "1002");
    JniHostBridge absent("net/zambora/hosttest/NoSuchHost");
    HostBridge::install(&absent);
    AndroidShowMopubAdsJNI("");
    EXPECT_TRUE(lines.empty());

    // A failed JNI lookup leaves a Java exception pending; a working call afterwards shows that
    // the earlier failures did not block the ones that follow.
    JniHostBridge recording(kRecordingHost);
    HostBridge::install(&recording);
    AndroidShowMopubAdsJNI("");
    EXPECT_EQ(takeCalls(), "androidShowMopubAds()");
}

TEST_F(JniHostBridgeTest, AThrowingHostMethodIsLoggedAndTheLibraryKeepsWorking)
{
    JniHostBridge throwing("net/zambora/hosttest/ThrowingHost");
    HostBridge::install(&throwing);
    AndroidPromptShareJNI("");
    AndroidSendDataToParseJNI("highestUnlockedLevelKey", "7");
    // An assertion rather than an expectation, since the next lines index both entries.
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("no share sheet"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("cloud store offline"), std::string::npos) << lines[1];

    JniHostBridge recording(kRecordingHost);
    HostBridge::install(&recording);
    AndroidSendDataToParseJNI("highestUnlockedLevelKey", "8");
    EXPECT_EQ(takeCalls(), "androidSendDataToParse(highestUnlockedLevelKey|8)");
}

TEST_F(JniHostBridgeTest, LoadingBindsTheCallbacksToTheHostClassAndInstallsTheBridge)
{
    EXPECT_EQ(JniHostLoader::load(JvmTestEnvironment::vm(), kRecordingHost, kTestCallbacks), JNI_VERSION_1_6);
    ASSERT_NE(HostBridge::installed(), nullptr);

    // A full round trip: C++ calls a static Java method, which calls the native method bound by
    // the load above, which appends to gEchoed.
    EXPECT_TRUE(zen::JniHelper::callStaticVoidMethod(kRecordingHost, "callNativeEcho", {"Rate It!"}));
    EXPECT_EQ(gEchoed, std::vector<std::string>{"Rate It!"});

    AndroidSendScoreToParseJNI("5", "1000");
    EXPECT_EQ(takeCalls(), "androidSendScoreToParse(5|1000)");
}

TEST_F(JniHostBridgeTest, LoadingWithAMissingHostClassLogsAndLeavesCallsHarmless)
{
    // The version is still returned for a missing class, because a VM rejects a library whose load
    // function returns a version it does not know.
    EXPECT_EQ(JniHostLoader::load(JvmTestEnvironment::vm(), "net/zambora/hosttest/NoSuchHost", kTestCallbacks),
              JNI_VERSION_1_6);
    EXPECT_FALSE(lines.empty());
    AndroidPromptCouponJNI("");
    EXPECT_EQ(takeCalls(), "");
}

TEST_F(JniHostBridgeTest, TheLibraryLoadsOntoTheConfiguredHostClass)
{
    // The configured class declares every host callback, as the real host activity does.
    const char* const arguments[] = {"test", "--set", "hostActivityClass=net/zambora/hosttest/CallbackHost"};
    zen::Settings::applyArguments(3, arguments);
    EXPECT_EQ(JNI_OnLoad(JvmTestEnvironment::vm(), nullptr), JNI_VERSION_1_6);
    // The setting has done its work once the load returns; clearing it keeps the test class from
    // leaking into other tests, and the call below still reaches it.
    zen::Settings::reset();

    AndroidPromptRateJNI("Like Zambora?", "Rate it now!", "Rate It!", "I don't like it");
    EXPECT_EQ(takeCalls(), "androidShowRatePrompt(Like Zambora?|Rate it now!|Rate It!|I don't like it)");
    EXPECT_TRUE(lines.empty());
}
