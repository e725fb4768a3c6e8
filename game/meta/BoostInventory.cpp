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
bool isNoBoost(BubbleGrid::BubbleType type, const char* change)
{
    if (type != BubbleGrid::AnyOccupied) {
        return false;
    }
    zen::log::warning("BoostInventory: %s to the count of no boost (AnyOccupied) is ignored", change);
    return true;
}

void storeCount(BubbleGrid::BubbleType type, std::int64_t count)
{
    const std::string key = BoostInventory::persistKey(type);
    const std::int64_t next = std::clamp<std::int64_t>(count, 0, INT_MAX);
    BalanceLedger::record(key, StoredNumber::readCount(key), next);
    StoredNumber::write(key, next);
}

} // namespace

std::vector<BubbleGrid::BubbleType> BoostInventory::pendingBoosts;
bool BoostInventory::boostsUsedThisSession = false;

int BoostInventory::getCount(BubbleGrid::BubbleType type)
{
    if (type == BubbleGrid::AnyOccupied) {
        return 0;
    }
    return StoredNumber::readCount(persistKey(type));
}

void BoostInventory::addBoosts(BubbleGrid::BubbleType type, int n)
{
    if (isNoBoost(type, "an addition")) {
        return;
    }
    storeCount(type, std::int64_t{getCount(type)} + n);
}

void BoostInventory::removeBoosts(BubbleGrid::BubbleType type, int n)
{
    if (isNoBoost(type, "a removal")) {
        return;
    }
    storeCount(type, std::int64_t{getCount(type)} - n);
    boostsUsedThisSession = true;
}

void BoostInventory::giftPowerUps(BubbleGrid::BubbleType type)
{
    addBoosts(type, type == BubbleGrid::ExtraAmmo ? 1 : 3);
    post("boostGiftedNotification", type);
}

void BoostInventory::userPurchasedBoostChooseBoosts(BubbleGrid::BubbleType type)
{
    addBoosts(type, ShotQueue::isBoostShot(type) ? 3 : 1);
    post("boostPurchasedFromChooseBoostsNotification", type);
}

void BoostInventory::userPurchasedBoostInLevel(BubbleGrid::BubbleType type)
{
    addBoosts(type, displayCount(type));
    post("boostPurchasedInLevelNotification", type);
}

void BoostInventory::boostShotReloaded(BubbleGrid::BubbleType type)
{
    addBoosts(type, 1);
    post("boostReloadedNotification", type);
}

void BoostInventory::userUsedBoost(BubbleGrid::BubbleType type)
{
    removeBoosts(type, 1);
    post("boostUsedNotification", type);
}

void BoostInventory::addPendingBoost(BubbleGrid::BubbleType type)
{
    pendingBoosts.push_back(type);
}

void BoostInventory::clearPendingBoosts()
{
    pendingBoosts.clear();
}

void BoostInventory::usePendingBoosts()
{
    // Emptied before paying, so a boost made pending by an observer of a use notice waits for its own turn.
    const std::vector<BubbleGrid::BubbleType> paying = std::move(pendingBoosts);
    pendingBoosts.clear();
    for (const BubbleGrid::BubbleType type : paying) {
        userUsedBoost(type);
    }
}

bool BoostInventory::expendableBoost(BubbleGrid::BubbleType type)
{
    return type == BubbleGrid::AimLine || type == BubbleGrid::TripleSwap;
}

int BoostInventory::displayCount(BubbleGrid::BubbleType type)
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

std::string BoostInventory::persistKey(BubbleGrid::BubbleType type)
{
    switch (type) {
    case BubbleGrid::AimLine: return PersistKeys::kAimLineCount;
    case BubbleGrid::TripleSwap: return PersistKeys::kTripleSwapCount;
    case BubbleGrid::ExtraAmmo: return PersistKeys::kExtraAmmoCount;
    case BubbleGrid::Rainbow: return PersistKeys::kRainbowCount;
    case BubbleGrid::Conie: return PersistKeys::kConieCount;
    case BubbleGrid::KarlBoom: return PersistKeys::kKarlBoomCount;
    default: return PersistKeys::kUndoCount;
    }
}

void BoostInventory::reset()
{
    pendingBoosts.clear();
    boostsUsedThisSession = false;
}

void BoostInventory::post(const char* name, BubbleGrid::BubbleType type)
{
    zen::NotificationCenter::shared().post(name, new zen::BoxedValue(zen::Value(static_cast<int>(type))));
}
