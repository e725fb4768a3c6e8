// Runs many games at once on the machine's cores. The grid and the shot queue are one per process, so each worker
// is a process of its own (fork) that plays every n-th game and sends back one line of numbers a game; the results
// come back in the order of the games, whatever the number of workers.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "LevelGame.h"

struct GameTask {
    int level = 0;
    std::uint64_t seed = 0;
    // Negative: the level's own shot count.
    int shots = -1;
};

namespace ParallelGames {

// The cores this process may run on (a taskset shows here).
int availableCores();
// Nothing when a worker could not be started or died; play is called in the workers only.
std::optional<std::vector<GameResult>> run(const std::vector<GameTask>& tasks, int workers,
                                           const std::function<GameResult(const GameTask&)>& play);

} // namespace ParallelGames
