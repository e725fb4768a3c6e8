/*
 * Gathers finished games by level and derives win rates, medians and star thresholds from them.
 * byLevel fills the three lists from wins alone, one entry per win, while games counts losses too.
 * The medians and thresholds sort copies, so the lists keep the order of the games.
 */
#include "LevelStats.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int pointsStep = 100;
constexpr double oneStarShare = 0.8;
constexpr double threeStarQuantile = 0.85;

int roundedDown(double points)
{
    return static_cast<int>(std::floor(points / pointsStep)) * pointsStep;
}

int roundedUp(double points)
{
    return static_cast<int>(std::ceil(points / pointsStep)) * pointsStep;
}

int rounded(double points)
{
    return static_cast<int>(std::lround(points / pointsStep)) * pointsStep;
}

// The value below which the share q of the sorted values lie (nearest rank).
int quantile(const std::vector<int>& sorted, double q)
{
    // Ten values and q = 0.5 give rank 5, index 4. The list must not be empty, or the clamp's
    // bounds would cross.
    const auto rank = static_cast<std::size_t>(std::ceil(q * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

// Losses stay in the divisor: ten games with wins after 12, 15 and 20 shots give 0.2 for 15.
double LevelStats::rateWithin(int shots) const
{
    if (games == 0) {
        return 0.0;
    }
    const auto won = std::count_if(shotsToWin.begin(), shotsToWin.end(), [shots](int s) { return s <= shots; });
    return static_cast<double>(won) / games;
}

std::vector<int> LevelStats::starThresholds() const
{
    if (winningScores.empty()) {
        return {};
    }
    std::vector<int> sorted = winningScores;
    std::sort(sorted.begin(), sorted.end());
    // Poorest win 4050, median 5230, 85th percentile 5600 and best 7000 give 3200, 5200 and 6000.
    int two = std::max(2 * pointsStep, rounded(quantile(sorted, 0.5)));
    int three = std::max(rounded(quantile(sorted, threeStarQuantile)), roundedUp(threeOverTwo * two));
    // Where the wins bunch, a raised three could lie past every win seen: no player would reach it. Three stays
    // at the best win then, and two comes down to keep the spread.
    const int best = std::max(3 * pointsStep, roundedDown(sorted.back()));
    // With a best win of 5650 instead, 6000 is out of reach: three becomes 5600 and two 4800.
    if (three > best) {
        three = std::max(best, rounded(quantile(sorted, threeStarQuantile)));
        two = std::min(two, roundedDown(three / threeOverTwo));
    }
    const int one = std::max(pointsStep, std::min(roundedDown(oneStarShare * sorted.front()), two - pointsStep));
    return {one, std::max(two, one + pointsStep), three};
}

// Lists of any other length come back unchanged; a second threshold of 1900 asks for a third of
// 2200.
std::vector<int> LevelStats::spreadOut(std::vector<int> stars)
{
    if (stars.size() == 3) {
        stars[2] = std::max(stars[2], roundedUp(threeOverTwo * stars[1]));
    }
    return stars;
}

// The small tolerance keeps rounding in the product from failing an exact 15 %.
bool LevelStats::isSpreadOut(const std::vector<int>& stars)
{
    return stars.size() >= 3 && stars[1] > 0 && static_cast<double>(stars[2]) >= threeOverTwo * stars[1] - 1e-9;
}

int LevelStats::medianShotsLeft() const
{
    if (shotsLeftAtWin.empty()) {
        return -1;
    }
    std::vector<int> sorted = shotsLeftAtWin;
    std::sort(sorted.begin(), sorted.end());
    return quantile(sorted, 0.5);
}

std::map<int, LevelStats> LevelStats::byLevel(const std::vector<GameResult>& games)
{
    std::map<int, LevelStats> levels;
    for (const GameResult& game : games) {
        LevelStats& stats = levels[game.level];
        ++stats.games;
        if (game.won) {
            ++stats.wins;
            stats.winningScores.push_back(game.score);
            stats.shotsToWin.push_back(game.shotsFired);
            stats.shotsLeftAtWin.push_back(game.shotsLeft);
        }
    }
    return levels;
}
