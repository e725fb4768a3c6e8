// The rule book of the game's money: the three balances (coins, gems, lives) kept through PersistHelper, what
// levels pay, what boosts, continues and refills cost, and from which level each boost is offered.
// All static; main thread only.
#pragma once

#include <climits>
#include <map>
#include <string>
#include <vector>

#include "game/base/GameTypes.h"
#include "game/meta/CurrencyInfo.h"

// A price-test variation; this game always plays the standard one.
enum ModifiedBoostCosts : int {
    StandardBoostCosts = 0,
    BoostCostsVariation1 = 1,
    BoostCostsVariation2 = 2,
};

class Economy {
public:
    using BubbleType = BubbleKinds::BubbleType;

    struct BoostPrice {
        int currency = CurrencyInfo::HardCurrency; // a CurrencyInfo::CurrencyType value
        int amount = 0;
        bool operator==(const BoostPrice&) const = default;
    };
    // A price amount that means: not for sale this way.
    static constexpr int notForSale = INT_MAX;

    using Rewards = std::map<std::string, int>;

    Economy() = delete;

    static int getSoftCurrencyCount();
    static int getHardCurrencyCount();
    static int getEnergyCount();
    // Balances stay within 0 and the largest int; lives within 0 and maxEnergyCount() when incremented.
    static void incrementSoftCurrencyCount(int n);
    static void incrementHardCurrencyCount(int n);
    static void decrementSoftCurrencyCount(int n);
    // Also marks gems as spent this session.
    static void decrementHardCurrencyCount(int n);
    static void incrementEnergyCount(int n);
    static void decrementEnergyCount(int n);
    static void rechargeEnergy();
    static bool fullEnergy();
    static int maxEnergyCount() { return 5; }
    static int energyRechargePearlCount(ModifiedBoostCosts variation);

    // First start: 5 lives, 50 gems, 2000 coins, each only where no balance is stored yet, all in one
    // transaction. Call after PersistHelper::initialize.
    static void initialize();
    static bool pearlsSpent();
    static void resetPearlsSpent();
    static bool alreadyPurchasedStarterPack();
    static void userCompletedFirstPurchase();
    static bool userHasCompletedFirstPurchase();

    static int softCurrencyRewardForCompletingLevel(int level);
    static int softCurrencyRewardForFailingLevel(int level);
    static int hardCurrencyRewardForCompletingLevel() { return 1; }
    static bool wantMoneyPlant(int level, bool flag);
    // Give the level's rewards and say what was given, under the rewardsKey... names.
    static Rewards levelCompleted(int level, int stars, bool flag);
    static Rewards levelFailed(int level, bool flag);

    static int additionalFishForContinue(int level);
    static int hardCurrencyCostForContinueOnLevel(int level, ModifiedBoostCosts variation);

    static int minLevelForBoost(BubbleType type);
    static bool boostAvailableAtLevel(BubbleType type, int level);
    static std::vector<BubbleType> availableBoosts(int level);
    // A BubbleType value; AnyOccupied when finishing this level unlocks no boost.
    static int boostTypeUnlockedFromCompletingLevel(int level);
    // The boost handed out for free on the level where it first appears, or AnyOccupied.
    static int forcedType(int level);
    static int softCurrencyCostForBoost(BubbleType type, int level);
    static BoostPrice boostPriceInLevel(BubbleType type, int level, bool rainbowForCoins, ModifiedBoostCosts variation);
    static BoostPrice boostPriceChooseBoosts(BubbleType type, int level, bool boostFishOnChooseBoosts,
                                             ModifiedBoostCosts variation);

    // Back to a fresh launch: no gems spent this session.
    static void reset();

private:
    static Rewards plantMoneyPlant(int level, bool flag, int coins, Rewards rewards);

    static bool pearlsSpentThisSession;
};

inline constexpr const char* kRewardsKeyBoostTypeUnlocked = "rewardsKeyBoostTypeUnlocked";
inline constexpr const char* kRewardsKeyPearlCount = "rewardsKeyPearlCount";
inline constexpr const char* kRewardsKeyEnergyCount = "rewardsKeyEnergyCount";
inline constexpr const char* kRewardsKeyMoneyPlantID = "rewardsKeyMoneyPlantID";
