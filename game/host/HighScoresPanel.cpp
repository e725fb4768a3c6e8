/*
 * Maintains the table of best scores per level, with at most one record per user id in each level.
 * Single scores go through setData as lists of one, so both ways in share the same merge. Readers
 * get either the stored records or a ranked copy.
 */
#include "game/host/HighScoresPanel.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <utility>

#include "engine/base/Log.h"
#include "game/host/HostNumbers.h"

std::map<int, std::vector<ScoreData>> HighScoresPanel::levelToScores;

void HighScoresPanel::setData(std::vector<std::string> names, std::vector<std::string> scores,
                              std::vector<std::string> ids, int level)
{
    const std::size_t count = std::min({names.size(), scores.size(), ids.size()});
    if (names.size() != count || scores.size() != count || ids.size() != count) {
        zen::log::warning("HighScoresPanel: level %d: %zu names, %zu scores and %zu ids; reading %zu", level,
                          names.size(), scores.size(), ids.size(), count);
    }
    // Creates the level's entry even when the lists are empty; scoresForLevel then returns an
    // empty list, not null.
    std::vector<ScoreData>& records = levelToScores[level];
    for (std::size_t i = 0; i < count; ++i) {
        const int score = HostNumbers::count(scores[i]);
        // Records added earlier in this call are searched too, so an id repeated within one
        // delivery also merges.
        const auto known =
            std::find_if(records.begin(), records.end(), [&](const ScoreData& record) { return record.id == ids[i]; });
        if (known != records.end()) {
            // Only the score can change: 900 stays 900 when 700 arrives, and the first name is
            // kept.
            known->score = std::max(known->score, score);
        } else {
            records.push_back({std::move(names[i]), score, std::move(ids[i])});
        }
    }
}

void HighScoresPanel::insertData(std::string name, std::string score, std::string id, int level)
{
    setData({std::move(name)}, {std::move(score)}, {std::move(id)}, level);
}

const std::vector<ScoreData>* HighScoresPanel::scoresForLevel(int level)
{
    const auto found = levelToScores.find(level);
    return found == levelToScores.end() ? nullptr : &found->second;
}

std::vector<ScoreData> HighScoresPanel::rankedScoresForLevel(int level)
{
    const std::vector<ScoreData>* records = scoresForLevel(level);
    std::vector<ScoreData> ranked = records ? *records : std::vector<ScoreData>{};
    // Ties fall back to name, then id, so the same scores always show in the same order.
    std::sort(ranked.begin(), ranked.end(), [](const ScoreData& a, const ScoreData& b) {
        // The scores are swapped between the two sides to sort downwards, while names and ids sort
        // upwards: 500 comes before 300.
        return std::tie(b.score, a.name, a.id) < std::tie(a.score, b.name, b.id);
    });
    return ranked;
}

void HighScoresPanel::clear()
{
    levelToScores.clear();
}
