/*
 * Keeps the boost counts in the persistent store and announces gifts, purchases, reloads and uses.
 * Those methods change the count through addBoosts() or removeBoosts(), which both end in
 * storeCount(), and then call post(); the two called directly announce nothing. Boosts chosen
 * before a level wait in pendingBoosts with nothing deducted until usePendingBoosts() passes each
 * one to userUsedBoost(). The pending list and the used flag live only in memory.
 */
#include "game/meta/BoostInventory.h"

#include <algorithm>
#include <climits>
#include <cstdint>
#include <string>

#include "engine/base/BoxedValue.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "game/meta/BalanceLedger.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"
#include "game/model/ShotQueue.h"

namespace {

// AnyOccupied means no boost: its count is always 0, and writing one would land under the undo boost's key.
bool isNoBoost(BubbleKinds::BubbleType type, const char* change)
{
    if (type != BubbleKinds::AnyOccupied) {
        return false;
    }
    zen::log::warning("BoostInventory: %s to the count of no boost (AnyOccupied) is ignored", change);
    return true;
}

void storeCount(BubbleKinds::BubbleType type, std::int64_t count)
{
    const std::string key = BoostInventory::persistKey(type);
    // Removing 5 from a count of 2 arrives here as -3 and is stored as 0.
    const std::int64_t next = std::clamp<std::int64_t>(count, 0, INT_MAX);
    // Recorded before the write, because the old count is read from the store here; afterwards
    // both numbers would be the new one.
    BalanceLedger::record(key, StoredNumber::readCount(key), next);
    StoredNumber::write(key, next);
}

} // namespace

std::vector<BubbleKinds::BubbleType> BoostInventory::pendingBoosts;
bool BoostInventory::boostsUsedThisSession = false;

int BoostInventory::getCount(BubbleKinds::BubbleType type)
{
    if (type == BubbleKinds::AnyOccupied) {
        return 0;
    }
    return StoredNumber::readCount(persistKey(type));
}

void BoostInventory::addBoosts(BubbleKinds::BubbleType type, int n)
{
    if (isNoBoost(type, "an addition")) {
        return;
    }
    // Summed in 64 bits, so a count near INT_MAX is clamped in storeCount() instead of
    // overflowing.
    storeCount(type, std::int64_t{getCount(type)} + n);
}

void BoostInventory::removeBoosts(BubbleKinds::BubbleType type, int n)
{
    if (isNoBoost(type, "a removal")) {
        return;
    }
    storeCount(type, std::int64_t{getCount(type)} - n);
    // Set even when the count was already 0, since it marks the use and not the change in the
    // store.
    boostsUsedThisSession = true;
}

void BoostInventory::giftPowerUps(BubbleKinds::BubbleType type)
{
    // Gifts have amounts of their own and do not follow displayCount().
    addBoosts(type, type == BubbleKinds::ExtraAmmo ? 1 : 3);
    post("boostGiftedNotification", type);
}

void BoostInventory::userPurchasedBoostChooseBoosts(BubbleKinds::BubbleType type)
{
    // The same amounts as displayCount(), written out again: a change there alone would reach
    // in-level purchases but not these.
    addBoosts(type, ShotQueue::isBoostShot(type) ? 3 : 1);
    post("boostPurchasedFromChooseBoostsNotification", type);
}

void BoostInventory::userPurchasedBoostInLevel(BubbleKinds::BubbleType type)
{
    addBoosts(type, displayCount(type));
    post("boostPurchasedInLevelNotification", type);
}

void BoostInventory::boostShotReloaded(BubbleKinds::BubbleType type)
{
    addBoosts(type, 1);
    post("boostReloadedNotification", type);
}

void BoostInventory::userUsedBoost(BubbleKinds::BubbleType type)
{
    removeBoosts(type, 1);
    post("boostUsedNotification", type);
}

void BoostInventory::addPendingBoost(BubbleKinds::BubbleType type)
{
    // Duplicates are kept, so a type added twice is paid for and announced twice.
    pendingBoosts.push_back(type);
}

void BoostInventory::clearPendingBoosts()
{
    pendingBoosts.clear();
}

void BoostInventory::usePendingBoosts()
{
    // Emptied before paying, so a boost made pending by an observer of a use notice waits for its own turn.
    const std::vector<BubbleKinds::BubbleType> paying = std::move(pendingBoosts);
    pendingBoosts.clear();
    // Walking the local list also keeps the iteration valid if an observer calls addPendingBoost()
    // during the loop.
    for (const BubbleKinds::BubbleType type : paying) {
        userUsedBoost(type);
    }
}

bool BoostInventory::expendableBoost(BubbleKinds::BubbleType type)
{
    return type == BubbleKinds::AimLine || type == BubbleKinds::TripleSwap;
}

int BoostInventory::displayCount(BubbleKinds::BubbleType type)
{
    return ShotQueue::isBoostShot(type) ? 3 : 1;
}

bool BoostInventory::boostsUsed()
{
    return boostsUsedThisSession;
}

void BoostInventory::resetBoostsUsed()
{
    boostsUsedThisSession = false;
}

std::string BoostInventory::persistKey(BubbleKinds::BubbleType type)
{
    // Any type without a case falls through to the undo boost's key, so a new boost needs its own
    // case here or the two would share one count.
    switch (type) {
    case BubbleKinds::AimLine: return PersistKeys::kAimLineCount;
    case BubbleKinds::TripleSwap: return PersistKeys::kTripleSwapCount;
    case BubbleKinds::ExtraAmmo: return PersistKeys::kExtraAmmoCount;
    case BubbleKinds::Rainbow: return PersistKeys::kRainbowCount;
    case BubbleKinds::Conie: return PersistKeys::kConieCount;
    case BubbleKinds::KarlBoom: return PersistKeys::kKarlBoomCount;
    default: return PersistKeys::kUndoCount;
    }
}

void BoostInventory::reset()
{
    // Only the in-memory state is cleared; the stored counts stay as they are.
    pendingBoosts.clear();
    boostsUsedThisSession = false;
}

void BoostInventory::post(const char* name, BubbleKinds::BubbleType type)
{
    zen::NotificationCenter::shared().post(name, new zen::BoxedValue(zen::Value(static_cast<int>(type))));
}
