// The friends' score panel. This file holds its process-wide table of friends' best scores per level, which
// the host's friend lists and the player's own new bests fill; it lives for the run and is not stored.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "game/host/ScoreData.h"

class HighScoresPanel {
public:
    // Merges parallel lists into the level's table: a known id keeps the better score, a new one is added.
    // Lists of unequal length (they come from the host) are read up to the shortest; a score is held to 0 and up.
    static void setData(std::vector<std::string> names, std::vector<std::string> scores, std::vector<std::string> ids,
                        int level);
    static void insertData(std::string name, std::string score, std::string id, int level);

    // The level's records in the order they joined; null when the level has no entry.
    static const std::vector<ScoreData>* scoresForLevel(int level);
    // Forgets every record (tests start clean).
    static void clear();

private:
    static std::map<int, std::vector<ScoreData>> levelToScores;
};
