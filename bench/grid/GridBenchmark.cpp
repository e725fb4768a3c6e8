// The cost of the grid's rules: a stuck shot with its whole resolution on three fields, the touch test run
// for every step of a traced shot, and loading a level. Each move is taken back untimed with undoMove.
// Beside each time stand the figures a noisy machine cannot blur: heap allocations per move, and the median
// iteration as a share of its goal ("of_goal" at most 1 holds it; the median ignores the iterations a busy
// neighbour slowed down).
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "BenchFields.h"

namespace {

using Clock = std::chrono::steady_clock;

// The goals, in microseconds.
constexpr double realisticMoveGoal = 1.5;
constexpr double fullMoveGoal = 40;
constexpr double fullResetGoal = 300;

// Collects the seconds of each iteration. Space for the whole run is reserved up front, so the
// vector does not grow and copy itself between measurements.
class IterationTimes {
public:
    explicit IterationTimes(const benchmark::State& state)
    {
        seconds_.reserve(static_cast<std::size_t>(state.max_iterations));
    }
    void add(double seconds) { seconds_.push_back(seconds); }
    // Call once the loop is over, as finding the median reorders the samples. A goal of 0 means
    // there is none and leaves out "of_goal"; a median of 60 us against a goal of 40 gives 1.5.
    void report(benchmark::State& state, double goalMicroseconds)
    {
        if (seconds_.empty()) {
            return;
        }
        // With an even count this is the upper of the two middle samples: index 2 of 4.
        // nth_element puts the right value there without a full sort.
        const auto middle = seconds_.begin() + static_cast<std::ptrdiff_t>(seconds_.size() / 2);
        std::nth_element(seconds_.begin(), middle, seconds_.end());
        const double medianMicroseconds = *middle * 1e6;
        state.counters["median_us"] = medianMicroseconds;
        if (goalMicroseconds > 0) {
            state.counters["of_goal"] = medianMicroseconds / goalMicroseconds;
        }
    }

private:
    std::vector<double> seconds_;
};

// The shot comes as a function, not a value, because bestShotBelowTheField reads the grid and can
// only run after resetGrid has filled it. The view must outlive the moves, since the grid reports
// to it by address.
void stickOnField(benchmark::State& state, const Level::LevelData& level, benchfields::Shot (*chooseShot)(),
                  double goalMicroseconds)
{
    benchfields::SilentView view;
    BubbleGrid::reset();
    BubbleGrid::setDelegate(&view);
    BubbleGrid::resetGrid(level);
    const benchfields::Shot shot = chooseShot();
    std::uint64_t allocationsInMoves = 0;
    IterationTimes times(state);
    for (auto _ : state) {
        const std::uint64_t before = zen::bench::allocationCount();
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(BubbleGrid::stickBubble(shot.cell, shot.kind, zen::Vec2{0.0f, 1.0f}));
        const Clock::time_point end = Clock::now();
        // Read after the end time and before SetIterationTime, add and undoMove, so neither the
        // clock nor the allocation count takes in the bookkeeping.
        allocationsInMoves += zen::bench::allocationCount() - before;
        const double seconds = std::chrono::duration<double>(end - start).count();
        state.SetIterationTime(seconds);
        times.add(seconds);
        // Puts the popped and dropped bubbles back, so the next iteration plays the same shot on
        // the same field. Without it only the first move would measure the intended one.
        BubbleGrid::undoMove();
    }
    times.report(state, goalMicroseconds);
    // kAvgIterations divides the total by the iteration count: 300 allocations in 100 moves show
    // as 3.
    state.counters["allocs/move"] =
        benchmark::Counter(static_cast<double>(allocationsInMoves), benchmark::Counter::kAvgIterations);
    state.counters["rows"] = static_cast<double>(BubbleGrid::currentRowCount());
    // The view's counts are those of the last stick; undoing it does not clear them, as the view's
    // reAddBubbles does nothing.
    state.counters["popped"] = static_cast<double>(view.poppedCount);
    state.counters["dropped"] = static_cast<double>(view.droppedCount);
    BubbleGrid::reset();
}

void BM_StickRealistic15Rows(benchmark::State& state)
{
    stickOnField(state, benchfields::realisticLevel(), benchfields::realisticShot, realisticMoveGoal);
}
void BM_StickDense60Rows(benchmark::State& state)
{
    stickOnField(state, benchfields::denseLevel(), benchfields::bestShotBelowTheField, 0);
}
void BM_StickFull700Rows(benchmark::State& state)
{
    stickOnField(state, benchfields::fullLevel(), benchfields::bestShotBelowTheField, fullMoveGoal);
}

// Times the loop as a whole, unlike stickOnField: a call is measured in nanoseconds, and reading
// the clock around each one would distort the figure. Position and cell are worked out beforehand
// to keep them out of it.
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
    const BubbleGrid::Cell cell = view.geometry.cellForNodePosition(position, BubbleGrid::currentRowCount());
    const std::uint64_t before = zen::bench::allocationCount();
    for (auto _ : state) {
        BubbleGrid::Cell landing;
        // Set afresh each time because the call receives it as an output and may change it.
        BubbleGrid::BubbleType adopted = shot.kind;
        benchmark::DoNotOptimize(BubbleGrid::movingBubbleDidStick(shot.kind, cell, position, landing, adopted));
        benchmark::DoNotOptimize(landing);
    }
    state.counters["allocs/call"] = benchmark::Counter(static_cast<double>(zen::bench::allocationCount() - before),
                                                       benchmark::Counter::kAvgIterations);
    BubbleGrid::reset();
}

// Needs no undo between iterations, since each resetGrid lays out the same level anew. The library
// times the loop for its own figure, while the samples taken here serve the median.
void resetOnLevel(benchmark::State& state, const Level::LevelData& level, double goalMicroseconds)
{
    BubbleGrid::reset();
    IterationTimes times(state);
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        BubbleGrid::resetGrid(level);
        // resetGrid gives no result to hold on to, so this makes the compiler treat its writes to
        // memory as needed before the clock is read again.
        benchmark::ClobberMemory();
        times.add(std::chrono::duration<double>(Clock::now() - start).count());
    }
    times.report(state, goalMicroseconds);
    state.counters["entries"] = static_cast<double>(level.bubbles.size());
    BubbleGrid::reset();
}

void BM_ResetGridRealistic15Rows(benchmark::State& state)
{
    resetOnLevel(state, benchfields::realisticLevel(), 0);
}
void BM_ResetGridFull700Rows(benchmark::State& state)
{
    resetOnLevel(state, benchfields::fullLevel(), fullResetGoal);
}

// What loading pays once so that each reset only copies.
void BM_DecodeLayoutFull700Rows(benchmark::State& state)
{
    Level::LevelData level = benchfields::fullLevel();
    for (auto _ : state) {
        // fullLevel has decoded the level once already; each pass decodes the same entries again,
        // and the list itself is not rebuilt.
        level.decodeLayout();
        benchmark::DoNotOptimize(level.layout.get());
    }
}

} // namespace

// UseManualTime belongs with the SetIterationTime call in stickOnField: the reported time is then
// the stick alone, without undoMove. The benchmarks registered without it are timed by the
// library.
BENCHMARK(BM_StickRealistic15Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StickDense60Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StickFull700Rows)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MovingBubbleDidStick)->Unit(benchmark::kNanosecond);
BENCHMARK(BM_ResetGridRealistic15Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ResetGridFull700Rows)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DecodeLayoutFull700Rows)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
