/*
 * Holds one map from user id to name that deliveries add to and overwrite, so names from earlier
 * lists stay until clear().
 */
#include "game/social/FriendNames.h"

#include <algorithm>

std::map<std::string, std::string> FriendNames::userIdToName;

void FriendNames::setData(const std::vector<std::string>& userIds, const std::vector<std::string>& names)
{
    const std::size_t count = std::min(userIds.size(), names.size());
    for (std::size_t i = 0; i < count; ++i) {
        if (!userIds[i].empty()) {
            userIdToName[userIds[i]] = names[i];
        }
    }
}

std::string FriendNames::nameForId(const std::string& userId)
{
    // Uses find, since operator[] would add an empty entry for each unknown id.
    const auto found = userIdToName.find(userId);
    return found == userIdToName.end() ? std::string() : found->second;
}

void FriendNames::clear()
{
    userIdToName.clear();
}
