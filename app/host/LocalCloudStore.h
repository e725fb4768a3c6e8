// The desktop's cloud store: a property-list file instead of the online service. Several data folders may
// name the same file, so two installs on one machine share progress and show a sync. Every write reads the
// file anew and replaces it atomically, so what another install wrote in between is kept. Progress (the
// highest unlocked level, each level's star count and best score) only ever grows, as a server guarding it
// would keep it: a smaller number sent for it is not stored.
#pragma once

#include <string>

#include "engine/base/Value.h"

class LocalCloudStore {
public:
    explicit LocalCloudStore(std::string path);
    const std::string& path() const { return path_; }

    // The game's mirrored values under their cloud names.
    void setUserValue(const std::string& cloudKey, const std::string& value);
    zen::ValueMap userValues() const;
    // The player's best score of each level, by level number text.
    void setScore(const std::string& level, const std::string& score);
    zen::ValueMap scores() const;
    void setHighestUnlockedLevel(const std::string& level);
    std::string highestUnlockedLevel() const;

private:
    zen::ValueMap read() const;
    enum class Rule { Replace, KeepLarger };
    void update(const std::string& section, const std::string& key, const std::string& value, Rule rule);

    std::string path_;
};
