/*
 * Loads the shot counts and star thresholds of the levels from two property lists into maps keyed
 * by level number, and answers questions about them. loadData() has to run first, since until then
 * both maps are empty. Remote values are never written into the maps; they are laid over a copy at
 * each query, so a changed remote configuration shows at the next call. Every star calculation
 * goes through pointInfo() and therefore sees the same overrides.
 */
#include "game/meta/HighScores.h"

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/base/Log.h"
#include "engine/io/PropertyList.h"
#include "game/base/Helpers.h"
#include "game/meta/RemoteData.h"
#include "game/model/Level.h"

std::map<int, int> HighScores::levelNumberToInitialShotCount;
std::map<int, std::vector<int>> HighScores::levelNumberToPoints;

namespace {

constexpr const char* kShotCountsKey = "InitialShotCounts";
constexpr const char* kPointThresholdsKey = "PointThresholds";
constexpr std::size_t kThreeStarIndex = 2;

// Keys read "name_level": the level is the text between the first and the second underscore.
std::optional<int> levelOfKey(const std::string& key, const char* file)
{
    const std::vector<std::string> pieces = Helpers::split(key, '_');
    if (pieces.size() < 2) {
        zen::log::warning("HighScores: %s: key \"%s\" names no level; skipped", file, key.c_str());
        return std::nullopt;
    }
    // Text that does not start with a number reads as level 0.
    return std::atoi(pieces[1].c_str());
}

// Returns a reference, so the callers keep the file's map in a local that outlives their loop over
// the table.
const zen::ValueMap& tableOf(const zen::ValueMap& file, const char* key)
{
    return zen::valueForKey(file, key).asValueMap();
}

} // namespace

void HighScores::loadData()
{
    // Thresholds are appended below, so without this a second load would double each level's list.
    clear();
    const zen::ValueMap shots = zen::plist::readDictionaryFile(kShotCountsFile);
    for (const auto& [key, value] : tableOf(shots, kShotCountsKey)) {
        if (const std::optional<int> level = levelOfKey(key, kShotCountsFile)) {
            // If two keys name the same level, the one read last wins; for thresholds both lists
            // end up joined.
            levelNumberToInitialShotCount[*level] = value.asInt();
        }
    }
    const zen::ValueMap points = zen::plist::readDictionaryFile(kPointsThresholdFile);
    for (const auto& [key, value] : tableOf(points, kPointThresholdsKey)) {
        if (const std::optional<int> level = levelOfKey(key, kPointsThresholdFile)) {
            std::vector<int>& thresholds = levelNumberToPoints[*level];
            for (const zen::Value& threshold : value.asValueVector()) {
                thresholds.push_back(threshold.asInt());
            }
        }
    }
}

void HighScores::clear()
{
    levelNumberToInitialShotCount.clear();
    levelNumberToPoints.clear();
}

int HighScores::initialShotCount(int level)
{
    const auto found = levelNumberToInitialShotCount.find(level);
    int shots = found == levelNumberToInitialShotCount.end() ? 0 : found->second;
    if (const RemoteData* remote = RemoteData::getInstance()) {
        // The location found here is handed back to the getter, so the value is read from the
        // place where it was found.
        if (const auto location = remote->haveAlternateShotCount(level); location != RemoteData::Nowhere) {
            shots = remote->getAlternateShotCount(level, location);
        }
    }
    return shots;
}

std::vector<int> HighScores::pointInfo(int level)
{
    const auto found = levelNumberToPoints.find(level);
    std::vector<int> thresholds = found == levelNumberToPoints.end() ? std::vector<int>() : found->second;
    if (const RemoteData* remote = RemoteData::getInstance()) {
        if (const auto location = remote->haveAlternatePoints(level); location != RemoteData::Nowhere) {
            const zen::ValueVector alternate = remote->getAlternatePoints(level, location);
            // A remote array of 2 changes the first two of three thresholds and keeps the third;
            // entries beyond the shipped count are ignored, so a level without shipped thresholds
            // stays without.
            const std::size_t replaced = std::min(alternate.size(), thresholds.size());
            for (std::size_t i = 0; i < replaced; ++i) {
                thresholds[i] = alternate[i].asInt();
            }
        }
    }
    return thresholds;
}

int HighScores::pointsForThreeStars(int level)
{
    const std::vector<int> thresholds = pointInfo(level);
    if (thresholds.size() <= kThreeStarIndex) {
        zen::log::warning("HighScores: level %d has %zu star thresholds, not 3; three stars read as 0 points", level,
                          thresholds.size());
        return 0;
    }
    return thresholds[kThreeStarIndex];
}

int HighScores::starsEarned(int level, int points)
{
    const std::vector<int> thresholds = pointInfo(level);
    // Reaching a threshold exactly counts: with 100, 200 and 300, 200 points earn 2 stars and 199
    // earn 1. A level without thresholds gives 0.
    return static_cast<int>(
        std::count_if(thresholds.begin(), thresholds.end(), [points](int t) { return t <= points; }));
}

int HighScores::getStarCount(int level, int points)
{
    // Keeps earlier stars when the new score is lower or the thresholds have since been raised.
    return std::max(starsEarned(level, points), Level::starCountForLevel(level));
}
