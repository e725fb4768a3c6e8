// Economy's boost table: the first level of each boost and its prices in a level and on the boost-choice screen.
#include <algorithm>
#include <array>
#include <cstdint>

#include "game/meta/Economy.h"
#include "game/model/Level.h"
#include "game/model/ShotQueue.h"

namespace {

using BubbleType = BubbleKinds::BubbleType;

constexpr BubbleType kFirstBoost = BubbleKinds::AimLine;
constexpr BubbleType kLastBoost = BubbleKinds::KarlBoom;
constexpr int kBoostCount = kLastBoost - kFirstBoost + 1;
// The one level where Conie is not offered although it is unlocked.
constexpr int kLevelWithoutConie = 26;

struct BoostRow {
    int minLevel;
    // In-level gem price: standard, variation 1, variation 2.
    std::array<int, 3> inLevel;
    // Boost-choice screen gem price, 0 where the screen does not sell it.
    std::array<int, 3> chooseBoosts;
};

// Indexed by type − AimLine.
constexpr std::array<BoostRow, kBoostCount> kBoostTable = {{
    {7, {11, 14, 9}, {11, 14, 9}}, // AimLine
    {21, {7, 10, 6}, {7, 10, 6}},  // TripleSwap
    {0, {6, 6, 6}, {0, 0, 0}},     // UndoLastMove
    {9, {20, 20, 20}, {0, 0, 0}},  // ExtraAmmo (coins on the choice screen)
    {12, {8, 12, 6}, {0, 0, 0}},   // Rainbow
    {15, {14, 18, 12}, {0, 0, 0}}, // Conie
    {18, {14, 18, 12}, {0, 0, 0}}, // KarlBoom
}};

const BoostRow* rowFor(BubbleType type)
{
    if (type < kFirstBoost || type > kLastBoost) {
        return nullptr;
    }
    return &kBoostTable[static_cast<std::size_t>(type - kFirstBoost)];
}

std::size_t column(ModifiedBoostCosts variation)
{
    return variation == BoostCostsVariation1 || variation == BoostCostsVariation2 ? static_cast<std::size_t>(variation)
                                                                                  : 0;
}

} // namespace

int Economy::minLevelForBoost(BubbleType type)
{
    const BoostRow* row = rowFor(type);
    return row ? row->minLevel : 0;
}

bool Economy::boostAvailableAtLevel(BubbleType type, int level)
{
    if (type == BubbleKinds::Conie && level == kLevelWithoutConie) {
        return false;
    }
    return level >= minLevelForBoost(type);
}

std::vector<BubbleType> Economy::availableBoosts(int level)
{
    std::vector<BubbleType> boosts;
    for (int type = kFirstBoost; type <= kLastBoost; ++type) {
        if (boostAvailableAtLevel(static_cast<BubbleType>(type), level)) {
            boosts.push_back(static_cast<BubbleType>(type));
        }
    }
    return boosts;
}

int Economy::boostTypeUnlockedFromCompletingLevel(int level)
{
    for (int type = kFirstBoost; type <= kLastBoost; ++type) {
        if (minLevelForBoost(static_cast<BubbleType>(type)) == level + 1) {
            return type;
        }
    }
    return BubbleKinds::AnyOccupied;
}

int Economy::forcedType(int level)
{
    const int unlocked = boostTypeUnlockedFromCompletingLevel(level - 1);
    const bool forced =
        unlocked == BubbleKinds::AimLine || unlocked == BubbleKinds::TripleSwap || unlocked == BubbleKinds::ExtraAmmo;
    return forced ? unlocked : BubbleKinds::AnyOccupied;
}

int Economy::softCurrencyCostForBoost(BubbleType type, int level)
{
    // The level may be the highest unlocked one, which the cloud or a coupon can set to any number: priced as
    // the last level at most, in a wide type, so that no price wraps into a gift of coins.
    const std::int64_t heldLevel = std::clamp(level, 1, Level::kLastLevel);
    if (type != BubbleKinds::ExtraAmmo || heldLevel < minLevelForBoost(type)) {
        return notForSale;
    }
    return static_cast<int>(50 * heldLevel - 300);
}

Economy::BoostPrice Economy::boostPriceInLevel(BubbleType type, int level, bool rainbowForCoins,
                                               ModifiedBoostCosts variation)
{
    if (rainbowForCoins && type == BubbleKinds::Rainbow) {
        return {CurrencyInfo::SoftCurrency, softCurrencyCostForBoost(BubbleKinds::ExtraAmmo, level)};
    }
    const BoostRow* row = rowFor(type);
    return {CurrencyInfo::HardCurrency, row ? row->inLevel[column(variation)] : 0};
}

Economy::BoostPrice Economy::boostPriceChooseBoosts(BubbleType type, int, bool boostFishOnChooseBoosts,
                                                    ModifiedBoostCosts variation)
{
    if (type == BubbleKinds::ExtraAmmo) {
        return {CurrencyInfo::SoftCurrency,
                softCurrencyCostForBoost(BubbleKinds::ExtraAmmo, Level::highestUnlockedLevel())};
    }
    if (boostFishOnChooseBoosts && ShotQueue::isBoostShot(type)) {
        return boostPriceInLevel(type, 1, false, StandardBoostCosts);
    }
    const BoostRow* row = rowFor(type);
    return {CurrencyInfo::HardCurrency, row ? row->chooseBoosts[column(variation)] : 0};
}
