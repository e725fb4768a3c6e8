/*
 * Checks that each of the Android JNI functions called here sends exactly one request to the
 * installed host bridge, under the expected operation name and with its texts unchanged and in
 * order. The fixture installs a recording bridge, a table pairs a call with the request it must
 * leave behind, and the test compares the two. Null texts and calls made with no bridge installed
 * have tests of their own.
 */
#include "game/base/AndroidHostCalls.h"

#include <functional>

#include <gtest/gtest.h>

#include "game/base/HostBridge.h"
#include "tests/game/base/RecordingHostBridge.h"

namespace {

// The recording bridge is a member and lives only as long as one test, so TearDown uninstalls it
// before it is destroyed.
class AndroidHostCalls : public ::testing::Test {
protected:
    void SetUp() override { HostBridge::install(&bridge); }
    void TearDown() override { HostBridge::reset(); }
    RecordingHostBridge bridge;
};

// The call is wrapped in a function object because the functions take one, two or four texts and
// could not share a table as plain pointers.
struct Case {
    std::function<void()> call;
    HostCall expected;
};

} // namespace

TEST_F(AndroidHostCalls, EachFunctionReachesItsOperationWithItsTextsInOrder)
{
    // Where the operation takes no text, the function is still called with an empty one, and the
    // expected list is then empty rather than a list holding one empty text. The flurryEvent
    // parameters stay a single comma-joined text.
    const Case cases[] = {
        {[] { AndroidCurrencyPurchaseJNI("dadaza130gems"); }, {"currencyPurchase", {"dadaza130gems"}}},
        {[] { AndroidPromptSupportEmailJNI(""); }, {"promptSupportEmail", {}}},
        {[] { AndroidPromptShareJNI(""); }, {"promptShare", {}}},
        {[] { AndroidPromptCouponJNI(""); }, {"promptCoupon", {}}},
        {[] { AndroidLoadMopubAdsJNI(""); }, {"loadMopubAds", {}}},
        {[] { AndroidShowMopubAdsJNI(""); }, {"showMopubAds", {}}},
        {[] { AndroidShowUpdatePromptJNI("1.4.2"); }, {"showUpdatePrompt", {"1.4.2"}}},
        {[] { AndroidFlurryEventJNI("level started", "level number,12,boosts,2"); },
         {"flurryEvent", {"level started", "level number,12,boosts,2"}}},
        {[] { AndroidTapBackButtonJNI(""); }, {"tapBackButton", {}}},
        {[] { AndroidAttemptFacebookLoginJNI(""); }, {"attemptFacebookLogin", {}}},
        {[] { AndroidFacebookLogoutJNI(""); }, {"facebookLogout", {}}},
        {[] { AndroidPromptRateJNI("Like Zambora?", "Rate it now!", "Rate It!", "I don't like it"); },
         {"promptRate", {"Like Zambora?", "Rate it now!", "Rate It!", "I don't like it"}}},
        {[] { AndroidSendDataToParseJNI("highestUnlockedLevelKey", "7"); },
         {"sendDataToParse", {"highestUnlockedLevelKey", "7"}}},
        {[] { AndroidGrabDataFromParseJNI(""); }, {"grabDataFromParse", {}}},
        {[] { AndroidSendScoreToParseJNI("5", "1000"); }, {"sendScoreToParse", {"5", "1000"}}},
        {[] { AndroidSendHighestUnlockedLevelToParseJNI("7"); }, {"sendHighestUnlockedLevelToParse", {"7"}}},
        {[] { AndroidRetryFacebookImageDownloadJNI("1001"); }, {"retryFacebookImageDownload", {"1001"}}},
        {[] { AndroidRequestFriendsDataJNI(""); }, {"requestFriendsData", {}}},
        {[] { AndroidSendEnergyToUserIdsJNI(""); }, {"sendEnergyToUserIds", {}}},
        {[] { AndroidSendMovesToUserIdsJNI(""); }, {"sendMovesToUserIds", {}}},
        {[] { AndroidRequestEnergyFromUserIdsJNI(""); }, {"requestEnergyFromUserIds", {}}},
        {[] { AndroidUseEnergyGiftJNI("req-1"); }, {"useEnergyGift", {"req-1"}}},
        {[] { AndroidUseMovesGiftJNI("req-2"); }, {"useMovesGift", {"req-2"}}},
        {[] { AndroidAcceptEnergyRequestJNI("req-3", "1002"); }, {"acceptEnergyRequest", {"req-3", "1002"}}},
    };
    for (const Case& c : cases) {
        // The cases share one bridge, so without this the count below would include earlier
        // requests.
        bridge.calls.clear();
        c.call();
        // A wrong count ends the test here, since calls[0] does not exist when nothing was
        // recorded.
        ASSERT_EQ(bridge.calls.size(), 1u) << c.expected.operation;
        EXPECT_EQ(bridge.calls[0], c.expected) << c.expected.operation;
    }
}

TEST_F(AndroidHostCalls, NullTextsArriveAsEmptyTexts)
{
    // Nulls stand first and third, so a text dropped instead of emptied would shift the others and
    // show.
    AndroidPromptRateJNI(nullptr, "Rate it now!", nullptr, "I don't like it");
    ASSERT_EQ(bridge.calls.size(), 1u);
    EXPECT_EQ(bridge.calls[0], (HostCall{"promptRate", {"", "Rate it now!", "", "I don't like it"}}));
}

TEST(AndroidHostCallsWithoutBridge, DoNothing)
{
    // There is no fixture here, so any bridge still installed is removed first; the two calls must
    // then return without one.
    HostBridge::reset();
    AndroidSendDataToParseJNI("highestUnlockedLevelKey", "7");
    AndroidPromptShareJNI("");
    EXPECT_EQ(HostBridge::installed(), nullptr);
}
