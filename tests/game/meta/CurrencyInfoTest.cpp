#include "game/meta/CurrencyInfo.h"

#include <gtest/gtest.h>

#include "game/meta/StoreProducts.h"

TEST(CurrencyInfo, PacksLargestFirst)
{
    const auto coins = CurrencyInfo::allCoinsInfo();
    const auto gems = CurrencyInfo::allPearlsInfo();
    ASSERT_EQ(coins.size(), 5u);
    ASSERT_EQ(gems.size(), 5u);
    EXPECT_EQ(coins.front().count, 512000);
    EXPECT_EQ(coins.back().count, 16000);
    EXPECT_EQ(gems[3].count, 130);
    EXPECT_EQ(gems[3].percentExtra, 4);
    EXPECT_EQ(gems[3].costCents, 499);
    for (const auto& pack : coins) {
        EXPECT_EQ(pack.type, CurrencyInfo::SoftCurrency);
        EXPECT_FALSE(pack.isPromo);
    }
    for (const auto& pack : gems) {
        EXPECT_EQ(pack.type, CurrencyInfo::HardCurrency);
    }
}

TEST(CurrencyInfo, DollarsSpentAndProductIds)
{
    EXPECT_EQ(CurrencyInfo::dollarsSpentFor(CurrencyInfo::SoftCurrency, 42000), 5);
    EXPECT_EQ(CurrencyInfo::dollarsSpentFor(CurrencyInfo::HardCurrency, 1600), 50);
    EXPECT_EQ(CurrencyInfo::dollarsSpentFor(CurrencyInfo::HardCurrency, 42000), 0);
    EXPECT_EQ(CurrencyInfo::dollarsSpentFor(CurrencyInfo::HardCurrency, 200), 0);

    EXPECT_EQ(CurrencyInfo::productIdFor({CurrencyInfo::HardCurrency, 275, 10, 999, false}), "dadaza275gems");
    EXPECT_EQ(CurrencyInfo::productIdFor({CurrencyInfo::SoftCurrency, 16000, 0, 199, false}), "dadaza16000coins");
    // The starter pack's amounts are in both maps.
    EXPECT_EQ(CurrencyInfo::productIdFor({CurrencyInfo::HardCurrency, 200, 0, 199, false}), "playzrstarterpack");
    EXPECT_EQ(CurrencyInfo::productIdFor({CurrencyInfo::SoftCurrency, 7, 0, 199, true}), "playzrstarterpack");
    EXPECT_EQ(CurrencyInfo::productIdFor({CurrencyInfo::SoftCurrency, 7, 0, 199, false}), "");
}

TEST(StoreProducts, EveryPackHasItsProductAndTheStarterPackGivesBoth)
{
    const std::map<std::string, int> gems = getAndroidHCInfo();
    const std::map<std::string, int> coins = getAndroidSCInfo();
    EXPECT_EQ(gems.size(), 6u);
    EXPECT_EQ(coins.size(), 6u);
    EXPECT_EQ(gems.at("dadaza625gems"), 625);
    EXPECT_EQ(coins.at("dadaza88000coins"), 88000);
    EXPECT_EQ(gems.at("playzrstarterpack"), CurrencyInfo::promoPearlCount());
    EXPECT_EQ(coins.at("playzrstarterpack"), CurrencyInfo::promoCoinCount());
    for (const auto& pack : CurrencyInfo::allPearlsInfo()) {
        EXPECT_EQ(gems.at(CurrencyInfo::productIdFor(pack)), pack.count);
    }
    for (const auto& pack : CurrencyInfo::allCoinsInfo()) {
        EXPECT_EQ(coins.at(CurrencyInfo::productIdFor(pack)), pack.count);
    }
    EXPECT_EQ(CurrencyInfo::promoCost(), 199);
    EXPECT_EQ(CurrencyInfo::promoPercentExtra(), 300);
}
