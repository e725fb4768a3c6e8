#include "game/ui/HighScoresPanel.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>
#include <unordered_map>
#include <utility>

#include "engine/base/Log.h"
#include "game/social/HostNumbers.h"

std::map<int, std::vector<ScoreData>> HighScoresPanel::levelToScores;

void HighScoresPanel::setData(std::vector<std::string> names, std::vector<std::string> scores,
                              std::vector<std::string> ids, int level)
{
    const std::size_t count = std::min({names.size(), scores.size(), ids.size()});
    if (names.size() != count || scores.size() != count || ids.size() != count) {
        zen::log::warning("HighScoresPanel: level %d: %zu names, %zu scores and %zu ids; reading %zu", level,
                          names.size(), scores.size(), ids.size(), count);
    }
    std::vector<ScoreData>& records = levelToScores[level];
    // Looked up by id through a map made once per list, not by a search of the table for every entry.
    std::unordered_map<std::string, std::size_t> known;
    known.reserve(records.size() + count);
    for (std::size_t r = 0; r < records.size(); ++r) {
        known.emplace(records[r].id, r);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const int score = HostNumbers::count(scores[i]);
        const auto found = known.find(ids[i]);
        if (found != known.end()) {
            ScoreData& record = records[found->second];
            record.score = std::max(record.score, score);
        } else {
            known.emplace(ids[i], records.size());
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

bool HighScoresPanel::ranksBefore(const ScoreData& a, const ScoreData& b)
{
    // Ties fall back to name, then id, so the same scores always show in the same order.
    return std::tie(b.score, a.name, a.id) < std::tie(a.score, b.name, b.id);
}

std::vector<std::uint32_t> HighScoresPanel::rankedOrder(const std::vector<ScoreData>& records, std::size_t first)
{
    std::vector<std::uint32_t> order(records.size());
    for (std::size_t i = 0; i < order.size(); ++i) {
        order[i] = static_cast<std::uint32_t>(i);
    }
    rankMore(order, 0, first, records);
    return order;
}

std::size_t HighScoresPanel::rankMore(std::vector<std::uint32_t>& order, std::size_t ranked, std::size_t wanted,
                                      const std::vector<ScoreData>& records)
{
    if (wanted <= ranked) {
        return ranked;
    }
    // Only the front is put in order: the rest stays behind it, unsorted, until a page needs it.
    const std::size_t end = std::min(order.size(), wanted);
    std::partial_sort(order.begin() + static_cast<std::ptrdiff_t>(ranked),
                      order.begin() + static_cast<std::ptrdiff_t>(end), order.end(),
                      [&records](std::uint32_t a, std::uint32_t b) { return ranksBefore(records[a], records[b]); });
    return end;
}

std::vector<ScoreData> HighScoresPanel::rankedScoresForLevel(int level)
{
    const std::vector<ScoreData>* records = scoresForLevel(level);
    if (!records) {
        return {};
    }
    std::vector<ScoreData> ranked;
    ranked.reserve(records->size());
    for (const std::uint32_t i : rankedOrder(*records, records->size())) {
        ranked.push_back((*records)[i]);
    }
    return ranked;
}

void HighScoresPanel::clear()
{
    levelToScores.clear();
}
