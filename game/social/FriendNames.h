// The display names of the player's Facebook friends by user id, merged from every friends' score list the host
// delivers; the friend and inbox lists show them. Process-wide, for the run; main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

class FriendNames {
public:
    FriendNames() = delete;

    // Parallel lists, read up to the shorter; a known id takes the newer name. Empty ids are skipped.
    static void setData(const std::vector<std::string>& userIds, const std::vector<std::string>& names);
    // "" for an unknown id.
    static std::string nameForId(const std::string& userId);
    static void clear();

private:
    static std::map<std::string, std::string> userIdToName;
};
