// How the garden is saved: a property-list dictionary, one entry per plant keyed by its id, kept as text under
// the garden's key. The text passes through a scratch file in the writable folder on its way in and out.
#include <algorithm>
#include <climits>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/io/FileUtils.h"
#include "engine/io/PropertyList.h"
#include "game/meta/MoneyPlants.h"
#include "game/meta/PersistHelper.h"
#include "game/meta/PersistKeys.h"
#include "game/meta/StoredNumber.h"

namespace {

constexpr const char* kSaveScratchFile = "893jhf5349090.plist";
constexpr const char* kLoadScratchFile = "kjfsd78953h98043.plist";
constexpr const char* kCoinsKey = "4hjfs90hjfsdfsd";
constexpr const char* kRemainingKey = "0jklnmjk7hhjk";
constexpr const char* kTypeKey = "uejsd9fn4vibhdnslcifh";

// Seconds left once the time the app was closed is taken off: never below 0, and never above the plant's own
// ripening time, so a clock moved back cannot make a plant take longer than a fresh one.
int remainingAfterClosedTime(std::int64_t stored, std::int64_t closedSeconds, MoneyPlants::MoneyPlantType type)
{
    return static_cast<int>(std::clamp<std::int64_t>(stored - closedSeconds, 0, MoneyPlants::timeForPlantType(type)));
}

} // namespace

void MoneyPlants::persistPlants()
{
    zen::ValueMap root;
    for (const MoneyPlant& plant : plants) {
        root[std::to_string(plant.id)] = zen::ValueMap{
            {kCoinsKey, zen::Value(plant.coins)},
            {kRemainingKey, zen::Value(plant.remaining)},
            {kTypeKey, zen::Value(static_cast<int>(plant.type))},
        };
    }
    const std::string path = zen::FileUtils::shared().writablePath() + kSaveScratchFile;
    if (!zen::plist::writeFileAtomically(zen::Value(std::move(root)), path)) {
        zen::log::warning("MoneyPlants: could not write %s; the garden saved before stays", kSaveScratchFile);
        return;
    }
    const std::optional<std::string> text = zen::FileUtils::shared().readText(path);
    if (!text) {
        zen::log::warning("MoneyPlants: could not read back %s; the garden saved before stays", kSaveScratchFile);
        return;
    }
    PersistHelper::persistData(PersistKeys::kMoneyPlants, *text);
}

void MoneyPlants::loadPersistedPlants()
{
    plants.clear();
    const std::string text = PersistHelper::getData(PersistKeys::kMoneyPlants);
    if (text.empty()) {
        return;
    }
    const std::string path = zen::FileUtils::shared().writablePath() + kLoadScratchFile;
    if (!zen::FileUtils::writeBytesAtomically(path, text)) {
        zen::log::warning("MoneyPlants: could not write %s; the garden starts empty this run", kLoadScratchFile);
        return;
    }
    // A garden that does not parse restores empty; its stored text is left alone, only the next save replaces it.
    const zen::ValueMap root = zen::plist::readDictionaryFile(path);
    const std::int64_t closedSeconds =
        zen::Clock::current().wallSeconds() - StoredNumber::readInt64(PersistKeys::kAppCloseTime);
    if (closedSeconds < 0) {
        zen::log::info("MoneyPlants: the clock is %lld s behind the time the app was closed",
                       static_cast<long long>(-closedSeconds));
    }
    for (const auto& [key, entry] : root) {
        if (entry.type() != zen::Value::Type::Map) {
            zen::log::warning("MoneyPlants: saved plant \"%s\" is %s, not a dictionary; skipped", key.c_str(),
                              zen::typeName(entry.type()));
            continue;
        }
        const zen::ValueMap& fields = entry.asValueMap();
        MoneyPlant plant;
        plant.id = static_cast<int>(std::clamp<std::int64_t>(StoredNumber::parse(key), INT_MIN, INT_MAX));
        plant.coins = zen::valueForKey(fields, kCoinsKey).asInt();
        plant.type = static_cast<MoneyPlantType>(zen::valueForKey(fields, kTypeKey).asInt());
        plant.remaining =
            remainingAfterClosedTime(zen::valueForKey(fields, kRemainingKey).asInt(), closedSeconds, plant.type);
        const bool ripe = plant.remaining == 0;
        plant.state = ripe ? Ready : Growing;
        plant.readyPending = ripe;
        plants.push_back(plant);
    }
}
