/*
 * Feeds the friends' score table and ranks what it holds. Score texts pass through HostNumbers on
 * their way into FriendScores, which keeps the records. Ranking sorts indices rather than records,
 * so the table's own order stays as it is. rankedOrder numbers the records and has rankMore sort
 * the front of that list as far as asked; rankedScoresForLevel asks for all of it and copies the
 * records out.
 */
#include "game/ui/HighScoresPanel.h"

#include <algorithm>
#include <tuple>
#include <utility>

#include "game/model/FriendScores.h"
#include "game/social/HostNumbers.h"

void HighScoresPanel::setData(std::vector<std::string> names, std::vector<std::string> scores,
                              std::vector<std::string> ids, int level)
{
    FriendScores::setData(std::move(names), HostNumbers::counts(scores), std::move(ids), level);
}

void HighScoresPanel::insertData(std::string name, std::string score, std::string id, int level)
{
    FriendScores::insert(std::move(name), HostNumbers::count(score), std::move(id), level);
}

const std::vector<ScoreData>* HighScoresPanel::scoresForLevel(int level)
{
    return FriendScores::scoresForLevel(level);
}

// The scores are swapped between the two sides, so score runs downwards while name and id run
// upwards: 500 comes before 300, and at equal scores "Ann" comes before "Bob".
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
    // The ranked front already comes before all that follows, so sorting from there on extends the
    // order without touching it. With 10 records, 3 ranked and 6 wanted, places 3 to 5 get the
    // best three of the remaining seven.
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
    FriendScores::clear();
}
