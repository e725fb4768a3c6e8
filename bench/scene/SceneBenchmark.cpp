// 2,000 nodes, each running a repeat-forever sequence of moves and rotations, stepped at 60 Hz: the cost of a
// frame's action update, of building its draw list, and the heap allocations of a steady frame (target: none).
#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "engine/action/Actions.h"
#include "engine/scene/ColorLayer.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"

namespace {

using namespace zen;

constexpr int kNodes = 2000;
constexpr int kFrames = 600;
constexpr int kWarmUpFrames = 120; // long enough for every sequence to go round once
constexpr float kFrame = 1.0f / 60;

Ref<Scene> buildScene()
{
    Director& director = Director::shared();
    director.reset();
    director.setView(View::create("bench", Size(640, 1136)));
    director.getView()->setDesignResolutionSize(320, 480, ResolutionPolicy::FixedWidth);
    auto scene = Scene::create();
    for (int i = 0; i < kNodes; ++i) {
        auto node = ColorLayer::create({255, 128, 0, 255}, Size(16, 16));
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(static_cast<float>(i % 40) * 8, static_cast<float>(i / 40) * 10);
        node->runAction(RepeatForever::create(Sequence::create({
            MoveBy::create(0.4f, {12, 0}),
            RotateBy::create(0.3f, 90),
            EaseInOut::create(MoveTo::create(0.5f, node->getPosition()), 2),
            RotateTo::create(0.2f, 0),
        })));
        scene->addChild(node, i % 3);
    }
    director.runWithScene(scene);
    for (int i = 0; i < kWarmUpFrames; ++i) {
        director.step(kFrame);
    }
    return scene;
}

void reportAllocations(benchmark::State& state, std::uint64_t before)
{
    const auto frames = static_cast<double>(state.iterations());
    state.counters["allocs_per_frame"] = static_cast<double>(bench::allocationCount() - before) / frames;
}

// Scheduler and actions of one frame.
void actionUpdate(benchmark::State& state)
{
    auto scene = buildScene();
    Director& director = Director::shared();
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        director.getScheduler().update(kFrame);
        director.getActionManager().update(kFrame);
    }
    reportAllocations(state, before);
    director.reset();
}
BENCHMARK(actionUpdate)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// The draw traversal of one frame into a draw list.
void drawList(benchmark::State& state)
{
    auto scene = buildScene();
    DrawList list;
    auto visit = [&] {
        list.clear();
        DrawContext context{list, {}, {}};
        scene->visit(context, AffineTransform::identity());
    };
    visit(); // sizes the list; every later frame reuses it
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        visit();
        benchmark::DoNotOptimize(list.commands().data());
    }
    reportAllocations(state, before);
    state.counters["quads"] = static_cast<double>(list.commands().size());
    Director::shared().reset();
}
BENCHMARK(drawList)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

// A whole frame as the game loop runs it.
void directorStep(benchmark::State& state)
{
    auto scene = buildScene();
    Director& director = Director::shared();
    const std::uint64_t before = bench::allocationCount();
    for (auto _ : state) {
        director.step(kFrame);
    }
    reportAllocations(state, before);
    director.reset();
}
BENCHMARK(directorStep)->Iterations(kFrames)->Unit(benchmark::kMicrosecond);

} // namespace
