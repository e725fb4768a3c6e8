// How the garden is saved: a property-list dictionary, one entry per plant keyed by its id, kept as text under
// the garden's key. The text is also written to a scratch file in the writable folder when it is saved.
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
#include "game/meta/TimedProgress.h"

namespace {

constexpr const char* kSaveScratchFile = "893jhf5349090.plist";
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

bool MoneyPlants::persistPlants()
{
    if (storedGardenUnreadable) {
        zen::log::warning("MoneyPlants: the stored garden could not be read this run; it is not saved over");
        return false;
    }
    zen::ValueMap root;
    for (const MoneyPlant& plant : plants) {
        root[std::to_string(plant.id)] = zen::ValueMap{
            {kCoinsKey, zen::Value(plant.coins)},
            {kRemainingKey, zen::Value(plant.remaining)},
            {kTypeKey, zen::Value(static_cast<int>(plant.type))},
        };
    }
    const std::string text = zen::plist::write(zen::Value(std::move(root)));
    if (text.empty()) {
        zen::log::warning(
            "MoneyPlants: the garden could not be written as a property list; the one saved before stays");
        return false;
    }
    // The scratch file only carries the text: failing to write it must not keep an older garden stored, whose
    // collected plants would come back on the next start.
    const std::string path = zen::FileUtils::shared().writablePath() + kSaveScratchFile;
    if (!zen::FileUtils::writeBytesAtomically(path, text)) {
        zen::log::warning("MoneyPlants: could not write %s; the garden is saved without it", kSaveScratchFile);
    }
    PersistHelper::persistData(PersistKeys::kMoneyPlants, text);
    return true;
}

void MoneyPlants::loadPersistedPlants()
{
    plants.clear();
    storedGardenUnreadable = false;
    const std::optional<std::string> stored = PersistHelper::findData(PersistKeys::kMoneyPlants);
    if (!stored) {
        return;
    }
    if (PersistHelper::wasUnreadable(PersistKeys::kMoneyPlants)) {
        storedGardenUnreadable = true;
        return;
    }
    // A garden that does not read is kept as stored and never saved over this run, so its plants come back once
    // it reads again; the plants earned meanwhile live in memory only.
    const zen::Value parsed = zen::plist::parse(*stored, "stored garden");
    if (parsed.type() != zen::Value::Type::Map) {
        storedGardenUnreadable = true;
        PersistHelper::reportUnreadable(PersistKeys::kMoneyPlants, "is not a property-list dictionary");
        return;
    }
    const zen::ValueMap& root = parsed.asValueMap();
    const std::int64_t closedSeconds = TimedProgress::secondsSinceCounted();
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
        if (plant.coins < 0) {
            zen::log::warning("MoneyPlants: saved plant \"%s\" holds %d coins; it gives none", key.c_str(),
                              plant.coins);
            plant.coins = 0;
        }
        plant.type = static_cast<MoneyPlantType>(zen::valueForKey(fields, kTypeKey).asInt());
        plant.remaining =
            remainingAfterClosedTime(zen::valueForKey(fields, kRemainingKey).asInt(), closedSeconds, plant.type);
        const bool ripe = plant.remaining == 0;
        plant.state = ripe ? Ready : Growing;
        plant.readyPending = ripe;
        plants.push_back(plant);
    }
}
