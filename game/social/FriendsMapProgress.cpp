/*
 * Holds the friends' levels as a plain list that each delivery replaces whole, and answers range
 * queries by scanning it. Both writers post the change notification only after the list is
 * updated, so an observer that reads it back sees the new state.
 */
#include "game/social/FriendsMapProgress.h"

#include <algorithm>
#include <optional>
#include <utility>

#include "engine/base/Log.h"
#include "engine/base/NotificationCenter.h"
#include "game/social/HostNumbers.h"

std::vector<FriendsMapProgress::Entry> FriendsMapProgress::entries;

void FriendsMapProgress::setData(const std::vector<std::string>& levels, const std::vector<std::string>& userIds)
{
    // Built aside and moved in at the end, so friends missing from this delivery disappear.
    std::vector<Entry> known;
    const std::size_t count = std::min(levels.size(), userIds.size());
    for (std::size_t i = 0; i < count; ++i) {
        const std::string& userId = userIds[i];
        if (userId.empty()) {
            continue;
        }
        const std::optional<int> level = HostNumbers::existingLevel(levels[i]);
        if (!level) {
            zen::log::warning("map: friend %s at level \"%s\", which is no level; left off the map", userId.c_str(),
                              levels[i].c_str());
            continue;
        }
        known.push_back({userId, *level});
    }
    entries = std::move(known);
    zen::NotificationCenter::shared().post(kChangedNotification);
}

void FriendsMapProgress::clear()
{
    entries.clear();
    zen::NotificationCenter::shared().post(kChangedNotification);
}

FriendsMapProgress::FriendLevels FriendsMapProgress::friendsBetween(int first, int last)
{
    FriendLevels friends;
    for (const Entry& entry : entries) {
        if (first <= entry.level && entry.level <= last) {
            // Later entries overwrite earlier ones, but only within the range: a friend listed at
            // 10 and then 30 shows 10 for levels 1..20 and 30 for 1..40.
            friends[entry.userId] = entry.level;
        }
    }
    return friends;
}

bool FriendsMapProgress::anyBetween(int first, int last)
{
    return std::any_of(entries.begin(), entries.end(),
                       [first, last](const Entry& entry) { return first <= entry.level && entry.level <= last; });
}
