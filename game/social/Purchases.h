// Buying currency packs through the host's store: which product is asked for (and kept for a retry), crediting a
// pack when the host reports it bought, and what is reported to analytics. A purchase also marks the player as a
// buyer (no more ads) the moment it is credited. All static; main thread only. The host's callbacks reach these
// through HostEvents, on the main thread.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "game/meta/CurrencyInfo.h"
#include "game/social/CreditJournal.h"

class Purchases {
public:
    Purchases() = delete;

    // Remembers the pack's product and asks the host to sell it; false, asking nothing, when no product gives the
    // pack's count (the progress dialog then stays up), or for a starter pack already bought or asked for.
    static bool requestPurchase(const CurrencyInfo::CurrencyData& pack);
    // The retry dialog's button: asks the host for the product again at once.
    static void retryPurchase(const std::string& productId);
    // The product asked for last, until it is credited or cancelled; "" when none.
    static const std::string& productIdToRetry() { return androidProductID; }

    // What a pack pays: its gems (hard) or coins (soft), or the starter pack's both and its flag.
    static CreditJournal::Credit packCredit(CurrencyInfo::CurrencyType type, int count);
    static CreditJournal::Credit starterPackCredit();
    // What a store product pays; nothing for an unknown product.
    static std::optional<CreditJournal::Credit> creditFor(const std::string& productId);

    // A journaled pack (HostEvents): paid once under its id, then its journal entry and marker go. When
    // `journaled`, an id whose entry is gone and that is not marked was handled already and is skipped.
    static void deliverJournaled(const std::string& id, const CreditJournal::Credit& credit, bool journaled);
    // A store order under its durable id: paid once, then acknowledged. Its marker is kept, so that a copy of
    // the delivery still in flight is only acknowledged.
    static void deliverOrder(const std::string& id, const std::string& productId,
                             const std::function<bool()>& acknowledge);

    // A pack of gems (hard) or coins (soft) went through: reported, credited, the first purchase recorded, the
    // retry forgotten, and the scene told.
    static void androidHardIABcomplete(int count);
    static void androidSoftIABcomplete(int count);
    // The starter pack: its gems, then its coins, then the starter-pack flag.
    static void starterPackPurchased();
    static bool starterPackBought();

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
    static void reset()
    {
        androidProductID.clear();
        starterPackAsked = false;
    }

private:
    // Pays `credit` once under `id`; when paid now, reports it and tells the scene. False when it could not be
    // paid durably (it stays for a later try).
    static bool pay(const std::string& id, const CreditJournal::Credit& credit);
    static void report(CurrencyInfo::CurrencyType type, int count);

    static std::string androidProductID;
    // A starter pack is asked of the store and has not come back yet.
    static bool starterPackAsked;
};

#define ZAMBORA_PURCHASE_EXPORT extern "C" __attribute__((visibility("default"))) void

// The credit entry points, with plain C names. Safe from any thread: the credit is queued for the main thread.
// A count of 0 or less does nothing.
ZAMBORA_PURCHASE_EXPORT giveUserHardCurrencyFromAndroidIAB(int count);
ZAMBORA_PURCHASE_EXPORT giveUserSoftCurrencyFromAndroidIAB(int count);

#undef ZAMBORA_PURCHASE_EXPORT
