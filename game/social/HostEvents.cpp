/*
 * Carries the host's callbacks from the thread they arrive on to the main thread. A callback's
 * arguments are wrapped in a task for onMainThread; when the queue is drained the task runs, or
 * goes into held while storage is not ready. Bought packs first pass through journaledPack, which
 * records the credit on the calling thread, and lists are shortened by cap before they are queued.
 * storageReady opens the gate: it settles the journal, then runs the held tasks in order.
 */
#include "game/social/HostEvents.h"

#include <algorithm>
#include <atomic>
#include <utility>

#include "engine/base/BoxedValue.h"
#include "engine/base/Log.h"
#include "engine/base/MainThreadQueue.h"
#include "engine/base/NotificationCenter.h"
#include "game/base/Helpers.h"
#include "game/meta/PriceTexts.h"
#include "game/social/AppRating.h"
#include "game/social/CloudSync.h"
#include "game/social/CouponRedeemer.h"
#include "game/social/CreditJournal.h"
#include "game/social/FacebookImageDownloader.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/GiftInbox.h"
#include "game/social/Purchases.h"

namespace {

// Starts true, so without a call to waitForStorage nothing is held. Atomic, so that it can be read
// and set from different threads.
std::atomic<bool> storageIsReady{true};
// Main thread: what came before the store was ready, in order.
std::vector<std::function<void()>> held;

template <typename Task>
void onMainThread(Task task)
{
    zen::MainThreadQueue::shared().post([task = std::move(task)]() mutable {
        // The flag is read when the task runs, not when it is posted. That keeps held on the main
        // thread alone, with no lock, and a task posted before storageReady but drained after it
        // runs directly, behind the held ones.
        if (storageIsReady) {
            task();
        } else {
            held.emplace_back(std::move(task));
        }
    });
}

// Journaled here, on the caller's thread, before the host's call returns; paid on the main thread.
void journaledPack(const CreditJournal::Credit& credit)
{
    // One id names both the journal entry and the later payment, which lets deliverJournaled
    // recognise a pack that storageReady has meanwhile paid from the journal.
    std::string id = CreditJournal::newId();
    const bool journaled = CreditJournal::journal(id, credit);
    if (!journaled) {
        zen::log::error("HostEvents: a pack could not be journaled; it is paid only if this run lives on");
    }
    // The journaled flag goes along because a missing entry can mean two things: the pack was paid
    // and dropped, or it was never written down. In the second case it must still be paid.
    onMainThread([id = std::move(id), credit, journaled] { Purchases::deliverJournaled(id, credit, journaled); });
}

// The notification and key are captured as bare pointers, so they must outlive the queued task;
// the callers pass the class's constants. The text is owned by the task.
void postWith(const char* notification, const char* key, std::string text)
{
    onMainThread([notification, key, text = std::move(text)] {
        zen::NotificationCenter::shared().post(notification, new zen::BoxedValue(zen::ValueMap{{key, text}}));
    });
}

// Parallel lists are cut alike, so their pairs stay together.
void cap(const char* callback, std::initializer_list<std::vector<std::string>*> lists)
{
    // Measured before the cut, so the warning gives the host's own count: two lists of 6000
    // entries both end at 5000 and are logged once as 6000.
    std::size_t longest = 0;
    for (std::vector<std::string>* list : lists) {
        longest = std::max(longest, list->size());
        if (list->size() > HostEvents::kMaxListEntries) {
            list->resize(HostEvents::kMaxListEntries);
        }
    }
    if (longest > HostEvents::kMaxListEntries) {
        zen::log::warning("HostEvents: %s brought %zu entries; the first %zu are read, the rest ignored", callback,
                          longest, HostEvents::kMaxListEntries);
    }
}

bool positive(int count, const char* what)
{
    // Checked before journaling, so a rejected count leaves no entry behind for the next start.
    if (count <= 0) {
        zen::log::warning("HostEvents: a purchase of %d %s ignored", count, what);
        return false;
    }
    return true;
}

} // namespace

void HostEvents::waitForStorage()
{
    // Operations already queued but not yet drained are held as well, since their tasks look at
    // the flag only when they run.
    storageIsReady = false;
}

void HostEvents::storageReady()
{
    storageIsReady = true;
    // The journal can also contain packs reported in this run whose tasks are still in held. Once
    // such a pack is paid here and its entry dropped, the held task finds no entry and pays
    // nothing more.
    for (const CreditJournal::Entry& entry : CreditJournal::entries()) {
        if (entry.credit) {
            zen::log::info("HostEvents: delivery %s of an earlier run is paid now", entry.id.c_str());
            // Read from the journal just now, and only the main thread drops entries: no need to look again.
            Purchases::deliverJournaled(entry.id, *entry.credit, false);
        } else {
            // An entry without a credit is a coupon request; it is sent again under the id it
            // already had.
            CouponRedeemer::resend(entry.id, entry.couponCode);
        }
    }
    std::vector<std::function<void()>> waiting;
    // Swapped out first, so the loop walks a local list that stays unchanged even if a task leads
    // to new operations being held.
    waiting.swap(held);
    for (std::function<void()>& task : waiting) {
        task();
    }
}

bool HostEvents::isStorageReady()
{
    return storageIsReady;
}

void HostEvents::hardCurrencyPurchased(int count)
{
    if (positive(count, "gems")) {
        journaledPack(Purchases::packCredit(CurrencyInfo::HardCurrency, count));
    }
}

void HostEvents::softCurrencyPurchased(int count)
{
    if (positive(count, "coins")) {
        journaledPack(Purchases::packCredit(CurrencyInfo::SoftCurrency, count));
    }
}

void HostEvents::starterPackPurchased()
{
    // The amounts are fixed here, at the report, so the journal entry and the later payment carry
    // the same numbers.
    journaledPack(Purchases::starterPackCredit());
}

void HostEvents::orderCompleted(std::string deliveryId, std::string productId, std::function<bool()> acknowledge)
{
    // Unlike a pack, an order is not journaled here: it brings its own durable id, and
    // deliverOrder pays it under that id before acknowledging.
    onMainThread(
        [deliveryId = std::move(deliveryId), productId = std::move(productId), acknowledge = std::move(acknowledge)] {
            Purchases::deliverOrder(deliveryId, productId, acknowledge);
        });
}

void HostEvents::purchaseFailed(std::string productId)
{
    postWith(kPurchaseFailedNotification, kProductIdKey, std::move(productId));
}

void HostEvents::purchaseCancelled(std::string productId)
{
    postWith(kPurchaseCancelledNotification, kProductIdKey, std::move(productId));
}

void HostEvents::couponCodeEntered(std::string code)
{
    postWith(kRedeemCouponNotification, kCouponCodeKey, std::move(code));
}

void HostEvents::userRatedApp()
{
    onMainThread([] { AppRating::userRatedApp(); });
}

void HostEvents::facebookSessionUpdate(std::string status, std::string userId, std::string userName)
{
    // The lambda is mutable because it moves its texts on into the game's function, which is fine
    // for a task that runs once.
    onMainThread([status = std::move(status), userId = std::move(userId), userName = std::move(userName)]() mutable {
        updateFacebookSessionStatus(std::move(status), std::move(userId), std::move(userName));
    });
}

void HostEvents::priceString(std::string price, std::string productId)
{
    onMainThread([price = std::move(price), productId = std::move(productId)]() mutable {
        Helpers::setAndroidPriceString(std::move(price), std::move(productId));
    });
}

void HostEvents::friendImageUrl(std::string imageUrl, std::string userId)
{
    onMainThread(
        [imageUrl = std::move(imageUrl), userId = std::move(userId)] { handleFacebookUserImageUrl(imageUrl, userId); });
}

void HostEvents::parseUserData(std::string cloudKey, std::string value)
{
    onMainThread([cloudKey = std::move(cloudKey), value = std::move(value)] {
        CloudSync::handleParseUserData(cloudKey, value);
    });
}

void HostEvents::starCountParseUserData(std::vector<std::string> starKeys, std::vector<std::string> values)
{
    // Must come before the moves below: cap shortens the lists in place through pointers, and
    // afterwards they belong to the task.
    cap("the cloud's stars", {&starKeys, &values});
    onMainThread([starKeys = std::move(starKeys), values = std::move(values)] {
        CloudSync::handleStarCountParseUserData(starKeys, values);
    });
}

void HostEvents::friendsHighestUnlockedLevels(std::vector<std::string> levels, std::vector<std::string> userIds,
                                              std::string currentUserId)
{
    cap("the friends' levels", {&levels, &userIds});
    onMainThread([levels = std::move(levels), userIds = std::move(userIds), currentUserId = std::move(currentUserId)] {
        CloudSync::handleFacebookHighestUnlockedLevels(levels, userIds, currentUserId);
    });
}

void HostEvents::friendsScores(std::vector<std::string> names, std::vector<std::string> scores,
                               std::vector<std::string> userIds, std::string level, std::string currentUserId)
{
    // Names, scores and ids belong together by index, so all three go into one call and are cut at
    // the same place.
    cap("the friends' scores", {&names, &scores, &userIds});
    onMainThread([names = std::move(names), scores = std::move(scores), userIds = std::move(userIds),
                  level = std::move(level), currentUserId = std::move(currentUserId)] {
        CloudSync::handleFacebookHighScores(names, scores, userIds, level, currentUserId);
    });
}

void HostEvents::energyGifts(std::vector<std::string> requestIds, std::vector<std::string> senderIds)
{
    cap("the life gifts", {&requestIds, &senderIds});
    onMainThread([requestIds = std::move(requestIds), senderIds = std::move(senderIds)] {
        GiftInbox::setEnergyGiftsData(requestIds, senderIds);
    });
}

void HostEvents::energyRequests(std::vector<std::string> requestIds, std::vector<std::string> senderIds)
{
    cap("the life requests", {&requestIds, &senderIds});
    onMainThread([requestIds = std::move(requestIds), senderIds = std::move(senderIds)] {
        GiftInbox::setEnergyRequestsData(requestIds, senderIds);
    });
}

void HostEvents::movesGifts(std::vector<std::string> requestIds, std::vector<std::string> senderIds)
{
    cap("the moves gifts", {&requestIds, &senderIds});
    onMainThread([requestIds = std::move(requestIds), senderIds = std::move(senderIds)] {
        GiftInbox::setMovesGiftsData(requestIds, senderIds);
    });
}

void HostEvents::sentEnergyToUserIds(std::vector<std::string> userIds)
{
    cap("the lives sent", {&userIds});
    onMainThread([userIds = std::move(userIds)] { FacebookSharingHelper::sentEnergyToUserIds(userIds); });
}
