// The difficulty the levels are tuned to, as win rates of the tuning strategy (a person's play): the opening
// levels 1 to 10 are won in 90 % of games or more, then the rate falls gently from 85 % at level 13 to 40 % at
// level 184; hard levels are won in 25 to 45 % of games, the breather after each in 75 % or more; no level falls
// below 15 %. Which levels are hard and which breathers comes from the level designer's mood table
// (tools/levelgen/moods.tsv); without one, every seventh level from 17 on is hard and the one after it a breather.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

class DifficultyCurve {
public:
    enum class Role { Opening, Normal, Hard, Breather };

    struct Band {
        double low = 0.0;
        double high = 1.0;
        // Where tuning aims inside the band.
        double target = 0.0;
    };

    static constexpr int lastOpeningLevel = 10;
    // Normal levels' moving average stays this close to the trend.
    static constexpr double trendTolerance = 0.07;
    // Random play must win at least this much less than the tuning strategy past the opening.
    static constexpr double skillMargin = 0.2;

    // Moods by level: "hard", "easy" (a breather), anything else for neither.
    explicit DifficultyCurve(std::map<int, std::string> moods = {});
    // The mood table levelgen writes; nothing, with a message, when it cannot be read.
    static std::optional<DifficultyCurve> fromMoodFile(const std::string& path);

    // A hard level is hard even among the opening levels; a breather there keeps the opening's band.
    Role roleOf(int level) const;
    static const char* nameOf(Role role);
    Band bandOf(int level) const;
    bool inBand(int level, double rate) const;
    // The gentle fall normal levels follow: 85 % at level 13 (and before) to 40 % at level 184.
    static double trendAt(int level);
    // The mean win rate of the nine normal levels around each normal level (-1 for the others); rates[i]
    // belongs to level firstLevel + i.
    std::vector<double> movingAverage(const std::vector<double>& rates, int firstLevel) const;

private:
    std::map<int, std::string> moods;
};
