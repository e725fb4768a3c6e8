// The process-wide table of the friends' best scores per level (the player's own among them), filled by the
// host's friend lists and the player's own bests, read by the friends' score panel when it lays a level out.
// It lives for the run and is not stored. Main thread only.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/model/ScoreData.h"

class FriendScores {
public:
    FriendScores() = delete;

    // Merges parallel lists into the level's table: a known id keeps the better score, a new one is added.
    // Lists of unequal length (they come from the host) are read up to the shortest; a score is held to 0 and up.
    static void setData(std::vector<std::string> names, const std::vector<int>& scores, std::vector<std::string> ids,
                        int level);
    static void insert(std::string name, int score, std::string id, int level);
    // The level's records in the order they joined; null when the level has no entry.
    static const std::vector<ScoreData>* scoresForLevel(int level);
    static void clear();

private:
    static std::map<int, std::vector<ScoreData>> levelToScores;
};
