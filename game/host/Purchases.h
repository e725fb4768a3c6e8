// Buying currency packs through the host's store: which product is asked for (and kept for a retry), crediting a
// pack when the host reports it bought, and what is reported to analytics. A purchase also marks the player as a
// buyer (no more ads) the moment it is credited. All static; main thread only. The host's callbacks reach these
// through HostEvents, on the main thread.
#pragma once

#include <string>

#include "game/meta/CurrencyInfo.h"

class Purchases {
public:
    Purchases() = delete;

    // Remembers the pack's product and asks the host to sell it; false, asking nothing, when no product gives the
    // pack's count (the progress dialog then stays up).
    static bool requestPurchase(const CurrencyInfo::CurrencyData& pack);
    // The retry dialog's button: asks the host for the product again at once.
    static void retryPurchase(const std::string& productId);
    // The product asked for last, until it is credited or cancelled; "" when none.
    static const std::string& productIdToRetry() { return androidProductID; }

    // A pack of gems (hard) or coins (soft) went through: reported, credited, the first purchase recorded, the
    // retry forgotten, and the scene told.
    static void androidHardIABcomplete(int count);
    static void androidSoftIABcomplete(int count);
    // The starter pack: its gems, then its coins, then the starter-pack flag.
    static void starterPackPurchased();
    static void starterPackPurchasedHelper();

    // The host reported a failed purchase: reports it with the product that was asked for, which the retry dialog
    // offers ("" when none, and then no retry is offered).
    static std::string purchaseFailed();
    // A cancelled purchase: reported with the product the host named, and nothing is kept for a retry.
    static void purchaseCancelled(const std::string& productId);

    static void logTapBuyButton(const CurrencyInfo::CurrencyData& pack);
    static void logSuccessfullIAP(CurrencyInfo::CurrencyType type, int count);
    // One "dollar spent" event per whole dollar.
    static void logDollarsSpent(int dollars);

    // Back to launch: nothing asked for.
    static void reset() { androidProductID.clear(); }

private:
    static void complete(CurrencyInfo::CurrencyType type, int count);

    static std::string androidProductID;
};

#define ZAMBORA_PURCHASE_EXPORT extern "C" __attribute__((visibility("default"))) void

// The credit entry points, with plain C names. Safe from any thread: the credit is queued for the main thread.
// A count of 0 or less does nothing.
ZAMBORA_PURCHASE_EXPORT giveUserHardCurrencyFromAndroidIAB(int count);
ZAMBORA_PURCHASE_EXPORT giveUserSoftCurrencyFromAndroidIAB(int count);

#undef ZAMBORA_PURCHASE_EXPORT
