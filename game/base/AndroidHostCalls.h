// The outgoing calls into the host, exported with plain C names. Each forwards its texts to the installed
// bridge (HostBridge) and returns nothing. A null text is passed on as the empty string. An argument named
// `placeholder` is always "": the host method takes it but reads nothing from it.
#pragma once

#define ZAMBORA_HOST_CALL extern "C" __attribute__((visibility("default"))) void

ZAMBORA_HOST_CALL AndroidCurrencyPurchaseJNI(const char* productId);
ZAMBORA_HOST_CALL AndroidPromptSupportEmailJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidPromptShareJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidPromptCouponJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidLoadMopubAdsJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidShowMopubAdsJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidShowUpdatePromptJNI(const char* newestVersion);
ZAMBORA_HOST_CALL AndroidFlurryEventJNI(const char* eventName, const char* parameters);
ZAMBORA_HOST_CALL AndroidTapBackButtonJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidAttemptFacebookLoginJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidFacebookLogoutJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidPromptRateJNI(const char* title, const char* message, const char* acceptButton,
                                       const char* declineButton);
ZAMBORA_HOST_CALL AndroidSendDataToParseJNI(const char* cloudKey, const char* value);
ZAMBORA_HOST_CALL AndroidGrabDataFromParseJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidSendScoreToParseJNI(const char* level, const char* score);
ZAMBORA_HOST_CALL AndroidSendHighestUnlockedLevelToParseJNI(const char* level);
ZAMBORA_HOST_CALL AndroidRetryFacebookImageDownloadJNI(const char* userId);
ZAMBORA_HOST_CALL AndroidRequestFriendsDataJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidSendEnergyToUserIdsJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidSendMovesToUserIdsJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidRequestEnergyFromUserIdsJNI(const char* placeholder);
ZAMBORA_HOST_CALL AndroidUseEnergyGiftJNI(const char* giftId);
ZAMBORA_HOST_CALL AndroidUseMovesGiftJNI(const char* giftId);
ZAMBORA_HOST_CALL AndroidAcceptEnergyRequestJNI(const char* requestId, const char* userId);

#undef ZAMBORA_HOST_CALL
