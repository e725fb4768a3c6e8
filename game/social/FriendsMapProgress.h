// The friends' highest levels as the cloud last delivered them, for the level map to show beside its buttons.
// Process-wide, for the run; main thread only. Every change is posted as kChangedNotification on the engine's
// notification centre, so the map refreshes without the writers knowing it.
#pragma once

#include <map>
#include <string>
#include <vector>

class FriendsMapProgress {
public:
    static constexpr const char* kChangedNotification = "friendsMapProgressChangedNotification";
    // A friend's user id -> that friend's highest level.
    using FriendLevels = std::map<std::string, int>;

    FriendsMapProgress() = delete;

    // Parallel lists, read up to the shorter: they take the place of the ones known before. Entries without a
    // user id and levels that are not 1..184 are left out; the player's own entry is kept.
    static void setData(const std::vector<std::string>& levels, const std::vector<std::string>& userIds);
    static void clear();
    // The friends at levels first..last; a friend listed twice there keeps the later level.
    static FriendLevels friendsBetween(int first, int last);
    // Whether any friend is at levels first..last, without building the list.
    static bool anyBetween(int first, int last);

private:
    struct Entry {
        std::string userId;
        int level;
    };
    // In the order they came.
    static std::vector<Entry> entries;
};
