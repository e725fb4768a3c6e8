/*
 * Decides how often each level should be won and checks measured rates against that. A level's
 * role comes from a repeating pattern or from a mood table that overrides it; the role then picks
 * a fixed band or one around a falling trend. The moving average uses the same roles to leave all
 * but the normal levels out.
 */
#include "DifficultyCurve.h"

#include <algorithm>
#include <fstream>
#include <iostream>
#include <sstream>

#include "game/model/Level.h"

namespace {

// With a step of 7 the pattern makes 17, 24, 31 and so on hard, and the level after each, 18, 25,
// 32, a breather.
constexpr int firstHardLevel = 17;
constexpr int hardEvery = 7;
constexpr int firstTrendLevel = 13;
constexpr double trendStart = 0.85;
constexpr double trendEnd = 0.40;
constexpr double trendBandHalfWidth = 0.15;
constexpr double lowestRate = 0.15;
// The values of a band are its low edge, its high edge and the rate aimed at between them.
constexpr DifficultyCurve::Band openingBand{0.90, 1.0, 0.95};
constexpr DifficultyCurve::Band hardBand{0.25, 0.45, 0.35};
constexpr DifficultyCurve::Band breatherBand{0.75, 1.0, 0.85};
constexpr std::size_t averageHalfWindow = 4;

} // namespace

DifficultyCurve::DifficultyCurve(std::map<int, std::string> levelMoods) : moods(std::move(levelMoods)) {}

std::optional<DifficultyCurve> DifficultyCurve::fromMoodFile(const std::string& path)
{
    std::ifstream file(path);
    if (!file) {
        std::cerr << "levelbot: cannot read the mood table " << path << "\n";
        return std::nullopt;
    }
    std::map<int, std::string> moods;
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty() || line.front() == '#') {
            continue;
        }
        std::istringstream fields(line);
        int level = 0;
        std::string mood;
        // Text after the second field is ignored, but a line of blanks alone fails here and
        // rejects the whole file.
        if (!(fields >> level >> mood)) {
            std::cerr << "levelbot: " << path << ": \"" << line << "\" is not \"level mood\"\n";
            return std::nullopt;
        }
        // A level listed twice takes its last mood.
        moods[level] = mood;
    }
    return DifficultyCurve(std::move(moods));
}

DifficultyCurve::Role DifficultyCurve::roleOf(int level) const
{
    bool hard = level >= firstHardLevel && level % hardEvery == firstHardLevel % hardEvery;
    bool breather = level > firstHardLevel && level % hardEvery == (firstHardLevel + 1) % hardEvery;
    // An entry replaces the pattern altogether: level 17 with a mood other than "hard" or "easy"
    // becomes a normal or opening level.
    if (const auto found = moods.find(level); found != moods.end()) {
        hard = found->second == "hard";
        breather = found->second == "easy";
    }
    if (hard) {
        return Role::Hard;
    }
    if (breather) {
        return Role::Breather;
    }
    return level <= lastOpeningLevel ? Role::Opening : Role::Normal;
}

const char* DifficultyCurve::nameOf(Role role)
{
    switch (role) {
    case Role::Opening: return "opening";
    case Role::Normal: return "normal";
    case Role::Hard: return "hard";
    case Role::Breather: return "breather";
    }
    return "normal";
}

// Falls in a straight line from 0.85 at level 13 to 0.40 at the last level, passing 0.625 halfway.
// The clamp holds the end values outside that range.
double DifficultyCurve::trendAt(int level)
{
    const double progress = std::clamp(static_cast<double>(level - firstTrendLevel) /
                                           static_cast<double>(Level::kLastLevel - firstTrendLevel),
                                       0.0, 1.0);
    return trendStart + (trendEnd - trendStart) * progress;
}

DifficultyCurve::Band DifficultyCurve::bandOf(int level) const
{
    const Role role = roleOf(level);
    if (role == Role::Hard) {
        return hardBand;
    }
    // Tested after hard but before breather, so in the opening a hard level keeps its own band
    // while a breather gets the opening one.
    if (level <= lastOpeningLevel) {
        return openingBand;
    }
    if (role == Role::Breather) {
        return breatherBand;
    }
    const double trend = trendAt(level);
    // A trend of 0.85 gives 0.70 to 1.0, and 0.40 gives 0.25 to 0.55.
    return {std::max(lowestRate, trend - trendBandHalfWidth), std::min(1.0, trend + trendBandHalfWidth), trend};
}

bool DifficultyCurve::inBand(int level, double rate) const
{
    const Band band = bandOf(level);
    // Keeps a rate that lies on an edge inside the band despite floating-point rounding.
    constexpr double slack = 1e-9;
    return rate >= band.low - slack && rate <= band.high + slack;
}

std::vector<double> DifficultyCurve::movingAverage(const std::vector<double>& rates, int firstLevel) const
{
    std::vector<std::size_t> normal;
    for (std::size_t i = 0; i < rates.size(); ++i) {
        if (roleOf(firstLevel + static_cast<int>(i)) == Role::Normal) {
            normal.push_back(i);
        }
    }
    // Levels that are not normal keep -1, which marks them as having no average.
    std::vector<double> averages(rates.size(), -1.0);
    for (std::size_t k = 0; k < normal.size(); ++k) {
        // The window counts normal levels, not level numbers, and shrinks at the ends: the first
        // averages at most five values, itself and the next four. The comparison comes first
        // because the unsigned subtraction would wrap around.
        const std::size_t from = k >= averageHalfWindow ? k - averageHalfWindow : 0;
        const std::size_t to = std::min(normal.size() - 1, k + averageHalfWindow);
        double sum = 0.0;
        for (std::size_t j = from; j <= to; ++j) {
            sum += rates[normal[j]];
        }
        averages[normal[k]] = sum / static_cast<double>(to - from + 1);
    }
    return averages;
}
