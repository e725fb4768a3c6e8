#include "game/meta/MoneyPlants.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

#include "engine/base/BoxedValue.h"
#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "engine/base/Random.h"

namespace {

constexpr const char* kAddedNotification = "moneyPlantAddedNotification";
constexpr const char* kRemovedNotification = "moneyPlantRemovedNotification";
constexpr const char* kTickedNotification = "moneyPlantTimerTickedNotification";
constexpr const char* kReadyNotification = "moneyPlantReadyNotification";
// Ids are drawn below this, so that every id is a positive int.
constexpr unsigned kIdModulus = 2147483647u;

void postPlantNotice(const char* name, int id, int remaining)
{
    zen::NotificationCenter::shared().post(
        name, new zen::BoxedValue(zen::ValueMap{{"idKey", zen::Value(id)}, {"timeKey", zen::Value(remaining)}}));
}

} // namespace

std::vector<MoneyPlants::MoneyPlant> MoneyPlants::plants;
bool MoneyPlants::storedGardenUnreadable = false;

void MoneyPlants::MoneyPlant::update()
{
    if (state == Ready) {
        if (readyPending) {
            // Cleared before posting, so the owed notice goes out once.
            readyPending = false;
            postPlantNotice(kReadyNotification, id, remaining);
        }
        return;
    }
    // Notices carry the seconds before this tick: a plant with 3 left posts ticks with 3 and 2,
    // then the ready notice with 1.
    const int before = remaining;
    remaining -= 1;
    if (before <= 1) {
        // A plant restored with no time left is already ready; this also catches 0 from a damaged save.
        remaining = 0;
        state = Ready;
        // Posted last, after the state is set: an observer then sees a ripe plant and may collect
        // it, after which this object must not be touched again.
        postPlantNotice(kReadyNotification, id, before);
    } else {
        postPlantNotice(kTickedNotification, id, before);
    }
}

MoneyPlants::MoneyPlant MoneyPlants::addPlant(int coins, MoneyPlantType type)
{
    return addPlant(coins, timeForPlantType(type), getUniqueID(), Growing, type);
}

MoneyPlants::MoneyPlant MoneyPlants::addPlant(int coins, int remaining, int id, MoneyPlantState state,
                                              MoneyPlantType type)
{
    MoneyPlant plant;
    plant.coins = coins;
    plant.id = id;
    plant.remaining = remaining;
    plant.state = state;
    plant.type = type;
    // Neither the id nor the time is checked, so a restored plant keeps its values and a repeated
    // id is possible.
    plants.push_back(plant);
    zen::NotificationCenter::shared().post(kAddedNotification);
    return plant;
}

int MoneyPlants::getUniqueID()
{
    std::unordered_set<int> taken;
    for (const MoneyPlant& plant : plants) {
        taken.insert(plant.id);
    }
    // Draws again on 0 or on an id in use, so the result is unique among the present plants only;
    // the id of a collected plant may return.
    while (true) {
        const int id = static_cast<int>(zen::Random::rules().next32() % kIdModulus);
        // 0 would not be a positive id.
        if (id != 0 && !taken.contains(id)) {
            return id;
        }
    }
}

int MoneyPlants::timeForPlantType(MoneyPlantType type)
{
    switch (type) {
    case GoldenSeaweed: return 7200;
    case GoldenSponge: return 14400;
    case GoldenAnemone: return 43200;
    case GoldenCoral: return 64800;
    }
    return 0;
}

std::string MoneyPlants::displayTitle(MoneyPlantType type)
{
    switch (type) {
    case GoldenSeaweed: return "Golden Seaweed";
    case GoldenSponge: return "Golden Sponge";
    case GoldenAnemone: return "Golden Anemone";
    case GoldenCoral: return "Golden Coral";
    }
    return {};
}

std::string MoneyPlants::spriteName(bool ripe)
{
    return ripe ? "iconMoneyDivize.png" : "iconMoneyDivize-baby.png";
}

int MoneyPlants::plantCount()
{
    return static_cast<int>(plants.size());
}

MoneyPlants::MoneyPlant MoneyPlants::getMoneyPlant(int index)
{
    // Must come before the clamp, whose upper bound would be -1 in an empty garden. Otherwise an
    // index of 9 among 3 plants gives the last one, and -2 the first.
    if (plants.empty()) {
        zen::log::warning("MoneyPlants: plant %d asked for in an empty garden", index);
        return unknownPlant();
    }
    return plants[static_cast<std::size_t>(std::clamp(index, 0, plantCount() - 1))];
}

MoneyPlants::MoneyPlant MoneyPlants::getMoneyPlantByID(int id)
{
    const auto found = std::find_if(plants.begin(), plants.end(), [id](const MoneyPlant& p) { return p.id == id; });
    return found == plants.end() ? unknownPlant() : *found;
}

bool MoneyPlants::plantIsReady(int id)
{
    // The unknown plant reads as ready, but there is nothing to collect.
    const MoneyPlant plant = getMoneyPlantByID(id);
    return plant.id == id && plant.state == Ready;
}

int MoneyPlants::availablePlantsCount()
{
    return static_cast<int>(
        std::count_if(plants.begin(), plants.end(), [](const MoneyPlant& p) { return p.state == Ready; }));
}

void MoneyPlants::removePlantByID(int id)
{
    const auto found = std::find_if(plants.begin(), plants.end(), [id](const MoneyPlant& p) { return p.id == id; });
    if (found != plants.end()) {
        plants.erase(found);
    }
    zen::NotificationCenter::shared().post(kRemovedNotification);
}

void MoneyPlants::update()
{
    // An observer may collect or plant while a notice is posted, which moves the plants after it: each plant of
    // the garden as it stood is found again by id (the n-th of a repeated id) before its tick.
    std::vector<int> ids;
    ids.reserve(plants.size());
    for (const MoneyPlant& plant : plants) {
        ids.push_back(plant.id);
    }
    std::unordered_map<int, int> seen;
    for (const int id : ids) {
        // For ids 7, 4, 7 the second 7 gets skip 1 and passes over the first match. The lambda
        // holds skip by reference, so the countdown survives copies of the predicate, and it only
        // moves on plants with this id.
        int skip = seen[id]++;
        const auto found = std::find_if(plants.begin(), plants.end(),
                                        [id, &skip](const MoneyPlant& p) { return p.id == id && skip-- == 0; });
        // A plant removed by an observer during this pass is passed over, and one added during it
        // waits for the next update(). The iterator may be invalid after the tick, so it is not
        // used again.
        if (found != plants.end()) {
            found->update();
        }
    }
}

void MoneyPlants::clear()
{
    plants.clear();
    // Forgotten with the plants, so the garden counts as readable again until a load finds
    // otherwise.
    storedGardenUnreadable = false;
}

void MoneyPlants::restorePlants(std::vector<MoneyPlant> kept)
{
    plants = std::move(kept);
    // The garden bar redraws its pots on this notice.
    zen::NotificationCenter::shared().post(kRemovedNotification);
}

MoneyPlants::MoneyPlant MoneyPlants::unknownPlant()
{
    MoneyPlant plant;
    // getUniqueID() gives positive ids only, so -1 cannot match a plant it numbered. Coins stay 0.
    plant.id = -1;
    plant.state = Ready;
    return plant;
}
