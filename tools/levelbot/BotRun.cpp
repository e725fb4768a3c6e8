/*
 * Loads the levels of a run up front, lists the games to play and spreads them over worker
 * processes. load gives a complete run or nothing, so tasks and play can rely on each level of the
 * options being there.
 */
#include "BotRun.h"

#include <iostream>

#include "GameLevels.h"

std::optional<BotRun> BotRun::load(const Options& options)
{
    BotRun run;
    run.settings = options;
    if (!options.moods.empty()) {
        std::optional<DifficultyCurve> curve = DifficultyCurve::fromMoodFile(options.moods);
        if (!curve) {
            return std::nullopt;
        }
        run.difficulty = std::move(*curve);
    }
    for (const int number : options.levels) {
        std::optional<Level::LevelData> level = GameLevels::playableLevel(number, "levelbot");
        if (!level) {
            return std::nullopt;
        }
        // emplace keeps the first entry, so a level named twice in the options is still played
        // only once per seed.
        run.levels.emplace(number, std::move(*level));
    }
    return run;
}

ShotGeometry BotRun::geometry() const
{
    return ShotGeometry::standard(settings.screenWidth, settings.screenHeight,
                                  settings.screenWidth / (BubbleGrid::columnCount + 0.5f));
}

std::vector<GameTask> BotRun::tasks(const std::map<int, int>& shotsByLevel) const
{
    std::vector<GameTask> list;
    for (const auto& [number, level] : levels) {
        const auto tuned = shotsByLevel.find(number);
        const int shots = tuned != shotsByLevel.end() ? tuned->second : settings.shots;
        for (int i = 0; i < settings.seeds; ++i) {
            // Every level gets the same seeds: a firstSeed of 100 with 3 seeds gives 100, 101 and
            // 102. The list runs by rising level number, then by seed.
            list.push_back({number, settings.firstSeed + static_cast<std::uint64_t>(i), shots});
        }
    }
    return list;
}

std::optional<std::vector<GameResult>> BotRun::play(const std::vector<GameTask>& list,
                                                    ShotStrategy::Kind strategy) const
{
    LevelGame game(geometry());
    game.setPlayerHand(settings.hand);
    const int workers = settings.jobs > 0 ? settings.jobs : ParallelGames::availableCores();
    std::optional<std::vector<GameResult>> results = ParallelGames::run(list, workers, [&](const GameTask& task) {
        // at() throws for a level that load did not take in, so tasks must name levels of this
        // run.
        return game.play(levels.at(task.level), task.shots, task.seed, strategy, settings.boosts);
    });
    if (!results) {
        std::cerr << "levelbot: a worker process failed; no results\n";
    }
    return results;
}
