// The requests the game sends to its host: billing, Facebook, the cloud store, analytics, ads and prompts.
// One operation per outgoing call, in the order of the Android…JNI functions; implemented by the JNI bridge
// (Android) and by the desktop host.
#pragma once

#include <string>

class IHostBridge {
public:
    virtual ~IHostBridge() = default;

    virtual void currencyPurchase(const std::string& productId) = 0;
    virtual void promptSupportEmail() = 0;
    virtual void promptShare() = 0;
    virtual void promptCoupon() = 0;
    virtual void loadMopubAds() = 0;
    virtual void showMopubAds() = 0;
    virtual void showUpdatePrompt(const std::string& newestVersion) = 0;
    // parameters: keys and values alternating, joined by commas.
    virtual void flurryEvent(const std::string& eventName, const std::string& parameters) = 0;
    virtual void tapBackButton() = 0;
    virtual void attemptFacebookLogin() = 0;
    virtual void facebookLogout() = 0;
    virtual void promptRate(const std::string& title, const std::string& message, const std::string& acceptButton,
                            const std::string& declineButton) = 0;
    virtual void sendDataToParse(const std::string& cloudKey, const std::string& value) = 0;
    virtual void grabDataFromParse() = 0;
    virtual void sendScoreToParse(const std::string& level, const std::string& score) = 0;
    virtual void sendHighestUnlockedLevelToParse(const std::string& level) = 0;
    virtual void retryFacebookImageDownload(const std::string& userId) = 0;
    virtual void requestFriendsData() = 0;
    virtual void sendEnergyToUserIds() = 0;
    virtual void sendMovesToUserIds() = 0;
    virtual void requestEnergyFromUserIds() = 0;
    virtual void useEnergyGift(const std::string& giftId) = 0;
    virtual void useMovesGift(const std::string& giftId) = 0;
    virtual void acceptEnergyRequest(const std::string& requestId, const std::string& userId) = 0;
};
