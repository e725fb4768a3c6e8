// A host bridge for tests: remembers every request, in order, as the operation's name and its texts.
#pragma once

#include <string>
#include <vector>

#include "game/base/IHostBridge.h"

// Stands in for the host in tests: each overridden operation turns its own name and its texts into
// a HostCall, appends that to a list and does nothing else. Tests install the bridge, trigger game
// code and compare the list with what they expect, by size, order and content. The list is not
// emptied between requests, so a test that checks several in turn has to clear it itself.
struct HostCall {
    std::string operation;
    // The arguments in the order of the operation's parameters; empty for an operation that takes
    // none.
    std::vector<std::string> texts;
    // Compares the name and then the texts one by one, so the same texts in another order make a
    // different request.
    bool operator==(const HostCall&) const = default;
};

class RecordingHostBridge : public IHostBridge {
public:
    // Public so that tests can read and clear it; the class itself only adds entries.
    std::vector<HostCall> calls;

    void currencyPurchase(const std::string& productId) override { record("currencyPurchase", {productId}); }
    void promptSupportEmail() override { record("promptSupportEmail", {}); }
    void promptShare() override { record("promptShare", {}); }
    void promptCoupon() override { record("promptCoupon", {}); }
    void loadMopubAds() override { record("loadMopubAds", {}); }
    void showMopubAds() override { record("showMopubAds", {}); }
    void showUpdatePrompt(const std::string& newestVersion) override { record("showUpdatePrompt", {newestVersion}); }
    void flurryEvent(const std::string& eventName, const std::string& parameters) override
    {
        record("flurryEvent", {eventName, parameters});
    }
    void tapBackButton() override { record("tapBackButton", {}); }
    void attemptFacebookLogin() override { record("attemptFacebookLogin", {}); }
    void facebookLogout() override { record("facebookLogout", {}); }
    // Four parameters of one type stand side by side, so a caller that swaps two still compiles;
    // the recorded order is what reveals it.
    void promptRate(const std::string& title, const std::string& message, const std::string& acceptButton,
                    const std::string& declineButton) override
    {
        record("promptRate", {title, message, acceptButton, declineButton});
    }
    void sendDataToParse(const std::string& cloudKey, const std::string& value) override
    {
        record("sendDataToParse", {cloudKey, value});
    }
    void grabDataFromParse() override { record("grabDataFromParse", {}); }
    void sendScoreToParse(const std::string& level, const std::string& score) override
    {
        record("sendScoreToParse", {level, score});
    }
    void sendHighestUnlockedLevelToParse(const std::string& level) override
    {
        record("sendHighestUnlockedLevelToParse", {level});
    }
    void retryFacebookImageDownload(const std::string& userId) override
    {
        record("retryFacebookImageDownload", {userId});
    }
    void requestFriendsData() override { record("requestFriendsData", {}); }
    void sendEnergyToUserIds() override { record("sendEnergyToUserIds", {}); }
    void sendMovesToUserIds() override { record("sendMovesToUserIds", {}); }
    void requestEnergyFromUserIds() override { record("requestEnergyFromUserIds", {}); }
    void useEnergyGift(const std::string& giftId) override { record("useEnergyGift", {giftId}); }
    void useMovesGift(const std::string& giftId) override { record("useMovesGift", {giftId}); }
    void acceptEnergyRequest(const std::string& requestId, const std::string& userId) override
    {
        record("acceptEnergyRequest", {requestId, userId});
    }

private:
    // The name is a literal in each operation and tests compare it as text, so renaming an
    // operation means changing the literal and the expectations with it. Both arguments are taken
    // by value and moved into the list, so an entry keeps its own copies of the caller's strings.
    void record(std::string operation, std::vector<std::string> texts)
    {
        calls.push_back({std::move(operation), std::move(texts)});
    }
};
