// The two tables every level reads at its start, the shots it begins with and the scores of its one, two and
// three stars, as shipped in the configuration files and overridden by the remote configuration; and the
// stars a score is worth. Main thread only.
#pragma once

#include <map>
#include <vector>

class HighScores {
public:
    static constexpr const char* kShotCountsFile = "ConfigData/shotCountsFile.plist";
    static constexpr const char* kPointsThresholdFile = "ConfigData/pointsThresholdFile.plist";

    // (Re)reads both configuration files; a missing or unreadable file leaves its table empty.
    static void loadData();
    // Empties both tables (tests start clean).
    static void clear();

    // 0 for a level the files do not list, unless the remote configuration gives one.
    static int initialShotCount(int level);
    // In star order; a remote array replaces the first entries, never more than the files have.
    static std::vector<int> pointInfo(int level);
    // The third threshold; 0, with a log line, for a level that has fewer than three.
    static int pointsForThreeStars(int level);
    // The thresholds the points reach: the stars of this attempt alone.
    static int starsEarned(int level, int points);
    // starsEarned, never fewer than the stars already stored for the level.
    static int getStarCount(int level, int points);

private:
    static std::map<int, int> levelNumberToInitialShotCount;
    static std::map<int, std::vector<int>> levelNumberToPoints;
};
