/*
 * Follows a purchase from the request to the store through to the credit. requestPurchase or
 * retryPurchase remembers the product id and calls the host; the answer comes back through
 * HostEvents on the main thread and ends in complete, purchaseFailed or purchaseCancelled. The
 * remembered id is shared by all of these: success and cancelling clear it, a failure keeps it.
 */
#include "game/host/Purchases.h"

#include "engine/base/Log.h"
#include "game/host/AndroidHostCalls.h"
#include "game/host/FlurryHelper.h"
#include "game/host/HostEvents.h"
#include "game/host/SocialEvents.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/scene/Helpers.h"

std::string Purchases::androidProductID;

namespace {

const char* typeName(CurrencyInfo::CurrencyType type)
{
    return type == CurrencyInfo::HardCurrency ? "gems" : "coins";
}

FlurryHelper::Parameters packParameters(CurrencyInfo::CurrencyType type, int count)
{
    return {{AnalyticsEvents::kCurrencyCount, Helpers::itos(count)}, {AnalyticsEvents::kCurrencyType, typeName(type)}};
}

} // namespace

bool Purchases::requestPurchase(const CurrencyInfo::CurrencyData& pack)
{
    const std::string productId = CurrencyInfo::productIdFor(pack);
    if (productId.empty()) {
        zen::log::warning("Purchases: no store product gives %d %s; nothing asked", pack.count, typeName(pack.type));
        return false;
    }
    // Stored before the host is called, so that a failure can name the product.
    androidProductID = productId;
    AndroidCurrencyPurchaseJNI(androidProductID.c_str());
    return true;
}

void Purchases::retryPurchase(const std::string& productId)
{
    androidProductID = productId;
    AndroidCurrencyPurchaseJNI(productId.c_str());
}

// Logs, credits, then tells the scene. The listener comes last, when the balance is already raised
// and the product id cleared.
void Purchases::complete(CurrencyInfo::CurrencyType type, int count)
{
    zen::log::info("Purchases: %d %s bought", count, typeName(type));
    logSuccessfullIAP(type, count);
    if (type == CurrencyInfo::HardCurrency) {
        Economy::incrementHardCurrencyCount(count);
    } else {
        Economy::incrementSoftCurrencyCount(count);
    }
    Economy::userCompletedFirstPurchase();
    androidProductID.clear();
    SocialEvents::purchaseCredited(type, count);
}

void Purchases::androidHardIABcomplete(int count)
{
    complete(CurrencyInfo::HardCurrency, count);
}

void Purchases::androidSoftIABcomplete(int count)
{
    complete(CurrencyInfo::SoftCurrency, count);
}

void Purchases::starterPackPurchased()
{
    // Each half runs complete in full, so the scene hears of two credits, gems first. The bought
    // mark is stored after both.
    androidHardIABcomplete(CurrencyInfo::promoPearlCount());
    androidSoftIABcomplete(CurrencyInfo::promoCoinCount());
    starterPackPurchasedHelper();
}

void Purchases::starterPackPurchasedHelper()
{
    PersistHelper::persistData(PersistKeys::kStarterPackBought, PersistKeys::kStarterPackBoughtValue);
}

// Returns the id and leaves it set, so the caller can pass it to retryPurchase.
std::string Purchases::purchaseFailed()
{
    FlurryHelper::submitEvent(AnalyticsEvents::kPurchaseFailed, {{AnalyticsEvents::kProductId, androidProductID}});
    return androidProductID;
}

void Purchases::purchaseCancelled(const std::string& productId)
{
    FlurryHelper::submitEvent(AnalyticsEvents::kPurchaseCancelled, {{AnalyticsEvents::kProductId, productId}});
    androidProductID.clear();
}

void Purchases::logTapBuyButton(const CurrencyInfo::CurrencyData& pack)
{
    FlurryHelper::submitEvent(AnalyticsEvents::kTapBuyButton, packParameters(pack.type, pack.count));
}

// A pack is recognised as a starter half by its count alone, compared with the promo amounts.
void Purchases::logSuccessfullIAP(CurrencyInfo::CurrencyType type, int count)
{
    FlurryHelper::submitEvent(AnalyticsEvents::kPurchaseCompleted, packParameters(type, count));
    if (type == CurrencyInfo::HardCurrency) {
        // The starter pack counts its price once, on its coin half.
        if (count != CurrencyInfo::promoPearlCount()) {
            logDollarsSpent(CurrencyInfo::dollarsSpentFor(type, count));
        }
    } else if (count == CurrencyInfo::promoCoinCount()) {
        // Adding 1 before the whole-number division lifts a price such as 499 to 5 instead of 4.
        logDollarsSpent((CurrencyInfo::promoCost() + 1) / 100);
    } else {
        logDollarsSpent(CurrencyInfo::dollarsSpentFor(type, count));
    }
}

// Sends one event per dollar, so the number of events is the sum: 5 dollars send five, 0 or less
// sends none.
void Purchases::logDollarsSpent(int dollars)
{
    for (int i = 0; i < dollars; ++i) {
        FlurryHelper::submitEvent(AnalyticsEvents::kDollarSpent);
    }
}

// Goes through HostEvents, so the count is checked and the credit happens later, when the
// main-thread queue is drained.
void giveUserHardCurrencyFromAndroidIAB(int count)
{
    HostEvents::hardCurrencyPurchased(count);
}

void giveUserSoftCurrencyFromAndroidIAB(int count)
{
    HostEvents::softCurrencyPurchased(count);
}
