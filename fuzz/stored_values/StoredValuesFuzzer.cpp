// A stored value can be damaged in any way (a bit flip, an edit, a half-written page): no bytes under any key the
// game reads at start may crash it, read as a negative count, or restore a plant that pays less than nothing or
// ripens later than a fresh one. The first byte chooses whether the rest is stored raw or as the game encodes a
// text (base64 of the key's padding and the text), so both the decoder and the readers behind it are reached.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/base/Base64.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "game/meta/BoostInventory.h"
#include "game/meta/Economy.h"
#include "game/meta/EnergyTimer.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/TimedProgress.h"
#include "game/model/Level.h"

namespace {

std::vector<std::string> storedKeys()
{
    using namespace PersistKeys;
    std::vector<std::string> keys = {kHighestUnlockedLevel,
                                     kEnergyCount,
                                     kPearlCount,
                                     kCoinCount,
                                     kAppCloseTime,
                                     kEnergyTimerSecondsLeft,
                                     kMoneyPlants,
                                     Level::highScoreLevelKey(1),
                                     Level::starCountLevelKey(1)};
    for (int type = BubbleGrid::AimLine; type <= BubbleGrid::KarlBoom; ++type) {
        keys.push_back(BoostInventory::persistKey(static_cast<BubbleGrid::BubbleType>(type)));
    }
    return keys;
}

void check(bool holds)
{
    if (!holds) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    zen::log::setMinimumLevel(zen::LogLevel::Error);
    // The garden's scratch file goes to a folder of the fuzzer's own, never the player's.
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("zambora-fuzz-stored-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    zen::FileUtils::shared().setWritablePath(folder.string());
    // A path that cannot be a database keeps the store in memory: no disk write per input.
    zen::KeyValueStore::resetShared("/");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0) {
        return 0;
    }
    const bool encode = (data[0] & 1) != 0;
    const std::string bytes(reinterpret_cast<const char*>(data + 1), size - 1);
    zen::KeyValueStore& store = zen::KeyValueStore::shared();
    for (const std::string& key : storedKeys()) {
        store.set(key, encode ? zen::base64::encode(PersistHelper::padding(key) + bytes) : bytes);
    }

    check(Economy::getSoftCurrencyCount() >= 0);
    check(Economy::getHardCurrencyCount() >= 0);
    check(Economy::getEnergyCount() >= 0);
    check(Level::highestUnlockedLevel() >= 0);
    check(Level::highScoreForLevel(1) >= 0);
    check(Level::starCountForLevel(1) >= 0);
    for (int type = BubbleGrid::AimLine; type <= BubbleGrid::KarlBoom; ++type) {
        check(BoostInventory::getCount(static_cast<BubbleGrid::BubbleType>(type)) >= 0);
    }
    TimedProgress::secondsSinceCounted();
    EnergyTimer::setup();
    check(EnergyTimer::getRemainingSeconds() >= 0 && EnergyTimer::getRemainingSeconds() <= EnergyTimer::refillSeconds);
    MoneyPlants::loadPersistedPlants();
    for (int i = 0; i < MoneyPlants::plantCount(); ++i) {
        const MoneyPlants::MoneyPlant plant = MoneyPlants::getMoneyPlant(i);
        check(plant.coins >= 0);
        check(plant.remaining >= 0 && plant.remaining <= MoneyPlants::timeForPlantType(plant.type));
    }

    MoneyPlants::clear();
    EnergyTimer::reset();
    PersistHelper::reset();
    return 0;
}
