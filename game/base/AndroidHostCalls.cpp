/*
 * Turns plain C calls into method calls on the installed IHostBridge. Each function hands
 * withBridge a lambda that calls one bridge method, and the C strings become std::string inside
 * that lambda, so nothing is copied when no bridge is installed. The lambdas may capture
 * parameters by reference because withBridge runs them before it returns or not at all.
 */
#include "game/base/AndroidHostCalls.h"

#include <string>

#include "game/base/HostBridge.h"
#include "game/base/IHostBridge.h"

namespace {

// Building a std::string from a null pointer is undefined behaviour, so null is tested first. The
// result owns its characters and no longer depends on the caller's buffer.
std::string text(const char* chars)
{
    return chars ? std::string(chars) : std::string();
}

} // namespace

extern "C" {

void AndroidCurrencyPurchaseJNI(const char* productId)
{
    withBridge([&](IHostBridge& b) { b.currencyPurchase(text(productId)); });
}

// The parameter stays unnamed because its value is not read; it only keeps the signature that the
// header declares. The other functions with nothing to pass on do the same.
void AndroidPromptSupportEmailJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.promptSupportEmail(); });
}

void AndroidPromptShareJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.promptShare(); });
}

void AndroidPromptCouponJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.promptCoupon(); });
}

void AndroidLoadMopubAdsJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.loadMopubAds(); });
}

void AndroidShowMopubAdsJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.showMopubAds(); });
}

void AndroidShowUpdatePromptJNI(const char* newestVersion)
{
    withBridge([&](IHostBridge& b) { b.showUpdatePrompt(text(newestVersion)); });
}

void AndroidFlurryEventJNI(const char* eventName, const char* parameters)
{
    // Both strings are temporaries that live until the bridge method returns, so a bridge that
    // needs them later must keep its own copies.
    withBridge([&](IHostBridge& b) { b.flurryEvent(text(eventName), text(parameters)); });
}

void AndroidTapBackButtonJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.tapBackButton(); });
}

void AndroidAttemptFacebookLoginJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.attemptFacebookLogin(); });
}

void AndroidFacebookLogoutJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.facebookLogout(); });
}

void AndroidPromptRateJNI(const char* title, const char* message, const char* acceptButton, const char* declineButton)
{
    // All four arguments have the same type, so the compiler would not notice a swap: the order is
    // title, message, accept, decline.
    withBridge(
        [&](IHostBridge& b) { b.promptRate(text(title), text(message), text(acceptButton), text(declineButton)); });
}

void AndroidSendDataToParseJNI(const char* cloudKey, const char* value)
{
    withBridge([&](IHostBridge& b) { b.sendDataToParse(text(cloudKey), text(value)); });
}

void AndroidGrabDataFromParseJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.grabDataFromParse(); });
}

void AndroidSendScoreToParseJNI(const char* level, const char* score)
{
    // Level and score are passed on as text, without being parsed or checked as numbers.
    withBridge([&](IHostBridge& b) { b.sendScoreToParse(text(level), text(score)); });
}

void AndroidSendHighestUnlockedLevelToParseJNI(const char* level)
{
    withBridge([&](IHostBridge& b) { b.sendHighestUnlockedLevelToParse(text(level)); });
}

void AndroidRetryFacebookImageDownloadJNI(const char* userId)
{
    withBridge([&](IHostBridge& b) { b.retryFacebookImageDownload(text(userId)); });
}

void AndroidRequestFriendsDataJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.requestFriendsData(); });
}

void AndroidSendEnergyToUserIdsJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.sendEnergyToUserIds(); });
}

void AndroidSendMovesToUserIdsJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.sendMovesToUserIds(); });
}

void AndroidRequestEnergyFromUserIdsJNI(const char*)
{
    withBridge([](IHostBridge& b) { b.requestEnergyFromUserIds(); });
}

void AndroidUseEnergyGiftJNI(const char* giftId)
{
    withBridge([&](IHostBridge& b) { b.useEnergyGift(text(giftId)); });
}

void AndroidUseMovesGiftJNI(const char* giftId)
{
    withBridge([&](IHostBridge& b) { b.useMovesGift(text(giftId)); });
}

void AndroidAcceptEnergyRequestJNI(const char* requestId, const char* userId)
{
    withBridge([&](IHostBridge& b) { b.acceptEnergyRequest(text(requestId), text(userId)); });
}

} // extern "C"
