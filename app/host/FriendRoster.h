// The people of the desktop's social service: the player's account and a few friends (one with a name beyond
// ASCII), with their highest levels, best scores, picture files and what each does once a day (give a life, give
// extra moves, or ask for a life).
#pragma once

#include <map>
#include <string>
#include <vector>

struct RosterPerson {
    enum class Habit { GivesLife, GivesMoves, AsksForLife };

    std::string id;
    std::string name;
    int highestLevel = 1;
    // Level number to best score.
    std::map<int, int> scores;
    // The picture's file name in the service's pictures folder (the resource tree's "Friends").
    std::string picture;
    Habit habit = Habit::GivesLife;
};

class FriendRoster {
public:
    FriendRoster() = delete;

    static const RosterPerson& player();
    static const std::vector<RosterPerson>& friends();
    // Null for an id that is neither the player nor a friend.
    static const RosterPerson* find(const std::string& id);
};
