// What the host reports to the game: one operation per callback of the host activity (the JNI callbacks and the
// desktop host both come here). Safe from any thread: each takes its texts by value on the calling thread and
// runs the game's operation on the main thread, through the main-thread queue, in the order of the calls; so
// nothing changes before the queue is drained by the frame loop. Between waitForStorage() and storageReady()
// the operations are held (in order) and run once the player's store is set up. A pack the host reports is
// journaled (CreditJournal) before the call returns, so it is paid at the next start if the process dies first.
#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

class HostEvents {
public:
    static constexpr const char* kPurchaseFailedNotification = "inAppPurchaseFailedNotification";
    static constexpr const char* kPurchaseCancelledNotification = "inAppPurchaseCancelledNotification";
    static constexpr const char* kRedeemCouponNotification = "attemptToRedeemCouponNotification";
    static constexpr const char* kProductIdKey = "productIDtoRetryKey";
    static constexpr const char* kCouponCodeKey = "couponCodeKey";
    // The most entries a list from the host is read to (friends, scores, gifts, stars); the rest are ignored with
    // one log line, so a huge or hostile list never stalls the main thread or fills the memory.
    static constexpr std::size_t kMaxListEntries = 5000;

    HostEvents() = delete;

    // Launch: hold every operation until storageReady().
    static void waitForStorage();
    // Main thread, once the store and the first-run balances are set up: the journal's leftovers of an earlier
    // run are paid (and their coupon requests sent again), then the held operations run in order.
    static void storageReady();
    static bool isStorageReady();

    // A pack went through. A count of 0 or less does nothing.
    static void hardCurrencyPurchased(int count);
    static void softCurrencyPurchased(int count);
    static void starterPackPurchased();
    // An order of the store under its own durable id (the desktop ledger): paid once, then `acknowledge` runs
    // (main thread); it returns false when the acknowledgement could not be recorded, and then the order is
    // delivered again later and only acknowledged.
    static void orderCompleted(std::string deliveryId, std::string productId, std::function<bool()> acknowledge);
    // Posted as notifications with {"productIDtoRetryKey": productId}.
    static void purchaseFailed(std::string productId);
    static void purchaseCancelled(std::string productId);
    // Posted as "attemptToRedeemCouponNotification" with {"couponCodeKey": code}.
    static void couponCodeEntered(std::string code);
    static void userRatedApp();
    static void facebookSessionUpdate(std::string status, std::string userId, std::string userName);
    static void priceString(std::string price, std::string productId);
    static void friendImageUrl(std::string imageUrl, std::string userId);
    static void parseUserData(std::string cloudKey, std::string value);
    static void starCountParseUserData(std::vector<std::string> starKeys, std::vector<std::string> values);
    static void friendsHighestUnlockedLevels(std::vector<std::string> levels, std::vector<std::string> userIds,
                                             std::string currentUserId);
    static void friendsScores(std::vector<std::string> names, std::vector<std::string> scores,
                              std::vector<std::string> userIds, std::string level, std::string currentUserId);
    static void energyGifts(std::vector<std::string> requestIds, std::vector<std::string> senderIds);
    static void energyRequests(std::vector<std::string> requestIds, std::vector<std::string> senderIds);
    static void movesGifts(std::vector<std::string> requestIds, std::vector<std::string> senderIds);
    static void sentEnergyToUserIds(std::vector<std::string> userIds);
};
