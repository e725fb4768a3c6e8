// Whole frames of level 184 in play on the phone screen, 600 frames of 1/60 s per run: a finger dragging across
// the cone (the path predicted and the aim line laid in every frame), and shots in flight one after another.
// Figures per frame: the director's step, mean and busiest (target 1 ms).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <filesystem>
#include <string>

#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/meta/ConfiguredLevelTuning.h"
#include "game/meta/HighScores.h"
#include "game/meta/PersistHelper.h"
#include "game/model/BubbleGrid.h"
#include "game/play/ContainerLayer.h"
#include "game/scene/ArtResources.h"

namespace {

using namespace zen;

// At 1/60 s a step, 600 frames play 10 seconds of game time in each run.
constexpr int kFrames = 600;
constexpr float kFrame = 1.0f / 60;

struct Stage {
    Ref<Scene> scene;
    Ref<ContainerLayer> level;
};

// Builds the whole game state a run needs and leaves the level live on the shared director. The
// view is 640 pixels wide for a 320-unit design, so one design unit covers two pixels, matching
// the content scale of 2 set below.
Stage openStage()
{
    Director& director = Director::shared();
    director.reset();
    director.setView(View::create("bench", Size(640, 960)));
    director.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    director.setContentScaleFactor(2);
    FileUtils::shared().setSearchPaths({std::string(ZEN_BENCH_RESOURCES) + "/HD", ZEN_BENCH_RESOURCES});
    const std::filesystem::path data = std::filesystem::temp_directory_path() / "bench_play";
    std::filesystem::create_directories(data);
    FileUtils::shared().setWritablePath(data.string() + "/");
    KeyValueStore::resetShared((data / "settings.sqlite").string());
    PersistHelper::initialize();
    ConfiguredLevelTuning::install();
    HighScores::loadData();
    // The sprite frame cache is shared by the whole process, so a later benchmark that finds it
    // filled skips loading the sheets.
    if (SpriteFrameCache::shared().size() == 0) {
        for (const std::string& sheet : startupSpriteSheets()) {
            SpriteFrameCache::shared().addSpriteFramesWithFile(sheet);
        }
    }
    Stage stage{Scene::create(), ContainerLayer::create()};
    stage.scene->addChild(stage.level);
    director.runWithScene(stage.scene);
    Level::LevelData data184;
    data184.levelNumber = 184;
    data184.loadLevel(184);
    stage.level->resetContainer(data184, 0);
    stage.level->setLevelStarted(true);
    stage.level->stopTutorials();
    // One second of game time passes before any timing, so the start of the level stays out of the
    // figures.
    for (int i = 0; i < 60; ++i) {
        director.step(kFrame);
    }
    return stage;
}

// Gives a touch position 100 units from the shot's start, in world space. Sine goes to x and
// cosine to y, so 0 degrees points straight along +y and 60 degrees gives an offset of about
// (86.6, 50).
Vec2 aimPoint(const ContainerLayer& level, float degrees)
{
    const ShotGeometry geometry = level.shotGeometry();
    const float radians = degrees / 57.29578f;
    return level.convertToWorldSpace(geometry.shotStart() + Vec2(std::sin(radians), std::cos(radians)) * 100.0f);
}

void playFrames(benchmark::State& state, bool fire)
{
    Stage stage = openStage();
    Director& director = Director::shared();
    InputQueue& input = director.getInputQueue();
    double slowest = 0;
    double total = 0;
    int frame = 0;
    int shots = 0;
    // The finger goes down before the loop, so the first Moved or Ended has a touch to continue.
    input.pushTouch(TouchPhase::Began, 0, aimPoint(*stage.level, 0));
    director.step(kFrame);
    for (auto _ : state) {
        // The aim swings between -60 and 60 degrees, one full swing taking about 126 frames: frame
        // 0 gives 0 degrees and frame 31 nearly 60.
        const float degrees = 60.0f * std::sin(static_cast<float>(frame) * 0.05f);
        if (!fire) {
            input.pushTouch(TouchPhase::Moved, 0, aimPoint(*stage.level, degrees));
        } else if (!stage.level->isShotInFlight() && !stage.level->getShotLayer()->isAnimating()) {
            input.pushTouch(TouchPhase::Ended, 0, aimPoint(*stage.level, degrees));
            input.pushTouch(TouchPhase::Began, 0, aimPoint(*stage.level, degrees));
            ++shots;
        }
        // Only the step is timed here; working out the aim and queueing touches stay outside these
        // counters.
        const auto start = std::chrono::steady_clock::now();
        director.step(kFrame);
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        slowest = std::max(slowest, ms);
        total += ms;
        ++frame;
    }
    state.counters["step_ms"] = total / frame;
    state.counters["busiest_ms"] = slowest;
    state.counters["aim_lines"] = stage.level->getAimLayer()->visibleLineCount();
    state.counters["shots"] = shots;
    // The stage's references go first, then the shared state, so nothing of this run is carried
    // into the next benchmark.
    stage = {};
    director.reset();
    BubbleGrid::reset();
    KeyValueStore::resetShared();
}

void aimingOnLevel184(benchmark::State& state)
{
    playFrames(state, false);
}

void shotsInFlightOnLevel184(benchmark::State& state)
{
    playFrames(state, true);
}

BENCHMARK(aimingOnLevel184)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);
BENCHMARK(shotsInFlightOnLevel184)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
