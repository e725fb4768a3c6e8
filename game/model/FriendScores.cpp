/*
 * Merges parallel lists of names, scores and ids into one record list per level, matched by id.
 * Single entries take the same path as whole lists, so one set of merge rules holds for both.
 * Readers get a pointer into the table itself, not a copy, so it must not be kept across a clear.
 */
#include "game/model/FriendScores.h"

#include <algorithm>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"

std::map<int, std::vector<ScoreData>> FriendScores::levelToScores;

void FriendScores::setData(std::vector<std::string> names, const std::vector<int>& scores, std::vector<std::string> ids,
                           int level)
{
    const std::size_t count = std::min({names.size(), scores.size(), ids.size()});
    if (names.size() != count || scores.size() != count || ids.size() != count) {
        zen::log::warning("FriendScores: level %d: %zu names, %zu scores and %zu ids; reading %zu", level, names.size(),
                          scores.size(), ids.size(), count);
    }
    // Creates the level's entry even when the lists are empty; scoresForLevel then returns an
    // empty list, not null.
    std::vector<ScoreData>& records = levelToScores[level];
    // Looked up by id through a map made once per list, not by a search of the table for every entry.
    std::unordered_map<std::string, std::size_t> known;
    known.reserve(records.size() + count);
    for (std::size_t r = 0; r < records.size(); ++r) {
        known.emplace(records[r].id, r);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int score = std::max(scores[i], 0);
        const auto found = known.find(ids[i]);
        if (found != known.end()) {
            ScoreData& record = records[found->second];
            record.score = std::max(record.score, score);
        } else {
            // The id is copied here before the next line moves it away, and the size is the index
            // the new record will get. An id repeated within the lists thus finds its first
            // record.
            known.emplace(ids[i], records.size());
            records.push_back({std::move(names[i]), score, std::move(ids[i])});
        }
    }
}

void FriendScores::insert(std::string name, int score, std::string id, int level)
{
    setData({std::move(name)}, {score}, {std::move(id)}, level);
}

const std::vector<ScoreData>* FriendScores::scoresForLevel(int level)
{
    const auto found = levelToScores.find(level);
    return found == levelToScores.end() ? nullptr : &found->second;
}

void FriendScores::clear()
{
    levelToScores.clear();
}
