// The host bridge on Android: every request becomes a call of one static method of the host activity class.
#pragma once

#include <string>
#include <vector>

#include "game/base/IHostBridge.h"

class JniHostBridge : public IHostBridge {
public:
    // hostClass: the Java class name with slashes.
    explicit JniHostBridge(std::string hostClass);

    void currencyPurchase(const std::string& productId) override;
    void promptSupportEmail() override;
    void promptShare() override;
    void promptCoupon() override;
    void loadMopubAds() override;
    void showMopubAds() override;
    void showUpdatePrompt(const std::string& newestVersion) override;
    void flurryEvent(const std::string& eventName, const std::string& parameters) override;
    void tapBackButton() override;
    void attemptFacebookLogin() override;
    void facebookLogout() override;
    void promptRate(const std::string& title, const std::string& message, const std::string& acceptButton,
                    const std::string& declineButton) override;
    void sendDataToParse(const std::string& cloudKey, const std::string& value) override;
    void grabDataFromParse() override;
    void sendScoreToParse(const std::string& level, const std::string& score) override;
    void sendHighestUnlockedLevelToParse(const std::string& level) override;
    void retryFacebookImageDownload(const std::string& userId) override;
    void requestFriendsData() override;
    void sendEnergyToUserIds() override;
    void sendMovesToUserIds() override;
    void requestEnergyFromUserIds() override;
    void useEnergyGift(const std::string& giftId) override;
    void useMovesGift(const std::string& giftId) override;
    void acceptEnergyRequest(const std::string& requestId, const std::string& userId) override;

private:
    void call(const char* methodName, const std::vector<std::string>& texts) const;
    // Methods whose one parameter the host ignores get the empty string.
    void callWithPlaceholder(const char* methodName) const { call(methodName, {""}); }

    std::string hostClass_;
};
