// Path prediction per touch move: a drag sweeps the aim across the cone, and each move predicts the path into
// the controller's own ShotPath and lays the aim lines along it. Target: at most 20 us a move, no allocation.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/io/FileUtils.h"
#include "game/model/AimLineLayout.h"
#include "game/model/HeadlessGridView.h"
#include "game/model/Level.h"
#include "game/model/ShotPath.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr float phoneWidth = 320.0f;
constexpr float phoneHeight = 568.0f;
constexpr float bubbleSize = 320.0f / 11.5f;
// Touch moves in one sweep of the cone, from the left edge to the right.
constexpr int movesPerSweep = 280;
constexpr float coneEdge = 69.9f;
constexpr float degreesPerRadian = 57.29578f;

void predictOnLevel(benchmark::State& state, int levelNumber)
{
    zen::FileUtils::shared().setSearchPaths({ZEN_ASSETS_DIR});
    HeadlessGridView view(bubbleSize);
    BubbleGrid::reset();
    BubbleGrid::setDelegate(&view);
    Level::LevelData level;
    level.levelNumber = levelNumber;
    level.loadLevel(levelNumber);
    BubbleGrid::resetGrid(level);
    const ShotGeometry geometry = ShotGeometry::standard(phoneWidth, phoneHeight, bubbleSize);
    const float budget = AimLineLayout::budget(bubbleSize, false, 0);
    ShotPath path;
    AimLineLayout::Lines lines;
    int move = 0;
    std::vector<double> times;
    times.reserve(static_cast<std::size_t>(state.max_iterations));
    std::size_t mostPoints = 0;
    const std::uint64_t before = zen::bench::allocationCount();
    for (auto _ : state) {
        const float degrees = -coneEdge + 2.0f * coneEdge * static_cast<float>(move % movesPerSweep) / movesPerSweep;
        const float radians = degrees / degreesPerRadian;
        const zen::Vec2 touch = geometry.shotStart() + zen::Vec2{std::sin(radians), std::cos(radians)} * 150.0f;
        const Clock::time_point start = Clock::now();
        path.predictForTouch(touch, BubbleGrid::Blue, geometry);
        benchmark::DoNotOptimize(AimLineLayout::lay(path.points(), budget, lines));
        times.push_back(std::chrono::duration<double>(Clock::now() - start).count());
        mostPoints = std::max(mostPoints, path.points().size());
        ++move;
    }
    state.counters["allocs/move"] = benchmark::Counter(static_cast<double>(zen::bench::allocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
    // The 99th percentile: the machine's other work shows in the very slowest moves, not the prediction.
    std::sort(times.begin(), times.end());
    state.counters["p99_us"] = times.empty() ? 0.0 : times[times.size() * 99 / 100] * 1e6;
    state.counters["points"] = static_cast<double>(mostPoints);
    state.counters["rows"] = static_cast<double>(BubbleGrid::currentRowCount());
    BubbleGrid::reset();
}

void BM_PredictPerTouchMoveLevel40(benchmark::State& state)
{
    predictOnLevel(state, 40);
}
void BM_PredictPerTouchMoveLevel183(benchmark::State& state)
{
    predictOnLevel(state, 183);
}
void BM_PredictPerTouchMoveLevel184(benchmark::State& state)
{
    predictOnLevel(state, 184);
}

} // namespace

BENCHMARK(BM_PredictPerTouchMoveLevel40)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PredictPerTouchMoveLevel183)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PredictPerTouchMoveLevel184)->Unit(benchmark::kMicrosecond);
