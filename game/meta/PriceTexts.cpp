#include "game/meta/PriceTexts.h"

#include <map>
#include <utility>

#include "game/base/Helpers.h"

namespace {

// Product id to the price text the store reported for it; empty at start.
std::map<std::string, std::string> androidProductIDtoPriceString;

} // namespace

void Helpers::setAndroidPriceString(std::string price, std::string productId)
{
    androidProductIDtoPriceString[std::move(productId)] = std::move(price);
}

std::string Helpers::getAndroidPriceString(CurrencyInfo::CurrencyData pack)
{
    const std::string legacyId =
        pack.isPromo ? "playkvstarterpack"
                     : "playkv" + itos(pack.count) + (pack.type == CurrencyInfo::HardCurrency ? "gems" : "coins");
    // The store reports prices under the ids products are bought as; the older id form is kept first.
    for (const std::string& id : {legacyId, CurrencyInfo::productIdFor(pack)}) {
        if (const auto found = androidProductIDtoPriceString.find(id); found != androidProductIDtoPriceString.end()) {
            return found->second;
        }
    }
    return {};
}

std::string Helpers::moneyString(CurrencyInfo::CurrencyData pack)
{
    if (std::string reported = getAndroidPriceString(pack); !reported.empty()) {
        return reported;
    }
    const int cents = pack.costCents % 100;
    return "$" + itos(pack.costCents / 100) + (cents < 10 ? ".0" : ".") + itos(cents);
}

void Helpers::clearAndroidPriceStrings()
{
    androidProductIDtoPriceString.clear();
}
