// The levels of a run, loaded once from the resource folder, and their games played in parallel.
#pragma once

#include <map>
#include <optional>
#include <vector>

#include "DifficultyCurve.h"
#include "LevelGame.h"
#include "Options.h"
#include "ParallelGames.h"
#include "game/model/Level.h"

class BotRun {
public:
    // Nothing, with a message, when a level of the options is not playable.
    static std::optional<BotRun> load(const Options& options);

    const Options& options() const { return settings; }
    const DifficultyCurve& curve() const { return difficulty; }
    const Level::LevelData& level(int number) const { return levels.at(number); }
    ShotGeometry geometry() const;

    // Every level of the options with every seed, at each level's shot count from shotsByLevel (its own when
    // absent or when the options name none).
    std::vector<GameTask> tasks(const std::map<int, int>& shotsByLevel = {}) const;
    // Nothing, with a message, when a worker failed.
    std::optional<std::vector<GameResult>> play(const std::vector<GameTask>& tasks, ShotStrategy::Kind strategy) const;

private:
    Options settings;
    DifficultyCurve difficulty;
    std::map<int, Level::LevelData> levels;
};
