/*
 * Applies the rules for coins, gems and lives: reading and changing the stored balances, setting
 * the starting amounts, and working out level rewards and continue prices. The increment and
 * decrement methods go through storeBalance(), which clamps, records and writes; initialize()
 * instead writes its amounts directly. levelCompleted() and levelFailed() combine these with
 * MoneyPlants and TimedProgress and return a map of what was earned. The pearls-spent flag is the
 * only state kept in memory here.
 */
#include "game/meta/Economy.h"

#include <algorithm>
#include <cstdint>

#include "engine/base/Log.h"
#include "engine/base/Random.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/BalanceLedger.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/ProgressTransaction.h"
#include "game/meta/StoredNumber.h"
#include "game/meta/TimedProgress.h"
#include "game/model/Level.h"

namespace {

constexpr int kStartingLives = 5;
constexpr int kStartingGems = 50;
constexpr int kStartingCoins = 2000;

// Adds in a wide type so that no balance overflows into a negative value.
void storeBalance(const char* key, std::int64_t current, std::int64_t change, std::int64_t ceiling)
{
    // A cost above the balance is not refused or reported: 20 coins less 30 stores 0. Whether the
    // player can afford something has to be settled before the call.
    const std::int64_t next = std::clamp<std::int64_t>(current + change, 0, ceiling);
    BalanceLedger::record(key, current, next);
    StoredNumber::write(key, next);
}

} // namespace

bool Economy::pearlsSpentThisSession = false;

int Economy::getSoftCurrencyCount()
{
    return StoredNumber::readCount(PersistKeys::kCoinCount);
}

int Economy::getHardCurrencyCount()
{
    return StoredNumber::readCount(PersistKeys::kPearlCount);
}

int Economy::getEnergyCount()
{
    return StoredNumber::readCount(PersistKeys::kEnergyCount);
}

void Economy::incrementSoftCurrencyCount(int n)
{
    storeBalance(PersistKeys::kCoinCount, getSoftCurrencyCount(), n, INT_MAX);
}

void Economy::incrementHardCurrencyCount(int n)
{
    storeBalance(PersistKeys::kPearlCount, getHardCurrencyCount(), n, INT_MAX);
}

void Economy::decrementSoftCurrencyCount(int n)
{
    // Widened before the sign changes, because the negative of INT_MIN does not fit in an int.
    storeBalance(PersistKeys::kCoinCount, getSoftCurrencyCount(), -std::int64_t{n}, INT_MAX);
}

void Economy::decrementHardCurrencyCount(int n)
{
    storeBalance(PersistKeys::kPearlCount, getHardCurrencyCount(), -std::int64_t{n}, INT_MAX);
    // Marks the session whatever the amount was; spending coins has no such mark.
    pearlsSpentThisSession = true;
}

void Economy::incrementEnergyCount(int n)
{
    // Unlike coins and gems, lives are capped at maxEnergyCount() when added, so with one life
    // missing, adding 3 gains only 1.
    storeBalance(PersistKeys::kEnergyCount, getEnergyCount(), n, maxEnergyCount());
}

void Economy::decrementEnergyCount(int n)
{
    // Full lives start the timer now: stored with it, a restart does not count the time before as time away.
    const int lives = getEnergyCount();
    ProgressTransaction transaction;
    // Only the floor: lives given beyond the cap elsewhere (gifts) are not taken away here.
    storeBalance(PersistKeys::kEnergyCount, lives, -std::int64_t{n}, INT_MAX);
    // Read back rather than worked out: a write that failed leaves the lives full, and the timer unstarted.
    if (lives == maxEnergyCount() && !fullEnergy()) {
        // Reached only on the step from exactly full to not full; when lives were already short,
        // nothing is saved here and the timer is left alone.
        TimedProgress::save();
    }
    transaction.commit();
}

void Economy::rechargeEnergy()
{
    // Adding the whole cap fills up from any count, since the sum is clamped to that cap.
    incrementEnergyCount(maxEnergyCount());
}

bool Economy::fullEnergy()
{
    return getEnergyCount() == maxEnergyCount();
}

int Economy::energyRechargePearlCount(ModifiedBoostCosts variation)
{
    switch (variation) {
    case BoostCostsVariation1: return 20;
    case BoostCostsVariation2: return 12;
    default: return 15;
    }
}

void Economy::initialize()
{
    // Each balance on its own: a start killed half-way, or a credit stored before set-up, keeps what is there.
    zen::KeyValueStore::Transaction transaction;
    bool wrote = false;
    for (const auto& [key, amount] :
         {std::pair{PersistKeys::kEnergyCount, kStartingLives}, std::pair{PersistKeys::kPearlCount, kStartingGems},
          std::pair{PersistKeys::kCoinCount, kStartingCoins}}) {
        // Asks whether the key is stored and not what it holds, so a balance spent down to 0 is
        // not filled up again at the next start.
        if (!PersistHelper::isStored(key)) {
            StoredNumber::write(key, amount);
            wrote = true;
        }
    }
    if (!wrote) {
        zen::log::debug("LegacyData: skipped initialzing economy");
        // Nothing was written, so there is nothing to commit.
        return;
    }
    if (transaction.commit()) {
        zen::log::debug("LegacyData: initialized economy");
    }
}

bool Economy::pearlsSpent()
{
    return pearlsSpentThisSession;
}

void Economy::resetPearlsSpent()
{
    pearlsSpentThisSession = false;
}

bool Economy::alreadyPurchasedStarterPack()
{
    // Any non-empty text counts as bought; the stored value itself is not compared.
    return !PersistHelper::getData(PersistKeys::kStarterPackBought).empty();
}

void Economy::userCompletedFirstPurchase()
{
    PersistHelper::persistData(PersistKeys::kFirstPurchaseCompleted, PersistKeys::kFirstPurchaseCompletedValue);
}

bool Economy::userHasCompletedFirstPurchase()
{
    return !PersistHelper::getData(PersistKeys::kFirstPurchaseCompleted).empty();
}

int Economy::softCurrencyRewardForCompletingLevel(int level)
{
    // Grows by 20 a level: 160 coins for level 1, 340 for level 10. levelCompleted() puts them
    // into a money plant instead of adding them to the balance.
    return 20 * level + 140;
}

int Economy::softCurrencyRewardForFailingLevel(int level)
{
    // Exactly half the reward for completing the same level: 170 coins for level 10 against 340.
    return 10 * level + 70;
}

bool Economy::wantMoneyPlant(int, bool)
{
    // Both arguments are ignored, so each completed or failed level plants one.
    return true;
}

Economy::Rewards Economy::levelCompleted(int level, int stars, bool flag)
{
    // Spans the life, the three-star mark, the gems and the plant, so that they are committed
    // together at the end.
    ProgressTransaction transaction;
    Rewards rewards;
    // Reports 1 even at full lives, when the cap leaves the stored count unchanged.
    rewards[kRewardsKeyEnergyCount] = 1;
    incrementEnergyCount(1);
    // The mark set inside this block makes the gems a one-time reward per level. On other
    // completions the pearl key is absent from the map, not 0.
    if (stars == 3 && !Level::alreadyCompletedLevelWithThreeStars(level)) {
        Level::completedLevelWithThreeStars(level);
        const int gems = hardCurrencyRewardForCompletingLevel();
        if (gems != 0) {
            incrementHardCurrencyCount(gems);
        }
        rewards[kRewardsKeyPearlCount] = gems;
    }
    rewards = plantMoneyPlant(level, flag, softCurrencyRewardForCompletingLevel(level), std::move(rewards));
    transaction.commit();
    return rewards;
}

Economy::Rewards Economy::levelFailed(int level, bool flag)
{
    // Starts from an empty map, so a failed level brings neither a life nor gems, and the plant's
    // id is the only entry it can return.
    return plantMoneyPlant(level, flag, softCurrencyRewardForFailingLevel(level), {});
}

Economy::Rewards Economy::plantMoneyPlant(int level, bool flag, int coins, Rewards rewards)
{
    if (wantMoneyPlant(level, flag)) {
        // The mask keeps the two lowest bits, giving a type from 0 to 3: a draw of 14 becomes 2.
        // Each plant takes one number from the shared rules generator, so an extra draw here would
        // shift the results of later ones.
        const auto type = static_cast<MoneyPlants::MoneyPlantType>(zen::Random::rules().next32() & 3u);
        rewards[kRewardsKeyMoneyPlantID] = MoneyPlants::addPlant(coins, type).id;
        // Saved at once: a plant shown on the map is a plant on disk.
        TimedProgress::save();
    }
    return rewards;
}

int Economy::additionalFishForContinue(int)
{
    return 6;
}

int Economy::hardCurrencyCostForContinueOnLevel(int level, ModifiedBoostCosts variation)
{
    if (level <= 10) {
        return 1;
    }
    if (level <= 20) {
        // Rises by 2 a level, from 2 gems on level 11 to 20 on level 20. The price variation
        // matters only from level 21, where the default stays at 20.
        return 2 * (level - 10);
    }
    switch (variation) {
    case BoostCostsVariation1: return 28;
    case BoostCostsVariation2: return 16;
    default: return 20;
    }
}

void Economy::reset()
{
    // The stored balances are not touched.
    pearlsSpentThisSession = false;
}
