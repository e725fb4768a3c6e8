/*
 * Asks the host to sell a product and credits what was bought. requestPurchase and retryPurchase
 * remember the product in androidProductID; a credit or a cancellation clears it, while a failure
 * keeps it for the retry dialog. Credits go through pay, which relies on CreditJournal::apply to
 * pay an id once and reports to analytics and the scene only when the payment happened just now.
 * deliverJournaled and deliverOrder differ in what follows: the first removes the entry and the
 * marker, the second acknowledges and keeps the marker.
 */
#include "game/social/Purchases.h"

#include <algorithm>

#include "engine/base/Log.h"
#include "game/base/AndroidHostCalls.h"
#include "game/base/Helpers.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoreProducts.h"
#include "game/social/FlurryHelper.h"
#include "game/social/HostEvents.h"
#include "game/social/SocialEvents.h"

std::string Purchases::androidProductID;
bool Purchases::starterPackAsked = false;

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
    // Both checks are needed: the stored flag covers a pack already credited, and starterPackAsked
    // covers the time between asking and the host's answer.
    if (productId == kStarterPackProductId && (starterPackBought() || starterPackAsked)) {
        zen::log::warning("Purchases: the starter pack is sold once; a second purchase is not asked of the store");
        return false;
    }
    // Remembered before the host is called, so an answer that comes during the call already finds
    // the product. The true returned below means asked, not bought.
    androidProductID = productId;
    starterPackAsked = productId == kStarterPackProductId;
    AndroidCurrencyPurchaseJNI(androidProductID.c_str());
    return true;
}

void Purchases::retryPurchase(const std::string& productId)
{
    if (productId == kStarterPackProductId && starterPackBought()) {
        zen::log::warning("Purchases: the starter pack is sold once; the retry is not asked of the store");
        return;
    }
    androidProductID = productId;
    AndroidCurrencyPurchaseJNI(productId.c_str());
}

CreditJournal::Credit Purchases::packCredit(CurrencyInfo::CurrencyType type, int count)
{
    // Only the field for the given currency is set. The purchase mark is what tells a bought
    // credit from other journal credits.
    CreditJournal::Credit credit;
    (type == CurrencyInfo::HardCurrency ? credit.gems : credit.coins) = count;
    credit.purchase = true;
    return credit;
}

CreditJournal::Credit Purchases::starterPackCredit()
{
    CreditJournal::Credit credit;
    credit.gems = CurrencyInfo::promoPearlCount();
    credit.coins = CurrencyInfo::promoCoinCount();
    credit.starterPack = true;
    credit.purchase = true;
    return credit;
}

std::optional<CreditJournal::Credit> Purchases::creditFor(const std::string& productId)
{
    if (productId == kStarterPackProductId) {
        return starterPackCredit();
    }
    for (const CurrencyInfo::CurrencyType type : {CurrencyInfo::HardCurrency, CurrencyInfo::SoftCurrency}) {
        // Gem products are searched before coin products, and the first matching id decides.
        for (const auto& [id, count] : type == CurrencyInfo::HardCurrency ? getAndroidHCInfo() : getAndroidSCInfo()) {
            if (id == productId) {
                return packCredit(type, count);
            }
        }
    }
    return std::nullopt;
}

void Purchases::report(CurrencyInfo::CurrencyType type, int count)
{
    zen::log::info("Purchases: %d %s bought", count, typeName(type));
    logSuccessfullIAP(type, count);
    SocialEvents::purchaseCredited(type, count);
}

bool Purchases::pay(const std::string& id, const CreditJournal::Credit& credit)
{
    // Failed returns false, so the callers neither drop the entry nor acknowledge the order, and
    // it can be tried again. An id applied earlier returns true without a second report, which
    // lets the caller finish its cleanup.
    const CreditJournal::Applied applied = CreditJournal::apply(id, credit);
    if (applied == CreditJournal::Applied::Failed) {
        return false;
    }
    if (applied == CreditJournal::Applied::Now) {
        androidProductID.clear();
        starterPackAsked = false;
        // A starter pack carries both amounts and so is reported twice, gems first; an ordinary
        // pack is reported once.
        if (credit.gems > 0) {
            report(CurrencyInfo::HardCurrency, credit.gems);
        }
        if (credit.coins > 0) {
            report(CurrencyInfo::SoftCurrency, credit.coins);
        }
    }
    return true;
}

void Purchases::deliverJournaled(const std::string& id, const CreditJournal::Credit& credit, bool journaled)
{
    // An id that is already marked skips this lookup and goes on to pay, which adds nothing but
    // lets an interrupted cleanup be completed.
    if (journaled && !CreditJournal::isApplied(id)) {
        const std::vector<CreditJournal::Entry> entries = CreditJournal::entries();
        if (std::none_of(entries.begin(), entries.end(), [&](const CreditJournal::Entry& e) { return e.id == id; })) {
            return; // paid and dropped already (at start, from the journal)
        }
    }
    // The entry goes before the marker. The other way round, a stop in between would leave an
    // entry with no marker, and the next start would pay it again. If the drop fails, the marker
    // stays for the same reason.
    if (pay(id, credit) && CreditJournal::drop(id)) {
        CreditJournal::forget(id);
    }
}

void Purchases::deliverOrder(const std::string& id, const std::string& productId,
                             const std::function<bool()>& acknowledge)
{
    // An unknown product is still acknowledged below, so the order does not keep coming back. A
    // known one whose payment failed is not acknowledged.
    const std::optional<CreditJournal::Credit> credit = creditFor(productId);
    if (!credit) {
        zen::log::warning("Purchases: order %s of an unknown product \"%s\" pays nothing", id.c_str(),
                          productId.c_str());
    }
    // The marker stays after the acknowledgement: an order delivered twice at once is still paid once.
    if (!credit || pay(id, *credit)) {
        acknowledge();
    }
}

void Purchases::androidHardIABcomplete(int count)
{
    // The id is new and has no journal entry, so false is passed; with true the lookup would find
    // nothing and skip the payment.
    deliverJournaled(CreditJournal::newId(), packCredit(CurrencyInfo::HardCurrency, count), false);
}

void Purchases::androidSoftIABcomplete(int count)
{
    deliverJournaled(CreditJournal::newId(), packCredit(CurrencyInfo::SoftCurrency, count), false);
}

void Purchases::starterPackPurchased()
{
    deliverJournaled(CreditJournal::newId(), starterPackCredit(), false);
}

bool Purchases::starterPackBought()
{
    // Any stored text counts as bought; only an empty value means not yet.
    return !PersistHelper::getData(PersistKeys::kStarterPackBought).empty();
}

std::string Purchases::purchaseFailed()
{
    // Lets the starter pack be asked for again, while androidProductID is kept because the retry
    // dialog needs it.
    starterPackAsked = false;
    FlurryHelper::submitEvent(AnalyticsEvents::kPurchaseFailed, {{AnalyticsEvents::kProductId, androidProductID}});
    return androidProductID;
}

void Purchases::purchaseCancelled(const std::string& productId)
{
    // Reported before the clearing below, so the name is still intact if productId refers to
    // androidProductID itself.
    FlurryHelper::submitEvent(AnalyticsEvents::kPurchaseCancelled, {{AnalyticsEvents::kProductId, productId}});
    androidProductID.clear();
    starterPackAsked = false;
}

void Purchases::logTapBuyButton(const CurrencyInfo::CurrencyData& pack)
{
    FlurryHelper::submitEvent(AnalyticsEvents::kTapBuyButton, packParameters(pack.type, pack.count));
}

void Purchases::logSuccessfullIAP(CurrencyInfo::CurrencyType type, int count)
{
    FlurryHelper::submitEvent(AnalyticsEvents::kPurchaseCompleted, packParameters(type, count));
    if (type == CurrencyInfo::HardCurrency) {
        // The starter pack counts its price once, on its coin half.
        if (count != CurrencyInfo::promoPearlCount()) {
            logDollarsSpent(CurrencyInfo::dollarsSpentFor(type, count));
        }
    } else if (count == CurrencyInfo::promoCoinCount()) {
        // The coin half is recognised by its count alone. Adding 1 lifts a price just under a
        // whole amount before the integer division: 499 gives 500 / 100 = 5, where 499 / 100 would
        // give 4.
        logDollarsSpent((CurrencyInfo::promoCost() + 1) / 100);
    } else {
        logDollarsSpent(CurrencyInfo::dollarsSpentFor(type, count));
    }
}

void Purchases::logDollarsSpent(int dollars)
{
    // An amount of 0 or less sends no event.
    for (int i = 0; i < dollars; ++i) {
        FlurryHelper::submitEvent(AnalyticsEvents::kDollarSpent);
    }
}

void giveUserHardCurrencyFromAndroidIAB(int count)
{
    // Goes through HostEvents rather than straight to Purchases, so the count is checked and the
    // pack journaled before this returns, and the payment happens on the main thread.
    HostEvents::hardCurrencyPurchased(count);
}

void giveUserSoftCurrencyFromAndroidIAB(int count)
{
    HostEvents::softCurrencyPurchased(count);
}
