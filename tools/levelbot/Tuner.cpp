#include "Tuner.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <sstream>

#include "LevelStats.h"
#include "TunedTable.h"
#include "game/meta/HighScores.h"

namespace {

// Shots to spare for the first run, which shows what each seed needs.
constexpr int sparingShots = 120;
// No level starts with fewer: a player gets shots to spare, also on the levels a good player wins with three.
constexpr int fewestShots = 8;
constexpr int mostShots = 99;
constexpr int searchRounds = 10;
constexpr int largestStep = 6;

bool openEnded(const DifficultyCurve::Band& band)
{
    return band.high >= 1.0;
}

// The search for one level's count: every count tried and what it gave.
class CountSearch {
public:
    CountSearch(int level, const DifficultyCurve& curve, const LevelStats& spare) :
        level(level), band(curve.bandOf(level)), curve(curve), spare(spare)
    {
        next = mostShots;
        for (int shots = fewestShots; shots <= mostShots; ++shots) {
            if (spare.rateWithin(shots) >= band.target) {
                next = shots;
                break;
            }
        }
    }

    bool done() const { return next == 0; }
    int shotsToTry() const { return next; }

    void record(int shots, const LevelStats& stats)
    {
        tried[shots] = stats;
        next = chooseNext(shots);
    }

    // The count that serves the level best: in its band and nearest the target (an open band: the fewest shots
    // that clear its lower end).
    std::pair<int, const LevelStats*> best() const
    {
        const std::pair<const int, LevelStats>* chosen = nullptr;
        for (const auto& entry : tried) {
            if (!chosen || miss(entry) < miss(*chosen)) {
                chosen = &entry;
            }
        }
        return {chosen->first, &chosen->second};
    }

private:
    double miss(const std::pair<const int, LevelStats>& entry) const
    {
        const double rate = entry.second.winRate();
        const double outside = curve.inBand(level, rate) ? 0.0 : 1.0 + std::fabs(rate - band.target);
        return openEnded(band) ? outside + entry.first * 1e-3 : outside + std::fabs(rate - band.target);
    }

    // 0 when the search is over.
    int chooseNext(int last) const
    {
        // The largest count found too hard and the smallest found too easy (or, for an open band, good).
        int hardUpTo = fewestShots - 1;
        int easyFrom = mostShots + 1;
        for (const auto& [shots, stats] : tried) {
            const double rate = stats.winRate();
            if (rate < band.low) {
                hardUpTo = std::max(hardUpTo, shots);
            } else if (openEnded(band) || rate > band.high) {
                easyFrom = std::min(easyFrom, shots);
            }
        }
        const double rate = tried.at(last).winRate();
        if (!openEnded(band) && curve.inBand(level, rate)) {
            // In the band but far from its target: one shot towards it may land nearer.
            const int closer = last + (rate < band.target ? 1 : -1);
            const bool far = std::fabs(rate - band.target) > DifficultyCurve::trendTolerance;
            return far && closer > hardUpTo && closer < easyFrom && !tried.contains(closer) ? closer : 0;
        }
        if (easyFrom <= hardUpTo + 1) {
            return 0;
        }
        if (openEnded(band) && easyFrom <= mostShots) {
            // Bisect towards the fewest shots that still clear the band.
            const int middle = (hardUpTo + easyFrom) / 2;
            return tried.contains(middle) ? 0 : middle;
        }
        // The spare run's slope around the count says how many shots the gap is worth.
        const double slope = std::max(0.02, (spare.rateWithin(last + 2) - spare.rateWithin(last - 2)) / 4.0);
        const int step =
            std::clamp(static_cast<int>(std::lround(std::fabs(band.target - rate) / slope)), 1, largestStep);
        int candidate = std::clamp(last + (rate < band.low ? step : -step), hardUpTo + 1, easyFrom - 1);
        while (tried.contains(candidate) && candidate < easyFrom - 1) {
            ++candidate;
        }
        return tried.contains(candidate) ? 0 : candidate;
    }

    int level;
    DifficultyCurve::Band band;
    const DifficultyCurve& curve;
    const LevelStats& spare;
    std::map<int, LevelStats> tried;
    int next = 0;
};

std::string heading(const Options& options)
{
    std::ostringstream text;
    text << "# Shot counts and star thresholds of the levels, tuned by levelbot tune with the "
         << ShotStrategy::nameOf(ShotStrategy::tuningKind) << " strategy, seeds " << options.firstSeed << " to "
         << options.firstSeed + static_cast<std::uint64_t>(options.seeds) - 1 << ", screen " << options.screenWidth
         << "x" << options.screenHeight << ".\n# tools/levelgen writes the game's two tables from it.\n";
    return text.str();
}

} // namespace

namespace Tuner {

bool tune(const BotRun& run)
{
    const Options& options = run.options();
    std::optional<std::map<int, TunedLevel>> table = TunedTable::read(options.out);
    if (!table) {
        return false;
    }
    std::map<int, int> spareShots;
    for (const int level : options.levels) {
        spareShots[level] = sparingShots;
    }
    std::cerr << "levelbot tune: every level with " << sparingShots << " shots\n";
    const auto spareGames = run.play(run.tasks(spareShots), ShotStrategy::tuningKind);
    if (!spareGames) {
        return false;
    }
    const std::map<int, LevelStats> spare = LevelStats::byLevel(*spareGames);
    std::map<int, CountSearch> searches;
    for (const auto& [level, stats] : spare) {
        searches.emplace(level, CountSearch(level, run.curve(), stats));
    }
    for (int round = 1; round <= searchRounds; ++round) {
        std::map<int, int> toTry;
        for (const auto& [level, search] : searches) {
            if (!search.done()) {
                toTry[level] = search.shotsToTry();
            }
        }
        if (toTry.empty()) {
            break;
        }
        std::cerr << "levelbot tune: round " << round << ", " << toTry.size() << " levels\n";
        const auto games = run.play(run.tasks(toTry), ShotStrategy::tuningKind);
        if (!games) {
            return false;
        }
        const std::map<int, LevelStats> measured = LevelStats::byLevel(*games);
        for (const auto& [level, shots] : toTry) {
            searches.at(level).record(shots, measured.at(level));
        }
    }

    // The counts chosen, played once more: the table's rates and stars are those of exactly these games.
    std::map<int, int> chosen;
    for (const auto& [level, search] : searches) {
        chosen[level] = search.best().first;
    }
    std::cerr << "levelbot tune: the chosen counts\n";
    const auto finalGames = run.play(run.tasks(chosen), ShotStrategy::tuningKind);
    if (!finalGames) {
        return false;
    }
    const std::map<int, LevelStats> final = LevelStats::byLevel(*finalGames);
    for (const auto& [level, shots] : chosen) {
        const LevelStats& stats = final.at(level);
        TunedLevel tuned;
        tuned.shots = shots;
        tuned.stars = stats.starThresholds();
        tuned.winRate = stats.winRate();
        if (tuned.stars.empty()) {
            std::cerr << "levelbot tune: level " << level
                      << " was never won; its stars keep their old values, three spread from two\n";
            tuned.stars =
                LevelStats::spreadOut(table->contains(level) ? (*table)[level].stars : HighScores::pointInfo(level));
        }
        (*table)[level] = tuned;
        std::cerr << "level " << std::setw(3) << level << "  " << std::setw(8)
                  << DifficultyCurve::nameOf(run.curve().roleOf(level)) << "  shots " << std::setw(2) << shots
                  << "  won " << std::fixed << std::setprecision(2) << tuned.winRate
                  << (run.curve().inBand(level, tuned.winRate) ? "" : "  outside its band") << "\n";
    }
    return TunedTable::write(options.out, *table, heading(options));
}

} // namespace Tuner
