// One friend's best score on one level, as the friends' score table keeps it.
#pragma once

#include <string>

struct ScoreData {
    std::string name; // display name
    int score = 0;
    std::string id; // Facebook user id
};
