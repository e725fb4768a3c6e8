// The host bridge of the desktop game: no network. The cloud store is a local file, analytics are JSON lines,
// and prompts, ads, social requests, the support mail and purchase requests are logged.
#pragma once

#include <string>

#include "app/host/AnalyticsJournal.h"
#include "app/host/LocalCloudStore.h"
#include "game/host/IHostBridge.h"

class DesktopHost : public IHostBridge {
public:
    // Files go to the writable folder: "analytics.jsonl", and "cloud.plist" unless another cloud file is
    // named (two data folders naming one file share their cloud).
    explicit DesktopHost(const std::string& writableFolder, const std::string& cloudFile = {});

    const LocalCloudStore& cloud() const { return cloud_; }
    const AnalyticsJournal& analytics() const { return analytics_; }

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
    LocalCloudStore cloud_;
    AnalyticsJournal analytics_;
};
