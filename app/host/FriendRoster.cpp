#include "app/host/FriendRoster.h"

namespace {

// A best score for every level below the friend's highest one: steady but different from friend to friend.
std::map<int, int> scoresUpTo(int highestLevel, int seed)
{
    std::map<int, int> scores;
    for (int level = 1; level < highestLevel; ++level) {
        scores[level] = 600 + (level * 37 + seed * 91) % 1400;
    }
    return scores;
}

// Portraits drawn by the asset tools into the resource tree's "Friends" folder: the player's is the first.
RosterPerson person(std::string id, std::string name, int highestLevel, int seed, RosterPerson::Habit habit)
{
    RosterPerson p;
    p.picture = "portrait-" + std::to_string(seed + 1) + ".png";
    p.id = std::move(id);
    p.name = std::move(name);
    p.highestLevel = highestLevel;
    p.scores = scoresUpTo(highestLevel, seed);
    p.habit = habit;
    return p;
}

} // namespace

const RosterPerson& FriendRoster::player()
{
    static const RosterPerson account = person("100000001", "Robin Vale", 1, 0, RosterPerson::Habit::GivesLife);
    return account;
}

const std::vector<RosterPerson>& FriendRoster::friends()
{
    using Habit = RosterPerson::Habit;
    static const std::vector<RosterPerson> all = {
        person("100000002", "Mia Torres", 23, 1, Habit::GivesLife),
        person("100000003",
               "J\xC3\xB6rg \xC3\x85"
               "berg",
               9, 2, Habit::AsksForLife),
        person("100000004", "Sam Okafor", 41, 3, Habit::GivesMoves),
        person("100000005", "Priya Raman", 4, 4, Habit::GivesLife),
    };
    return all;
}

const RosterPerson* FriendRoster::find(const std::string& id)
{
    if (id == player().id) {
        return &player();
    }
    for (const RosterPerson& each : friends()) {
        if (each.id == id) {
            return &each;
        }
    }
    return nullptr;
}
