// The cost of the grid's rules: a stuck shot with its whole resolution on three fields, the touch test run
// for every step of a traced shot, and loading a level. Each move is taken back untimed with undoMove.
#include <chrono>
#include <cstdint>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchFields.h"

namespace {

using Clock = std::chrono::steady_clock;

// Plays one shot over and over on a freshly loaded field and times stickBubble alone. The shot
// comes from a function called after resetGrid, because bestShotBelowTheField reads the loaded
// grid. The view is the grid's delegate during the moves and records how much each one popped and
// dropped.
void stickOnField(benchmark::State& state, const Level::LevelData& level, benchfields::Shot (*chooseShot)())
{
    benchfields::SilentView view;
    BubbleGrid::reset();
    BubbleGrid::setDelegate(&view);
    BubbleGrid::resetGrid(level);
    const benchfields::Shot shot = chooseShot();
    std::uint64_t allocationsInMoves = 0;
    for (auto _ : state) {
        const std::uint64_t before = zen::bench::allocationCount();
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(BubbleGrid::stickBubble(shot.cell, shot.kind, zen::Vec2{0.0f, 1.0f}));
        const Clock::time_point end = Clock::now();
        allocationsInMoves += zen::bench::allocationCount() - before;
        // Hands over only the span between the two clock reads, in seconds; undoMove below stays
        // outside it.
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        BubbleGrid::undoMove();
    }
    state.counters["allocs/move"] =
        benchmark::Counter(static_cast<double>(allocationsInMoves), benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(BubbleGrid::currentRowCount());
    // The view holds the figures of the last move, which stand for the whole run because each
    // iteration plays the same shot on the restored field.
    state.counters["popped"] = static_cast<double>(view.poppedCount);
    state.counters["dropped"] = static_cast<double>(view.droppedCount);
    BubbleGrid::reset();
}

void BM_StickRealistic15Rows(benchmark::State& state)
{
    stickOnField(state, benchfields::realisticLevel(), benchfields::realisticShot);
}
void BM_StickDense60Rows(benchmark::State& state)
{
    stickOnField(state, benchfields::denseLevel(), benchfields::bestShotBelowTheField);
}
void BM_StickFull700Rows(benchmark::State& state)
{
    stickOnField(state, benchfields::fullLevel(), benchfields::bestShotBelowTheField);
}

void BM_MovingBubbleDidStick(benchmark::State& state)
{
    benchfields::SilentView view;
    BubbleGrid::reset();
    BubbleGrid::setDelegate(&view);
    BubbleGrid::resetGrid(benchfields::realisticLevel());
    const benchfields::Shot shot = benchfields::realisticShot();
    // Half a bubble below the cell the shot will take: close enough to touch.
    zen::Vec2 position = view.positionForGridIndices(shot.cell);
    position.y += 10.0f;
    // Worked out from the shifted position, which need not lie in shot.cell any more, and once
    // before the loop to keep it out of the time.
    const BubbleGrid::Cell cell = view.geometry.cellForNodePosition(position, BubbleGrid::currentRowCount());
    const std::uint64_t before = zen::bench::allocationCount();
    for (auto _ : state) {
        // Fresh for each call, so that nothing a call writes here reaches the next one.
        BubbleGrid::Cell landing;
        BubbleGrid::BubbleType adopted = shot.kind;
        benchmark::DoNotOptimize(BubbleGrid::movingBubbleDidStick(shot.kind, cell, position, landing, adopted));
        benchmark::DoNotOptimize(landing);
    }
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(zen::bench::allocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
    BubbleGrid::reset();
}

// Loads the same level again and again. There is no reset between iterations, so every load after
// the first starts from the grid the previous one left.
void resetOnLevel(benchmark::State& state, const Level::LevelData& level)
{
    BubbleGrid::reset();
    for (auto _ : state) {
        BubbleGrid::resetGrid(level);
        // resetGrid gives no result here to pass to DoNotOptimize, so this makes the compiler
        // treat its writes to memory as seen.
        benchmark::ClobberMemory();
    }
    state.counters["entries"] = static_cast<double>(level.bubbles.size());
    BubbleGrid::reset();
}

void BM_ResetGridRealistic15Rows(benchmark::State& state)
{
    resetOnLevel(state, benchfields::realisticLevel());
}
void BM_ResetGridFull700Rows(benchmark::State& state)
{
    resetOnLevel(state, benchfields::fullLevel());
}

} // namespace

// Without UseManualTime the library would time the whole loop body, undoMove included.
BENCHMARK(BM_StickRealistic15Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StickDense60Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StickFull700Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovingBubbleDidStick)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ResetGridRealistic15Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResetGridFull700Rows)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
