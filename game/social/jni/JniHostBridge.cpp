/*
 * Turns each request of the game into a call of one static Java method on the host class, named by
 * a string and given a list of texts. All requests pass through call(), either directly with their
 * texts or through callWithPlaceholder() when they have none to send. The only state is the class
 * name, set once at construction. Nothing is returned to the caller, so a request gives no sign
 * here of whether the host acted on it.
 */
#include "game/social/jni/JniHostBridge.h"

#include "engine/platform/jni/JniHelper.h"

JniHostBridge::JniHostBridge(std::string hostClass) : hostClass_(std::move(hostClass)) {}

// The Java method is chosen by its name at run time, so renaming it on one side only is not
// noticed when compiling.
void JniHostBridge::call(const char* methodName, const std::vector<std::string>& texts) const
{
    zen::JniHelper::callStaticVoidMethod(hostClass_, methodName, texts);
}

void JniHostBridge::currencyPurchase(const std::string& productId)
{
    call("androidIAB", {productId});
}
void JniHostBridge::promptSupportEmail()
{
    callWithPlaceholder("androidSupportEmail");
}
void JniHostBridge::promptShare()
{
    callWithPlaceholder("androidShare");
}
void JniHostBridge::promptCoupon()
{
    callWithPlaceholder("androidCoupon");
}
void JniHostBridge::loadMopubAds()
{
    callWithPlaceholder("androidLoadMopubAds");
}
void JniHostBridge::showMopubAds()
{
    callWithPlaceholder("androidShowMopubAds");
}
void JniHostBridge::showUpdatePrompt(const std::string& newestVersion)
{
    call("androidShowUpdatePrompt", {newestVersion});
}
void JniHostBridge::flurryEvent(const std::string& eventName, const std::string& parameters)
{
    call("androidFlurryEvent", {eventName, parameters});
}
void JniHostBridge::tapBackButton()
{
    callWithPlaceholder("androidTapBackButton");
}
void JniHostBridge::attemptFacebookLogin()
{
    callWithPlaceholder("androidAttemptFacebookLogin");
}
void JniHostBridge::facebookLogout()
{
    callWithPlaceholder("androidFacebookLogout");
}
// The four texts are told apart only by their place in the list, so this order has to match the
// Java method's parameters.
void JniHostBridge::promptRate(const std::string& title, const std::string& message, const std::string& acceptButton,
                               const std::string& declineButton)
{
    call("androidShowRatePrompt", {title, message, acceptButton, declineButton});
}
void JniHostBridge::sendDataToParse(const std::string& cloudKey, const std::string& value)
{
    call("androidSendDataToParse", {cloudKey, value});
}
void JniHostBridge::grabDataFromParse()
{
    callWithPlaceholder("androidGrabDataFromParse");
}
// Level and score arrive already written as text and are passed on unchecked.
void JniHostBridge::sendScoreToParse(const std::string& level, const std::string& score)
{
    call("androidSendScoreToParse", {level, score});
}
void JniHostBridge::sendHighestUnlockedLevelToParse(const std::string& level)
{
    call("androidSendHighestUnlockedLevelToParse", {level});
}
void JniHostBridge::retryFacebookImageDownload(const std::string& userId)
{
    call("androidRetryFacebookImageDownload", {userId});
}
void JniHostBridge::requestFriendsData()
{
    callWithPlaceholder("androidRequestFriendsData");
}
// Despite the name, no user ids are sent along: the host gets just the placeholder. The same holds
// for the moves and the energy request below.
void JniHostBridge::sendEnergyToUserIds()
{
    callWithPlaceholder("androidSendEnergyToUserIds");
}
void JniHostBridge::sendMovesToUserIds()
{
    callWithPlaceholder("androidSendMovesToUserIds");
}
void JniHostBridge::requestEnergyFromUserIds()
{
    callWithPlaceholder("androidRequestEnergyFromUserIds");
}
void JniHostBridge::useEnergyGift(const std::string& giftId)
{
    call("androidUseEnergyGift", {giftId});
}
void JniHostBridge::useMovesGift(const std::string& giftId)
{
    call("androidUseMovesGift", {giftId});
}
// The request id goes first and the user id second.
void JniHostBridge::acceptEnergyRequest(const std::string& requestId, const std::string& userId)
{
    call("androidAcceptEnergyRequest", {requestId, userId});
}
