// The grid view under load on the phone screen, 600 frames of 1/60 s per run: the tallest of the 184 levels and
// a 700-row level standing idle, and the 700-row level through a pop of 30 and a drop of 200 (the move lands in
// the first frame; the falls run as the level controller runs them). Figures per frame: the director's step
// (mean, and the busiest frame: targets 0.3 ms idle and 2 ms at most), heap allocations (target 0 idle) and quads
// drawn (the rows on screen, not the level).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "AllocationCounter.h"
#include "engine/audio/AudioEngine.h"
#include "engine/base/Random.h"
#include "engine/io/FileUtils.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/model/BubbleGrid.h"
#include "game/model/Level.h"
#include "game/play/BubbleAudioPlayer.h"
#include "game/play/BubblesNode.h"
#include "game/play/Candy.h"
#include "game/play/DivizeFalls.h"

namespace {

using namespace zen;

// Ten seconds of play at 1/60 s a frame; also the fixed number of iterations of each benchmark
// below.
constexpr int kFrames = 600;
// Two seconds of steps run before measuring, so that start-up work stays out of the figures.
constexpr int kWarmUpFrames = 120;
constexpr float kFrame = 1.0f / 60;
constexpr float kGridHeight = 153; // where the level controller puts the grid on the phone

constexpr const char* kSheets[] = {
    "icons.plist",
    "buttons.plist",
    "candies.plist",
    "cannon.plist",
    "aimArrows.plist",
    "pinatas.plist",
    "goalpinatas.plist",
    "specialpinatas.plist",
    "tutorialPanels-1.plist",
    "tutorialPanels-2.plist",
    "fxPulseEffect.plist",
    "fxRainbowSparkle.plist",
    "fxStarShines.plist",
};

zen::Value entry(int row, int column, const char* kind, bool large = false)
{
    return zen::Value(
        zen::ValueMap{{"BubbleGridIndices",
                       zen::Value(zen::ValueMap{{"RowIndex", zen::Value(row)}, {"ColumnIndex", zen::Value(column)}})},
                      {"BubbleTypeName", zen::Value(kind)},
                      {"BubbleIsLarge", zen::Value(large)}});
}

// Rows 0 to 677 of four colours that never make a group, a goal that keeps the level going, a blue neck in row 678
// holding 18 full rows under it, the last two and a part of the one above them purple: 30 that a purple shot pops.
constexpr int kNeckRow = 678;
// Follows from the 18 full rows under the neck: 678 + 18.
constexpr int kLastRow = 696;
// Empty and next to the neck's two blues in columns 5 and 6, so a blue here makes three.
const BubbleGrid::Cell kNeckShot{kNeckRow, 4};
const BubbleGrid::Cell kPurpleShot{kLastRow + 1, 0};

// The tests run from the special cells to the general ones, so their order matters: the goal, the
// neck row with its gaps, the purple block, then the filler.
Level::LevelData tallField()
{
    Level::LevelData level;
    level.levelNumber = 184;
    const char* const colours[] = {"Red", "Yellow", "Green", "Orange"};
    for (int row = 0; row <= kLastRow; ++row) {
        for (int column = 0; column < BubbleGrid::columnCount; ++column) {
            if (row == 1 && column == 9) {
                level.bubbles.push_back(entry(row, column, "Red", true));
            } else if (row == kNeckRow) {
                if (column == 5 || column == 6) {
                    level.bubbles.push_back(entry(row, column, "Blue"));
                }
            } else if (row >= kLastRow - 1 || (row == kLastRow - 2 && column < 8)) {
                level.bubbles.push_back(entry(row, column, "Purple"));
            } else if (!((row <= 2) && column >= 8)) {
                // Rows 0 to 2 stay empty from column 8 on, apart from the goal. Elsewhere a step
                // along a row moves the colour by 1 and a step down by 2, so no touching cells
                // match: row 3 starts Green, Orange and row 4 starts Red, Yellow.
                level.bubbles.push_back(entry(row, column, colours[(row * 2 + column) % 4]));
            }
        }
    }
    return level;
}

// Loads every level into the shared grid to read its row count, and keeps the lowest-numbered of
// those that tie for the tallest. The search paths must be set before the call, as tallest() does.
Level::LevelData tallestShippedLevel()
{
    Level::LevelData tallest;
    int rows = 0;
    for (int number = 1; number <= Level::kLastLevel; ++number) {
        Level::LevelData level;
        level.levelNumber = number;
        level.loadLevel(number);
        BubbleGrid::resetGrid(level);
        if (BubbleGrid::currentRowCount() > rows) {
            rows = BubbleGrid::currentRowCount();
            tallest = level;
        }
    }
    BubbleGrid::clear();
    return tallest;
}

// What the level controller does with the grid view's reports that costs frames: the falls and the candies.
class FallingLayer : public Node, public IBubblesNode {
public:
    FallingLayer() :
        grid(BubblesNode::create(this)),
        falls(this, grid.get(), [this](BubbleGrid::BubbleType type, Vec2 point) { addCandy(type, point, true); })
    {
        setContentSize(Size(320, 480));
        grid->setPosition(0, kGridHeight);
        addChild(grid);
    }

    void allLargeBubblesCleared() override { grid->setScrollFrozen(true); }
    void addCandyFromPop(BubbleGrid::BubbleType type, Vec2 point) override { addCandy(type, point, false); }
    void addFallingCandiedDivize(BubbleGrid::BubbleType type, Vec2 point) override
    {
        falls.addFallingCandiedDivize(type, point);
    }
    void addFallingGoalDivize(Vec2 point, BubbleGrid::BubbleType type) override
    {
        falls.addFallingGoalDivize(point, type);
    }
    void addFallingNormalDivize(Vec2 point, BubbleGrid::BubbleType type) override
    {
        falls.addFallingNormalDivize(point, type);
    }
    // Points, the pan button and trapped fish are left out here, so the figures hold nothing for
    // handling them.
    void displayPointsFromPopping(int, Vec2) override {}
    void displayPointsFromDropping(int, Vec2) override {}
    void togglePanButtonVisibility() override {}
    void trappedFishPopped(int) override {}

    // Must stay ahead of falls, whose constructor is given grid.get().
    Ref<BubblesNode> grid;

private:
    // A dropped candy gets a bounce and starts Rising; one from a pop starts Falling.
    void addCandy(BubbleGrid::BubbleType type, Vec2 point, bool dropped)
    {
        Ref<Candy> candy = Candy::create();
        candy->setType(type);
        candy->setPosition(point);
        if (dropped) {
            candy->setBounceDxy();
        }
        candy->setState(dropped ? Candy::Rising : Candy::Falling);
        addChild(candy, 3);
    }

    DivizeFalls falls;
};

// grid is a plain pointer to the node that layer holds, so use it only while layer is held.
struct Stage {
    Ref<Scene> scene;
    Ref<FallingLayer> layer;
    BubblesNode* grid = nullptr;
};

// Sets up the shared engine state in order: the view and search paths before the sheets load, the
// running scene before the level goes into the grid, and the warm-up last.
Stage openStage(const Level::LevelData& level)
{
    Director& director = Director::shared();
    director.reset();
    // 640 by 960 pixels for a design of 320 by 480 points: two pixels to a point, in line with the
    // content scale factor of 2.
    director.setView(View::create("bench", Size(640, 960)));
    director.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    director.setContentScaleFactor(2);
    FileUtils::shared().setSearchPaths({std::string(ZEN_BENCH_RESOURCES) + "/HD", ZEN_BENCH_RESOURCES});
    // The frame cache is shared by the whole process, so a cache filled by an earlier benchmark is
    // used again.
    if (SpriteFrameCache::shared().size() == 0) {
        for (const char* sheet : kSheets) {
            SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
        }
    }
    // Seeded again with 1 for every stage, so that the jitter does not depend on which benchmarks
    // ran before.
    Random::installJitter(std::make_unique<SeededRandom>(1));
    BubbleAudioPlayer::setPlayEffects(true);
    Stage stage{Scene::create(), makeRef<FallingLayer>()};
    stage.grid = stage.layer->grid.get();
    stage.scene->addChild(stage.layer);
    director.runWithScene(stage.scene);
    stage.grid->reset(level);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        director.step(kFrame);
    }
    return stage;
}

int quadsDrawn()
{
    const auto& commands = Director::shared().getDrawList().commands();
    return static_cast<int>(std::count_if(commands.begin(), commands.end(),
                                          [](const DrawCommand& c) { return c.kind == DrawCommand::Kind::Quad; }));
}

enum class Move { None, PopThirty, DropTwoHundred };

// Steps the stage once per iteration and keeps its own times, since a mean alone would hide the
// busiest frame. The move, if any, is played in frame 0 inside the timed span, and the frames
// after it carry the falls it set off.
void levelFrames(benchmark::State& state, const Level::LevelData& level, Move move)
{
    Stage stage = openStage(level);
    Director& director = Director::shared();
    double slowest = 0;
    double total = 0;
    long quads = 0;
    int mostQuads = 0;
    int frame = 0;
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (frame == 0 && move == Move::PopThirty) {
            BubbleGrid::stickBubble(kPurpleShot, BubbleGrid::Purple, Vec2(0, 1));
        } else if (frame == 0 && move == Move::DropTwoHundred) {
            BubbleGrid::stickBubble(kNeckShot, BubbleGrid::Blue, Vec2(0, 1));
        }
        director.step(kFrame);
        // Taken before the quads are counted, so the counting is in neither step_ms nor
        // busiest_ms.
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
        total += ms;
        const int drawn = quadsDrawn();
        quads += drawn;
        mostQuads = std::max(mostQuads, drawn);
        ++frame;
    }
    const std::uint64_t allocations = bench::allocationCount() - before;
    const double frames = static_cast<double>(frame);
    state.counters["step_ms"] = total / frames;
    state.counters["busiest_ms"] = slowest;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / frames;
    state.counters["quads"] = static_cast<double>(quads) / frames;
    state.counters["most_quads"] = mostQuads;
    state.counters["pinatas"] = static_cast<double>(stage.grid->getSprites().size());
    // Lets go of the scene and layer first, then resets the director and last the grid's shared
    // state, ready for the next benchmark.
    stage = {};
    director.reset();
    BubbleGrid::reset();
}

const Level::LevelData& tallest()
{
    // Runs on the first call only, so repeat runs skip the scan of all levels. As an argument of
    // levelFrames it is finished before openStage sets its own search paths and fills the shared
    // grid.
    static const Level::LevelData level = [] {
        FileUtils::shared().setSearchPaths({ZEN_BENCH_RESOURCES});
        return tallestShippedLevel();
    }();
    return level;
}

const Level::LevelData& sevenHundredRows()
{
    static const Level::LevelData level = tallField();
    return level;
}

void tallestLevelIdle(benchmark::State& state)
{
    levelFrames(state, tallest(), Move::None);
}
void sevenHundredRowsIdle(benchmark::State& state)
{
    levelFrames(state, sevenHundredRows(), Move::None);
}
void sevenHundredRowsPopOfThirty(benchmark::State& state)
{
    levelFrames(state, sevenHundredRows(), Move::PopThirty);
}
void sevenHundredRowsDropOfTwoHundred(benchmark::State& state)
{
    // The three blues pop, and the 18 rows below lose their hold on the field.
    levelFrames(state, sevenHundredRows(), Move::DropTwoHundred);
}

// The count is fixed because the move happens in the first frame alone: more iterations would thin
// out its share of the means.
BENCHMARK(tallestLevelIdle)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(sevenHundredRowsIdle)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(sevenHundredRowsPopOfThirty)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(sevenHundredRowsDropOfTwoHundred)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
