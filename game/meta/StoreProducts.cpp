/*
 * Two literal tables are rebuilt on each call; only the starter pack's amounts are asked of
 * CurrencyInfo at that moment, so the one product id gives pearls in the first map and coins in
 * the second.
 */
#include "game/meta/StoreProducts.h"

#include "game/meta/CurrencyInfo.h"

#ifdef __clang__
#pragma clang diagnostic ignored "-Wreturn-type-c-linkage"
#endif

std::map<std::string, int> getAndroidHCInfo()
{
    return {
        {"dadaza1600gems", 1600}, {"dadaza625gems", 625}, {"dadaza275gems", 275},
        {"dadaza130gems", 130},   {"dadaza50gems", 50},   {kStarterPackProductId, CurrencyInfo::promoPearlCount()},
    };
}

std::map<std::string, int> getAndroidSCInfo()
{
    return {
        {"dadaza512000coins", 512000}, {"dadaza200000coins", 200000},
        {"dadaza88000coins", 88000},   {"dadaza42000coins", 42000},
        {"dadaza16000coins", 16000},   {kStarterPackProductId, CurrencyInfo::promoCoinCount()},
    };
}
