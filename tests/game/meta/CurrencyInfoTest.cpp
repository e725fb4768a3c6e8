/*
 * Pins the currency packs on sale and ties them to their store products. CurrencyInfo lists the
 * packs, productIdFor turns a pack into a product id, and the two StoreProducts maps turn that id
 * back into an amount, so the tests can go round from pack to id to count. The starter pack stands
 * outside both lists yet is in both maps, since one purchase gives gems and coins.
 */
#include "game/meta/CurrencyInfo.h"

#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "game/meta/StoreProducts.h"

TEST(CurrencyInfo, PacksLargestFirst)
{
    const auto coins = CurrencyInfo::allCoinsInfo();
    const auto gems = CurrencyInfo::allPearlsInfo();
    // Stops the test on a wrong size, as gems[3] below would read past the end of a shorter list.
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
    // The result is the pack's price rounded to whole dollars: 42000 coins cost 499 cents, which
    // gives 5.
    EXPECT_EQ(CurrencyInfo::dollarsSpentFor(CurrencyInfo::SoftCurrency, 42000), 5);
    EXPECT_EQ(CurrencyInfo::dollarsSpentFor(CurrencyInfo::HardCurrency, 1600), 50);
    // 42000 is a coin amount, and 200 gems belong to the starter pack, not to a listed pack, so
    // both give 0.
    EXPECT_EQ(CurrencyInfo::dollarsSpentFor(CurrencyInfo::HardCurrency, 42000), 0);
    EXPECT_EQ(CurrencyInfo::dollarsSpentFor(CurrencyInfo::HardCurrency, 200), 0);

    EXPECT_EQ(CurrencyInfo::productIdFor({CurrencyInfo::HardCurrency, 275, 10, 999, false}), "dadaza275gems");
    EXPECT_EQ(CurrencyInfo::productIdFor({CurrencyInfo::SoftCurrency, 16000, 0, 199, false}), "dadaza16000coins");
    // The starter pack's amounts are in both maps.
    EXPECT_EQ(CurrencyInfo::productIdFor({CurrencyInfo::HardCurrency, 200, 0, 199, false}), "playzrstarterpack");
    // The promo flag decides before the amount does: 7 matches no product, yet with the flag set
    // it is the starter pack.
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
    // A product id missing from the map makes at() throw, so a pack without a product fails here
    // too.
    for (const auto& pack : CurrencyInfo::allPearlsInfo()) {
        EXPECT_EQ(gems.at(CurrencyInfo::productIdFor(pack)), pack.count);
    }
    for (const auto& pack : CurrencyInfo::allCoinsInfo()) {
        EXPECT_EQ(coins.at(CurrencyInfo::productIdFor(pack)), pack.count);
    }
    EXPECT_EQ(CurrencyInfo::promoCost(), 199);
    EXPECT_EQ(CurrencyInfo::promoPercentExtra(), 300);
}

TEST(CurrencyInfo, TheCatalogueIsExactlyTheseTenPacksAndTheStarterPack)
{
    struct Pack {
        CurrencyInfo::CurrencyType type;
        int count;
        int percentExtra;
        int costCents;
        const char* productId;
    };
    constexpr auto coins = CurrencyInfo::SoftCurrency;
    constexpr auto gems = CurrencyInfo::HardCurrency;
    // The percentages agree with a comparison to the smallest pack per whole dollar: 16000 coins
    // for 2 dollars make 40000 for 5, and 42000 is 5 percent more. Packs are checked by position,
    // so the order of the rows matters.
    const std::vector<Pack> coinPacks = {
        {coins, 512000, 28, 4999, "dadaza512000coins"}, {coins, 200000, 25, 1999, "dadaza200000coins"},
        {coins, 88000, 10, 999, "dadaza88000coins"},    {coins, 42000, 5, 499, "dadaza42000coins"},
        {coins, 16000, 0, 199, "dadaza16000coins"},
    };
    const std::vector<Pack> gemPacks = {
        {gems, 1600, 28, 4999, "dadaza1600gems"}, {gems, 625, 25, 1999, "dadaza625gems"},
        {gems, 275, 10, 999, "dadaza275gems"},    {gems, 130, 4, 499, "dadaza130gems"},
        {gems, 50, 0, 199, "dadaza50gems"},
    };
    // A failed size check leaves only this lambda, so the gem packs are still compared when the
    // coin packs have the wrong size.
    const auto expectPacks = [](const std::vector<CurrencyInfo::CurrencyData>& actual,
                                const std::vector<Pack>& expected) {
        ASSERT_EQ(actual.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            SCOPED_TRACE(expected[i].productId);
            EXPECT_EQ(actual[i].type, expected[i].type);
            EXPECT_EQ(actual[i].count, expected[i].count);
            EXPECT_EQ(actual[i].percentExtra, expected[i].percentExtra);
            EXPECT_EQ(actual[i].costCents, expected[i].costCents);
            EXPECT_FALSE(actual[i].isPromo);
            EXPECT_EQ(CurrencyInfo::productIdFor(actual[i]), expected[i].productId);
        }
    };
    expectPacks(CurrencyInfo::allCoinsInfo(), coinPacks);
    expectPacks(CurrencyInfo::allPearlsInfo(), gemPacks);

    // Whole maps are compared, so an extra product fails as well as a missing one.
    EXPECT_EQ(getAndroidSCInfo(), (std::map<std::string, int>{{"dadaza512000coins", 512000},
                                                              {"dadaza200000coins", 200000},
                                                              {"dadaza88000coins", 88000},
                                                              {"dadaza42000coins", 42000},
                                                              {"dadaza16000coins", 16000},
                                                              {"playzrstarterpack", 25000}}));
    EXPECT_EQ(getAndroidHCInfo(), (std::map<std::string, int>{{"dadaza1600gems", 1600},
                                                              {"dadaza625gems", 625},
                                                              {"dadaza275gems", 275},
                                                              {"dadaza130gems", 130},
                                                              {"dadaza50gems", 50},
                                                              {"playzrstarterpack", 200}}));
    EXPECT_EQ(CurrencyInfo::promoPearlCount(), 200);
    EXPECT_EQ(CurrencyInfo::promoCoinCount(), 25000);
    EXPECT_EQ(CurrencyInfo::promoCost(), 199);
    // The starter pack costs 199 cents like the 50-gem pack but gives 200 gems, which is 300
    // percent more.
    EXPECT_EQ(CurrencyInfo::promoPercentExtra(), 300);
}
