/*
 * Answers store questions by a linear search over small tables built afresh on each call; a pack
 * is found by its currency and count alone, so counts must stay distinct within a table.
 */
#include "game/meta/CurrencyInfo.h"

#include <map>

#include "game/meta/StoreProducts.h"

std::vector<CurrencyInfo::CurrencyData> CurrencyInfo::allCoinsInfo()
{
    return {
        {SoftCurrency, 512000, 28, 4999, false}, {SoftCurrency, 200000, 25, 1999, false},
        {SoftCurrency, 88000, 10, 999, false},   {SoftCurrency, 42000, 5, 499, false},
        {SoftCurrency, 16000, 0, 199, false},
    };
}

std::vector<CurrencyInfo::CurrencyData> CurrencyInfo::allPearlsInfo()
{
    return {
        {HardCurrency, 1600, 28, 4999, false}, {HardCurrency, 625, 25, 1999, false},
        {HardCurrency, 275, 10, 999, false},   {HardCurrency, 130, 4, 499, false},
        {HardCurrency, 50, 0, 199, false},
    };
}

int CurrencyInfo::dollarsSpentFor(CurrencyType type, int count)
{
    for (const CurrencyData& pack : type == HardCurrency ? allPearlsInfo() : allCoinsInfo()) {
        if (pack.count == count) {
            // The added cent turns a price ending in 99 into whole dollars before the division:
            // 499 gives 500 / 100 = 5.
            return (pack.costCents + 1) / 100;
        }
    }
    return 0;
}

std::string CurrencyInfo::productIdFor(const CurrencyData& pack)
{
    // Tested before the search because the starter pack has one fixed product, and its count takes
    // no part.
    if (pack.isPromo) {
        return kStarterPackProductId;
    }
    for (const auto& [productId, amount] : pack.type == HardCurrency ? getAndroidHCInfo() : getAndroidSCInfo()) {
        if (amount == pack.count) {
            return productId;
        }
    }
    return {};
}
