// The host bridge of the desktop game: it plays the Java host activity's part against the desktop's own services.
// The store takes purchases (DesktopServices' store and its ledger), the social service logs the player in and
// delivers friends, scores, pictures and gifts, the coupon prompt offers a code of the local coupon server, and
// the cloud store is a local file. Every call between the game and this host, both ways, lands in the analytics
// journal, as do the analytics events. Answers reach the game through HostEvents, as the phone's callbacks do.
// Prompts and ads are logged. Before start(), or when the services could not start, the host is offline: the cloud
// file still works, purchases fail as without network, and the social requests are only logged.
// Main thread only, except where the store calls back (handed to the main thread).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/host/AnalyticsJournal.h"
#include "app/host/LocalCloudStore.h"
#include "app/host/StoreService.h"
#include "engine/base/Value.h"
#include "game/base/IHostBridge.h"

class DesktopServices;

class DesktopHost : public IHostBridge {
public:
    // Files go to the writable folder: "analytics.jsonl", and "cloud.plist" unless another cloud file is
    // named (two data folders naming one file share their cloud).
    explicit DesktopHost(const std::string& writableFolder, const std::string& cloudFile = {});
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // What the phone's host does at launch: the store opens (and settles what an earlier run left open), the
    // store's prices are sent, and the Facebook session is reported. The services are started already and must
    // outlive the host (or its stop()). False when the store's ledger cannot be opened.
    bool start(DesktopServices& services);
    // Offline again: the store stops calling back and later answers of the services are dropped.
    void stop();

    // The next coupon prompt answers with this code instead of a code the coupon server has not seen redeemed.
    void answerCouponPrompt(std::string code) { couponAnswer_ = std::move(code); }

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
    using Answer = std::function<void(long status, const zen::ValueMap& body)>;

    void request(const char* call, const std::vector<std::string>& texts);
    void callback(const std::string& call, const std::vector<std::string>& texts);
    // Asks the social service; the answer's property list comes back on the main thread unless the host is gone.
    void ask(bool post, const std::string& path, Answer answer);
    void sessionAnswered(const zen::ValueMap& body);
    void deliverCloudData();
    void friendsAnswered(const zen::ValueMap& friends, const zen::ValueMap& scores, const zen::ValueMap& inbox);
    void sendToAllFriends(const char* what, const char* kind, bool reportRecipients);
    void orderSettled(const StoreService::Order& order);
    void deliverPurchase(const StoreService::Order& order);

    DesktopServices* services_ = nullptr;
    LocalCloudStore cloud_;
    AnalyticsJournal analytics_;
    std::string couponAnswer_;
    bool sessionOpen_ = false;
    std::string userId_;
    std::string userName_;
    // Friend id to picture address, from the last friends list.
    std::map<std::string, std::string> pictures_;
    // Answers hold a weak copy and are dropped once the host is gone.
    std::shared_ptr<DesktopHost*> self_;
};
