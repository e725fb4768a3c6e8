// The cloud's copy of the progress, compared with the device's when the host delivers it: the highest unlocked
// level, the star count of each level and the best score of each level. The larger value wins each time: the
// device takes a larger cloud value over, and sends its own when the cloud's is smaller, so nothing is lowered.
// Every number is read with the saturating rule and held to what the game uses. All static; main thread only.
#pragma once

#include <string>
#include <vector>

class CloudSync {
public:
    CloudSync() = delete;

    // Asks the host for the cloud's copy (each time the app becomes active); the answers come back as the
    // handlers below.
    static void grabParseUserData();

    // One cloud value. Only the highest unlocked level is compared; every key then asks the host for the friends'
    // data and tells the scene that the cloud data was handled.
    static void handleParseUserData(const std::string& cloudKey, const std::string& value);
    // Star counts under their local keys, parallel lists read up to the shorter.
    static void handleStarCountParseUserData(const std::vector<std::string>& starKeys,
                                             const std::vector<std::string>& values);
    // Accepted only under the star key of a level 1..184 and only as 0..3; anything else is logged and ignored.
    static void handleStarCountParseUserDataEntry(const std::string& starKey, const std::string& value);
    // The friends' highest unlocked levels go to the level map; the player's own entry (or level 1 when absent)
    // is compared.
    static void handleFacebookHighestUnlockedLevels(const std::vector<std::string>& levels,
                                                    const std::vector<std::string>& userIds,
                                                    const std::string& currentUserId);
    // One level's friends' scores; the player's own entry (or 0 when absent) is compared with the local best.
    static void handleFacebookHighScores(const std::vector<std::string>& names, const std::vector<std::string>& scores,
                                         const std::vector<std::string>& userIds, const std::string& level,
                                         const std::string& currentUserId);

    // The level whose star-count key this is, or 0 when it is no level's.
    static int levelOfStarKey(const std::string& key);
};
