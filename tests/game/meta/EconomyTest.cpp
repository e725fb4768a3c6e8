/*
 * Checks the player's balances, the prices of boosts, continues and refills, and the rewards for
 * finishing a level. Balances and progress live in persisted data, so tests prepare a case either
 * through Economy or by writing a key with PersistHelper, and then read the result back through
 * Economy. Prices depend on the boost, the level, the cost variation and a flag that offers more
 * boosts for sale. Rewards come back as a map from reward key to number, and a plant's id in it
 * leads to the plant kept by MoneyPlants.
 */
#include "game/meta/Economy.h"

#include <array>
#include <climits>
#include <functional>

#include <gtest/gtest.h>

#include "game/model/Level.h"
#include "tests/game/meta/NotificationRecorder.h"
#include "tests/game/meta/ScratchPlayer.h"
#include "tests/game/meta/ScriptedRandom.h"

namespace {

using BubbleType = BubbleGrid::BubbleType;

class EconomyTest : public ScratchPlayer {};

} // namespace

TEST_F(EconomyTest, AFreshInstallStartsWithFiveLivesFiftyGemsAndTwoThousandCoins)
{
    Economy::initialize();
    EXPECT_EQ(Economy::getEnergyCount(), 5);
    EXPECT_EQ(Economy::getHardCurrencyCount(), 50);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2000);

    // Both balances are moved off their starting values, so a second initialize that wrote the
    // defaults again would show: 5 - 2 leaves 3 lives and 2000 + 10 leaves 2010 coins.
    Economy::decrementEnergyCount(2);
    Economy::incrementSoftCurrencyCount(10);
    Economy::initialize();
    EXPECT_EQ(Economy::getEnergyCount(), 3);
    EXPECT_EQ(Economy::getSoftCurrencyCount(), 2010);
}

TEST_F(EconomyTest, BalancesNeverGoBelowZeroAndLivesStopAtFive)
{
    // A change and the getter that shows its effect are kept as functions, because they must run
    // after the starting balance is written, not while the table is built.
    struct Case {
        const char* what;
        std::function<void()> change;
        std::function<int()> read;
        int start;
        int expected;
    };
    // These write the stored text directly, so a case can start from any balance without passing
    // through the limits under test.
    const auto setLives = [](int n) { PersistHelper::persistData(PersistKeys::kEnergyCount, std::to_string(n)); };
    const auto setGems = [](int n) { PersistHelper::persistData(PersistKeys::kPearlCount, std::to_string(n)); };
    const auto setCoins = [](int n) { PersistHelper::persistData(PersistKeys::kCoinCount, std::to_string(n)); };
    // Sums that leave the int range stop at its end instead of wrapping: 10 + INT_MAX coins stays
    // INT_MAX, and taking INT_MIN gems amounts to adding 2147483648, which also ends at INT_MAX.
    const Case cases[] = {
        {"3 lives more with 4", [] { Economy::incrementEnergyCount(3); }, Economy::getEnergyCount, 4, 5},
        {"2 lives less with 1", [] { Economy::decrementEnergyCount(2); }, Economy::getEnergyCount, 1, 0},
        {"recharge with 0", [] { Economy::rechargeEnergy(); }, Economy::getEnergyCount, 0, 5},
        {"100 gems less with 30", [] { Economy::decrementHardCurrencyCount(100); }, Economy::getHardCurrencyCount, 30,
         0},
        {"1 gem more", [] { Economy::incrementHardCurrencyCount(1); }, Economy::getHardCurrencyCount, 30, 31},
        {"500 coins less with 499", [] { Economy::decrementSoftCurrencyCount(500); }, Economy::getSoftCurrencyCount,
         499, 0},
        {"coins past the largest int", [] { Economy::incrementSoftCurrencyCount(INT_MAX); },
         Economy::getSoftCurrencyCount, 10, INT_MAX},
        {"the lowest int of gems taken", [] { Economy::decrementHardCurrencyCount(INT_MIN); },
         Economy::getHardCurrencyCount, 10, INT_MAX},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // All three balances get the same start, so a case need not say which one it changes.
        setLives(c.start);
        setGems(c.start);
        setCoins(c.start);
        c.change();
        EXPECT_EQ(c.read(), c.expected);
    }
}

TEST_F(EconomyTest, SpendingGemsIsRememberedUntilTheAppBecomesActiveAgain)
{
    Economy::initialize();
    // Spending coins does not set the flag; only gems do.
    Economy::decrementSoftCurrencyCount(5);
    EXPECT_FALSE(Economy::pearlsSpent());
    // More than the 50 gems held: the balance stops at 0 and the spending is still remembered.
    Economy::decrementHardCurrencyCount(100);
    EXPECT_TRUE(Economy::pearlsSpent());
    EXPECT_EQ(Economy::getHardCurrencyCount(), 0);
    Economy::resetPearlsSpent();
    EXPECT_FALSE(Economy::pearlsSpent());
}

TEST_F(EconomyTest, FullLivesAndPurchaseFlags)
{
    Economy::initialize();
    EXPECT_TRUE(Economy::fullEnergy());
    Economy::decrementEnergyCount(1);
    EXPECT_FALSE(Economy::fullEnergy());

    EXPECT_FALSE(Economy::userHasCompletedFirstPurchase());
    Economy::userCompletedFirstPurchase();
    EXPECT_TRUE(Economy::userHasCompletedFirstPurchase());
    // Pins the exact text stored under the key, not merely that something is stored.
    EXPECT_EQ(PersistHelper::getData(PersistKeys::kFirstPurchaseCompleted), "fjfdsyfs87fsgh");

    EXPECT_FALSE(Economy::alreadyPurchasedStarterPack());
    // Written straight to storage, which shows that the answer is read from persisted data and not
    // from a flag in memory.
    PersistHelper::persistData(PersistKeys::kStarterPackBought, PersistKeys::kStarterPackBoughtValue);
    EXPECT_TRUE(Economy::alreadyPurchasedStarterPack());
}

TEST_F(EconomyTest, ContinueAndRefillPrices)
{
    struct Case {
        int level;
        ModifiedBoostCosts variation;
        int gems;
    };
    // Levels 10 and 11 stand on either side of a price step, while 20 and 21 cost the same. On
    // level 21 variation 2 asks 16 gems where the standard costs ask 20.
    const Case cases[] = {
        {1, StandardBoostCosts, 1},      {10, StandardBoostCosts, 1},    {11, StandardBoostCosts, 2},
        {15, BoostCostsVariation1, 10},  {20, StandardBoostCosts, 20},   {21, StandardBoostCosts, 20},
        {100, BoostCostsVariation1, 28}, {21, BoostCostsVariation2, 16},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Economy::hardCurrencyCostForContinueOnLevel(c.level, c.variation), c.gems)
            << "level " << c.level << ", variation " << c.variation;
    }
    EXPECT_EQ(Economy::additionalFishForContinue(40), 6);
    // Variation 1 makes a refill dearer than the standard and variation 2 cheaper.
    EXPECT_EQ(Economy::energyRechargePearlCount(StandardBoostCosts), 15);
    EXPECT_EQ(Economy::energyRechargePearlCount(BoostCostsVariation1), 20);
    EXPECT_EQ(Economy::energyRechargePearlCount(BoostCostsVariation2), 12);
}

TEST_F(EconomyTest, WhenEachBoostIsOfferedAndHandedOut)
{
    // Both values are ints so that boost types, yes-or-no answers and prices fit in one table.
    struct Case {
        const char* what;
        int actual;
        int expected;
    };
    // AnyOccupied is the answer for no boost. Completing level 6 unlocks the Aim Line, which is
    // then forced on level 7. Conie is missing on level 26 alone among the three levels tried,
    // though it is offered from 15 on. Extra Ammo on level 9 costs 50 * 9 - 300 = 150 coins; below
    // its first level, and for a boost not sold for coins, the price is INT_MAX.
    const Case cases[] = {
        {"unlocked by level 6", Economy::boostTypeUnlockedFromCompletingLevel(6), BubbleGrid::AimLine},
        {"unlocked by level 20", Economy::boostTypeUnlockedFromCompletingLevel(20), BubbleGrid::TripleSwap},
        {"unlocked by level 7", Economy::boostTypeUnlockedFromCompletingLevel(7), BubbleGrid::AnyOccupied},
        {"forced on level 7", Economy::forcedType(7), BubbleGrid::AimLine},
        {"forced on level 9", Economy::forcedType(9), BubbleGrid::ExtraAmmo},
        {"forced on level 12", Economy::forcedType(12), BubbleGrid::AnyOccupied},
        {"forced on level 8", Economy::forcedType(8), BubbleGrid::AnyOccupied},
        {"Conie on 25", Economy::boostAvailableAtLevel(BubbleGrid::Conie, 25), true},
        {"Conie on 26", Economy::boostAvailableAtLevel(BubbleGrid::Conie, 26), false},
        {"Conie on 27", Economy::boostAvailableAtLevel(BubbleGrid::Conie, 27), true},
        {"Undo on 1", Economy::boostAvailableAtLevel(BubbleGrid::UndoLastMove, 1), true},
        {"first level of a colour", Economy::minLevelForBoost(BubbleGrid::Red), 0},
        {"Extra Ammo for coins on 9", Economy::softCurrencyCostForBoost(BubbleGrid::ExtraAmmo, 9), 150},
        {"Extra Ammo for coins on 8", Economy::softCurrencyCostForBoost(BubbleGrid::ExtraAmmo, 8), INT_MAX},
        {"Aim Line for coins", Economy::softCurrencyCostForBoost(BubbleGrid::AimLine, 30), INT_MAX},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual, c.expected) << c.what;
    }
    using Boosts = std::vector<BubbleType>;
    EXPECT_EQ(Economy::availableBoosts(1), Boosts{BubbleGrid::UndoLastMove});
    // The lists are compared in order, so the order in which boosts are offered is fixed here too.
    // Level 15 is Conie's first and so includes it.
    EXPECT_EQ(Economy::availableBoosts(15), (Boosts{BubbleGrid::AimLine, BubbleGrid::UndoLastMove,
                                                    BubbleGrid::ExtraAmmo, BubbleGrid::Rainbow, BubbleGrid::Conie}));
    // Conie is left out on this level although its first level has passed, while the Triple Swap
    // (from 21) and KarlBoom (from 18) have joined.
    EXPECT_EQ(Economy::availableBoosts(26),
              (Boosts{BubbleGrid::AimLine, BubbleGrid::TripleSwap, BubbleGrid::UndoLastMove, BubbleGrid::ExtraAmmo,
                      BubbleGrid::Rainbow, BubbleGrid::KarlBoom}));
}

TEST_F(EconomyTest, BoostPricesInALevel)
{
    using Price = Economy::BoostPrice;
    constexpr int gems = CurrencyInfo::HardCurrency;
    constexpr int coins = CurrencyInfo::SoftCurrency;
    struct Case {
        BubbleType type;
        bool rainbowForCoins;
        ModifiedBoostCosts variation;
        Price price;
    };
    // The prices are for level 30. The coin flag changes Rainbow only, to 50 * 30 - 300 = 1200
    // coins; Conie keeps its gem price with the flag set. A plain colour such as Green is no boost
    // and costs 0 gems.
    const Case cases[] = {
        {BubbleGrid::AimLine, false, StandardBoostCosts, {gems, 11}},
        {BubbleGrid::TripleSwap, false, StandardBoostCosts, {gems, 7}},
        {BubbleGrid::UndoLastMove, false, StandardBoostCosts, {gems, 6}},
        {BubbleGrid::ExtraAmmo, false, StandardBoostCosts, {gems, 20}},
        {BubbleGrid::Rainbow, false, StandardBoostCosts, {gems, 8}},
        {BubbleGrid::Conie, false, StandardBoostCosts, {gems, 14}},
        {BubbleGrid::KarlBoom, false, StandardBoostCosts, {gems, 14}},
        {BubbleGrid::Green, false, StandardBoostCosts, {gems, 0}},
        {BubbleGrid::AimLine, false, BoostCostsVariation1, {gems, 14}},
        {BubbleGrid::Rainbow, false, BoostCostsVariation1, {gems, 12}},
        {BubbleGrid::KarlBoom, false, BoostCostsVariation2, {gems, 12}},
        {BubbleGrid::UndoLastMove, false, BoostCostsVariation2, {gems, 6}},
        {BubbleGrid::Rainbow, true, StandardBoostCosts, {coins, 50 * 30 - 300}},
        {BubbleGrid::Conie, true, StandardBoostCosts, {gems, 14}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Economy::boostPriceInLevel(c.type, 30, c.rainbowForCoins, c.variation), c.price)
            << "type " << c.type << ", variation " << c.variation;
    }
}

TEST_F(EconomyTest, BoostPricesOnTheBoostChoiceScreen)
{
    // Set well apart from the level 3 passed to the call below, so that the two cannot be
    // confused: level 40 gives 1700 coins, and on level 3 Extra Ammo is not yet offered.
    PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, "40");
    using Price = Economy::BoostPrice;
    constexpr int gems = CurrencyInfo::HardCurrency;
    constexpr int coins = CurrencyInfo::SoftCurrency;
    struct Case {
        BubbleType type;
        bool boostFish;
        ModifiedBoostCosts variation;
        Price price;
    };
    // Rainbow, Conie and KarlBoom have a price here only with boostFish set; without it Rainbow
    // comes out at 0 gems. With it, Rainbow costs 8 under variation 1, the standard price,
    // although the same variation asks 12 inside a level. Undo stays at 0 either way.
    const Case cases[] = {
        // Extra Ammo is priced for the highest unlocked level, whatever level the screen is for.
        {BubbleGrid::ExtraAmmo, false, StandardBoostCosts, {coins, 50 * 40 - 300}},
        {BubbleGrid::AimLine, false, StandardBoostCosts, {gems, 11}},
        {BubbleGrid::TripleSwap, false, BoostCostsVariation1, {gems, 10}},
        {BubbleGrid::AimLine, false, BoostCostsVariation2, {gems, 9}},
        {BubbleGrid::Rainbow, false, StandardBoostCosts, {gems, 0}},
        {BubbleGrid::UndoLastMove, true, StandardBoostCosts, {gems, 0}},
        {BubbleGrid::Rainbow, true, BoostCostsVariation1, {gems, 8}},
        {BubbleGrid::Conie, true, StandardBoostCosts, {gems, 14}},
        {BubbleGrid::KarlBoom, true, StandardBoostCosts, {gems, 14}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Economy::boostPriceChooseBoosts(c.type, 3, c.boostFish, c.variation), c.price)
            << "type " << c.type << ", variation " << c.variation;
    }
}

TEST_F(EconomyTest, TheBoostTableForEveryType)
{
    // Lower than the level 40 passed to the price calls, so the Extra Ammo price shows which of
    // the two is used: 50 * 30 - 300 = 1200, not 1700.
    PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, "30");
    constexpr int gems = CurrencyInfo::HardCurrency;
    constexpr int coins = CurrencyInfo::SoftCurrency;
    struct Row {
        int type;
        int firstLevel;
        // Standard, variation 1, variation 2.
        std::array<int, 3> inLevel;
        // For the boost-choice screen without the shot boosts, in the same order of variations.
        std::array<int, 3> chooseBoosts;
        // On the boost-choice screen when the shot boosts are offered there.
        int chooseBoostsWithShots;
    };
    const Row rows[] = {
        {BubbleGrid::AimLine, 7, {11, 14, 9}, {11, 14, 9}, 11}, {BubbleGrid::TripleSwap, 21, {7, 10, 6}, {7, 10, 6}, 7},
        {BubbleGrid::UndoLastMove, 0, {6, 6, 6}, {0, 0, 0}, 0}, {BubbleGrid::Rainbow, 12, {8, 12, 6}, {0, 0, 0}, 8},
        {BubbleGrid::Conie, 15, {14, 18, 12}, {0, 0, 0}, 14},   {BubbleGrid::KarlBoom, 18, {14, 18, 12}, {0, 0, 0}, 14},
    };
    // The order must match the columns of the arrays above, since one index reads both.
    const ModifiedBoostCosts variations[] = {StandardBoostCosts, BoostCostsVariation1, BoostCostsVariation2};
    // Runs through the whole range of type values, so kinds that are no boost are checked as well.
    for (int type = 0; type <= BubbleGrid::AnyOccupied; ++type) {
        SCOPED_TRACE("type " + std::to_string(type));
        const auto boost = static_cast<BubbleType>(type);
        // What holds for a type without a row: no first level and a price of 0 gems.
        Row expected{type, 0, {0, 0, 0}, {0, 0, 0}, 0};
        for (const Row& row : rows) {
            if (row.type == type) {
                expected = row;
            }
        }
        // Extra Ammo does not fit a row: in a level it costs 20 gems in each variation, but on the
        // choice screen its price is in coins.
        if (type == BubbleGrid::ExtraAmmo) {
            EXPECT_EQ(Economy::minLevelForBoost(boost), 9);
            for (const ModifiedBoostCosts v : variations) {
                EXPECT_EQ(Economy::boostPriceInLevel(boost, 40, false, v), (Economy::BoostPrice{gems, 20}));
                EXPECT_EQ(Economy::boostPriceChooseBoosts(boost, 40, false, v),
                          (Economy::BoostPrice{coins, 50 * 30 - 300}));
            }
            continue;
        }
        EXPECT_EQ(Economy::minLevelForBoost(boost), expected.firstLevel);
        for (std::size_t v = 0; v < 3; ++v) {
            EXPECT_EQ(Economy::boostPriceInLevel(boost, 40, false, variations[v]),
                      (Economy::BoostPrice{gems, expected.inLevel[v]}))
                << "variation " << v;
            EXPECT_EQ(Economy::boostPriceChooseBoosts(boost, 40, false, variations[v]),
                      (Economy::BoostPrice{gems, expected.chooseBoosts[v]}))
                << "variation " << v;
        }
        // The shot boosts are checked here with the standard costs only.
        EXPECT_EQ(Economy::boostPriceChooseBoosts(boost, 40, true, StandardBoostCosts),
                  (Economy::BoostPrice{gems, expected.chooseBoostsWithShots}));
    }
}

TEST_F(EconomyTest, ExtraAmmoIsNeverPricedBelowNothingWhateverHighestLevelTheCloudStores)
{
    constexpr int coins = CurrencyInfo::SoftCurrency;
    // The highest coin price there can be, at 50 * 184 - 300 = 8900; stored levels past the last
    // are priced as the last.
    constexpr int lastLevelPrice = 50 * Level::kLastLevel - 300;
    struct Case {
        const char* stored;
        int price;
    };
    // 42949679 is chosen for the multiplication: 50 times it is 2147483950, just past the largest
    // 32-bit int, so the level must be limited before the price is worked out. Level 9 is the
    // first on which Extra Ammo is sold, and a stored 0 or negative number gives no price at all.
    const Case cases[] = {
        {"9", 150},
        {"184", lastLevelPrice},
        {"185", lastLevelPrice},
        {"42949679", lastLevelPrice},
        {"2147483647", lastLevelPrice},
        // Past the range of a level number: damaged, read as level 1.
        {"99999999999999", Economy::notForSale},
        {"-2147483648", Economy::notForSale},
        {"0", Economy::notForSale},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        PersistHelper::persistData(PersistKeys::kHighestUnlockedLevel, c.stored);
        const Economy::BoostPrice choice =
            Economy::boostPriceChooseBoosts(BubbleGrid::ExtraAmmo, 3, false, StandardBoostCosts);
        EXPECT_EQ(choice, (Economy::BoostPrice{coins, c.price}));
        // The level is read back through Level, already brought into range, and must lead to the
        // same price by all three ways: the choice screen, Rainbow for coins in a level, and the
        // plain coin cost.
        const int level = Level::highestUnlockedLevel();
        EXPECT_EQ(Economy::boostPriceInLevel(BubbleGrid::Rainbow, level, true, StandardBoostCosts),
                  (Economy::BoostPrice{coins, c.price}));
        EXPECT_EQ(Economy::softCurrencyCostForBoost(BubbleGrid::ExtraAmmo, level), c.price);
    }
}

TEST_F(EconomyTest, CompletingALevelGivesALifeTheThreeStarGemOnceAndAPlant)
{
    Economy::initialize();
    // Lives stop at five, so two are spent first to leave room for the one each completion gives:
    // 3, then 4, then 5.
    Economy::decrementEnergyCount(2);
    // Set up before the first completion, because it must be listening when the plants are added.
    NotificationRecorder added({"moneyPlantAddedNotification"});

    const Economy::Rewards first = Economy::levelCompleted(5, 3, false);
    EXPECT_EQ(first.at(kRewardsKeyEnergyCount), 1);
    EXPECT_EQ(first.at(kRewardsKeyPearlCount), 1);
    // Ends the test if the key is missing, since the plant is looked up by this id below.
    ASSERT_TRUE(first.contains(kRewardsKeyMoneyPlantID));
    // Level 5 unlocks no boost; the first unlock tried in these tests comes with level 6.
    EXPECT_FALSE(first.contains(kRewardsKeyBoostTypeUnlocked));
    EXPECT_EQ(Economy::getEnergyCount(), 4);
    EXPECT_EQ(Economy::getHardCurrencyCount(), 51);
    EXPECT_TRUE(Level::alreadyCompletedLevelWithThreeStars(5));
    const MoneyPlants::MoneyPlant plant = MoneyPlants::getMoneyPlantByID(first.at(kRewardsKeyMoneyPlantID));
    EXPECT_EQ(plant.coins, 240);
    EXPECT_EQ(plant.state, MoneyPlants::Growing);
    // A new plant still has the whole growing time of its kind ahead of it.
    EXPECT_EQ(plant.remaining, MoneyPlants::timeForPlantType(plant.type));

    // The same level with three stars again: the gem is not given twice, so its key is absent and
    // the balance stays at 51, but the life and a plant of its own come each time.
    const Economy::Rewards second = Economy::levelCompleted(5, 3, false);
    EXPECT_FALSE(second.contains(kRewardsKeyPearlCount));
    EXPECT_EQ(Economy::getHardCurrencyCount(), 51);
    EXPECT_EQ(Economy::getEnergyCount(), 5);
    EXPECT_NE(second.at(kRewardsKeyMoneyPlantID), first.at(kRewardsKeyMoneyPlantID));
    EXPECT_EQ(MoneyPlants::plantCount(), 2);
    EXPECT_EQ(added.posts.size(), 2u);

    // Two stars bring no gem and leave the level unmarked, so the three-star gem for level 6 can
    // still be earned.
    const Economy::Rewards twoStars = Economy::levelCompleted(6, 2, false);
    EXPECT_FALSE(twoStars.contains(kRewardsKeyPearlCount));
    EXPECT_FALSE(Level::alreadyCompletedLevelWithThreeStars(6));
}

TEST_F(EconomyTest, FailingALevelOnlyPlantsASmallerPlant)
{
    Economy::initialize();
    // With one life missing, a life wrongly given would show as 5; at full lives the limit would
    // hide it.
    Economy::decrementEnergyCount(1);
    const Economy::Rewards rewards = Economy::levelFailed(12, false);
    // One entry only, the plant: failing gives neither a life nor a gem, and it takes no life here
    // either.
    EXPECT_EQ(rewards.size(), 1u);
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(rewards.at(kRewardsKeyMoneyPlantID)).coins, 190);
    EXPECT_EQ(Economy::getEnergyCount(), 4);
}

TEST_F(EconomyTest, ThePlantKindIsTheTwoLowBitsOfOneRuleDrawAndTheIdTheNext)
{
    Economy::initialize();
    // Installed after initialize, so that nothing drawn there can use up the script. The low two
    // bits of 0b1110 are 10, which is kind 2, and the higher bits are ignored; 777 becomes the id.
    // If the two draws changed places, the id would be 14 instead.
    zen::Random::installRules(std::make_unique<ScriptedRandom>(std::vector<std::uint32_t>{0b1110, 777}));
    const Economy::Rewards rewards = Economy::levelCompleted(2, 1, false);
    EXPECT_EQ(rewards.at(kRewardsKeyMoneyPlantID), 777);
    EXPECT_EQ(MoneyPlants::getMoneyPlantByID(777).type, MoneyPlants::GoldenAnemone);
}
