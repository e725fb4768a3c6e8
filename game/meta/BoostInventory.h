// How many of each boost the player owns, kept through PersistHelper, with a notification for every change;
// and the boosts chosen for the coming level that are paid for only once its first shot is done.
// All static; main thread only. Boosts are BubbleKinds::BubbleType values 15 to 21; AnyOccupied means none.
#pragma once

#include <string>
#include <vector>

#include "game/base/GameTypes.h"

class BoostInventory {
public:
    using BubbleType = BubbleKinds::BubbleType;

    BoostInventory() = delete;

    // 0 for AnyOccupied, without reading the store.
    static int getCount(BubbleType type);
    static void addBoosts(BubbleType type, int n);
    // Floored at 0; marks boosts as used this session.
    static void removeBoosts(BubbleType type, int n);

    // Each adds and then posts its notification with the type as an integer object.
    static void giftPowerUps(BubbleType type);
    static void userPurchasedBoostChooseBoosts(BubbleType type);
    static void userPurchasedBoostInLevel(BubbleType type);
    static void boostShotReloaded(BubbleType type);
    static void userUsedBoost(BubbleType type);

    static void addPendingBoost(BubbleType type);
    // Leaving or restarting before the first shot: nothing is paid.
    static void clearPendingBoosts();
    // The first shot is done: each pending boost is used, in order.
    static void usePendingBoosts();
    static const std::vector<BubbleType>& getPendingBoosts() { return pendingBoosts; }

    // AimLine and TripleSwap: used up by a level rather than fired.
    static bool expendableBoost(BubbleType type);
    // How many one purchase gives.
    static int displayCount(BubbleType type);
    static int plusNfishShotCount() { return 6; }
    static bool boostsUsed();
    static void resetBoostsUsed();
    // Empty for a type without a key of its own, so the undo boost lives under the empty key.
    static std::string persistKey(BubbleType type);

    // Back to a fresh launch: nothing pending, no boost used.
    static void reset();

private:
    static void post(const char* name, BubbleType type);

    static std::vector<BubbleType> pendingBoosts;
    static bool boostsUsedThisSession;
};
