// The level map of a player who has opened all 184 levels, flung by touch from the bottom to the top and back, on a
// phone with the game's HD art, one iteration per frame, paced at 60 Hz so that the decoding worker has the time it
// would have on a device. Figures: the director's step per frame in wall time and in the main thread's own CPU time
// (mean, 99th percentile, slowest; target 0.5 ms, and the slowest as a share of it), the frames that drop a band
// picture and the slowest of them (the free once cost a millisecond there), the band pictures resident at any
// moment (target: at most 4),
// frames with a band on screen still waiting for its picture, heap allocations per frame, and what decoding one band
// picture costs, to compare with the slowest frame: a frame that decoded a picture would take at least that long.
// And the cost of building the map at start.
#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "PhoneGame.h"
#include "engine/base/OffThreadRelease.h"
#include "engine/io/FileUtils.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/ImageDecoder.h"
#include "engine/render/Texture.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/base/Helpers.h"
#include "game/base/TextureHelper.h"
#include "game/meta/Economy.h"
#include "game/meta/HighScores.h"
#include "game/meta/PersistHelper.h"
#include "game/model/Level.h"
#include "game/scene/LevelMapLayout.h"
#include "game/scene/LevelSelectNode.h"

namespace {

using namespace std::chrono;

constexpr int kFrames = 900;
constexpr float kFrame = 1.0f / 60;
constexpr float kFlickStep = 300; // points per move: the fastest fling there is
constexpr int kFlickMoves = 6;
constexpr float kRestingSpeed = 5; // points per frame: slow enough to flick again
constexpr double kFrameGoalMicroseconds = 500;

struct NoDelegate : ILevelSelectNode {
    void hideLoginStatusButton() override {}
    void playLevel(int) override {}
    void showEconomyHUD() override {}
    void showGardenHUD() override {}
    void showLevelLockedDialog(bool) override {}
    void showLoginStatusButton() override {}
    void tryToPlayLevelWithZeroEnergyFromLevelSelect() override {}
    void showFacebookPrompt() override {}
    bool levelCanBeLoaded(int) override { return true; }
    void showLevelNotLoadedDialog() override {}
};

void setUpGame(const std::string& data)
{
    zen::bench::startPhoneGame(ZEN_BENCH_RESOURCES, data);
    HighScores::loadData();
    Level::unlockUpToLevel(Level::kLastLevel);
    for (int level = 1; level < Level::kLastLevel; ++level) {
        PersistHelper::persistPerLevelData(Level::starCountLevelKey(level), Helpers::itos(1 + level % 3), false);
    }
}

int residentBandPictures()
{
    const std::vector<std::string> names = TextureHelper::mapBackgroundFilenames();
    return static_cast<int>(std::count_if(names.begin() + 1, names.end(), [](const std::string& name) {
        return zen::TextureCache::shared().textureForKey(name) != nullptr;
    }));
}

bool aBandOnScreenLacksItsPicture(const LevelSelectNode& map)
{
    const float bottom = -map.getMapY();
    const float top = bottom + zen::Director::shared().getVisibleSize().height;
    const float half = LevelMapSection::sectionSize().height / 2;
    for (const auto& [first, section] : map.getSections()) {
        const float centre = section->getPositionY();
        if (centre + half > bottom && centre - half < top && !section->isBackgroundLoaded()) {
            return true;
        }
    }
    return false;
}

double decodeMicroseconds(const std::string& picture)
{
    const auto bytes = zen::FileUtils::shared().readBytes(picture);
    const auto start = steady_clock::now();
    const auto image = zen::decodeImage(bytes.value_or(""), picture);
    benchmark::DoNotOptimize(image);
    return duration<double, std::micro>(steady_clock::now() - start).count();
}

// A flick toward the far end whenever the map has nearly come to rest: the finger moves kFlickStep per frame.
class Flinger {
public:
    explicit Flinger(const LevelSelectNode& map) : map_(map) {}

    void beforeFrame()
    {
        zen::InputQueue& input = zen::Director::shared().getInputQueue();
        if (move_ > 0) {
            at_.y += upward_ ? -kFlickStep : kFlickStep;
            const bool last = move_ == kFlickMoves;
            input.pushTouch(zen::TouchPhase::Moved, 1, at_);
            if (last) {
                input.pushTouch(zen::TouchPhase::Ended, 1, at_);
                move_ = 0;
                settling_ = 2;
            } else {
                ++move_;
            }
            return;
        }
        // The fling starts on the frame after the release.
        if (settling_ > 0) {
            --settling_;
            return;
        }
        if (std::fabs(map_.getVelocity()) > kRestingSpeed) {
            return;
        }
        const float top = zen::Director::shared().getVisibleSize().height - map_.getContentSize().height;
        if (map_.getMapY() <= top + 1) {
            upward_ = false;
        } else if (map_.getMapY() >= -1) {
            upward_ = true;
        }
        at_ = {160, upward_ ? 2400.0f : -1900.0f}; // the finger may leave the screen: only its steps count
        input.pushTouch(zen::TouchPhase::Began, 1, at_);
        move_ = 1;
        ++flicks_;
    }
    int flicks() const { return flicks_; }

private:
    const LevelSelectNode& map_;
    zen::Vec2 at_;
    bool upward_ = true;
    int move_ = 0;
    int settling_ = 0;
    int flicks_ = 0;
};

double threadCpuMicroseconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e6 + static_cast<double>(now.tv_nsec) / 1e3;
}

double percentile(std::vector<double> values, int percent)
{
    std::sort(values.begin(), values.end());
    return values[values.size() * static_cast<std::size_t>(percent) / 100];
}

double mean(const std::vector<double>& values)
{
    double total = 0;
    for (double value : values) {
        total += value;
    }
    return total / static_cast<double>(values.size());
}

void flingAcrossTheMap(benchmark::State& state)
{
    const std::string data = zen::bench::scratchFolder("bench-map");
    setUpGame(data);
    NoDelegate delegate;
    zen::Ref<zen::Scene> scene = zen::Scene::create();
    zen::Ref<LevelSelectNode> map = LevelSelectNode::create(&delegate);
    scene->addChild(map);
    map->scrollToLevel(1);
    zen::Director& director = zen::Director::shared();
    director.runWithScene(scene);
    director.step(kFrame);
    zen::TextureCache::shared().waitForDecodes();

    Flinger flinger(*map);
    std::vector<double> wall; // microseconds per step
    std::vector<double> cpu;  // of the main thread
    wall.reserve(kFrames);
    cpu.reserve(kFrames);
    std::uint64_t allocations = 0;
    int mostPictures = 0;
    int framesMissingAPicture = 0;
    int framesDroppingAPicture = 0;
    double slowestDroppingFrame = 0;
    float highestReached = 0;
    auto next = steady_clock::now();
    for (auto _ : state) {
        flinger.beforeFrame();
        const std::uint64_t allocationsBefore = zen::bench::allocationCount();
        const std::uint64_t texturesGoneBefore = zen::Texture::destructionCount();
        const double cpuBefore = threadCpuMicroseconds();
        const auto start = steady_clock::now();
        director.step(kFrame);
        const double seconds = duration<double>(steady_clock::now() - start).count();
        cpu.push_back(threadCpuMicroseconds() - cpuBefore);
        allocations += zen::bench::allocationCount() - allocationsBefore;
        state.SetIterationTime(seconds);
        wall.push_back(seconds * 1e6);
        if (zen::Texture::destructionCount() != texturesGoneBefore) {
            ++framesDroppingAPicture;
            slowestDroppingFrame = std::max(slowestDroppingFrame, seconds * 1e6);
        }

        mostPictures = std::max(mostPictures, residentBandPictures());
        framesMissingAPicture += aBandOnScreenLacksItsPicture(*map) ? 1 : 0;
        highestReached = std::min(highestReached, map->getMapY());
        next += duration_cast<steady_clock::duration>(duration<double>(kFrame));
        std::this_thread::sleep_until(next);
    }

    state.counters["step_mean_us"] = mean(wall);
    state.counters["step_p99_us"] = percentile(wall, 99);
    state.counters["step_max_us"] = *std::max_element(wall.begin(), wall.end());
    state.counters["step_max_of_goal"] = *std::max_element(wall.begin(), wall.end()) / kFrameGoalMicroseconds;
    // The main thread's own time: a machine busy with other work stretches the wall time, not this.
    state.counters["cpu_max_of_goal"] = *std::max_element(cpu.begin(), cpu.end()) / kFrameGoalMicroseconds;
    state.counters["drop_frames"] = framesDroppingAPicture;
    state.counters["drop_frame_max_us"] = slowestDroppingFrame;
    state.counters["cpu_mean_us"] = mean(cpu);
    state.counters["cpu_p99_us"] = percentile(cpu, 99);
    state.counters["cpu_max_us"] = *std::max_element(cpu.begin(), cpu.end());
    state.counters["band_pictures_max"] = mostPictures;
    state.counters["frames_missing_picture"] = framesMissingAPicture;
    state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(wall.size());
    state.counters["flicks"] = flinger.flicks();
    state.counters["reached_top"] =
        highestReached <= director.getVisibleSize().height - map->getContentSize().height ? 1 : 0;
    state.counters["decode_one_band_us"] = decodeMicroseconds(TextureHelper::mapBackgroundFilenames()[1]);

    map = nullptr;
    scene = nullptr;
    director.reset();
    zen::OffThreadRelease::waitUntilReleased();
    zen::TextureCache::shared().waitForDecodes();
    zen::TextureCache::shared().removeAllTextures();
    zen::SpriteFrameCache::shared().clear();
    LevelSelectNode::reset();
    zen::KeyValueStore::resetShared();
    std::filesystem::remove_all(data);
}
BENCHMARK(flingAcrossTheMap)->Iterations(kFrames)->UseManualTime()->Unit(benchmark::kMicrosecond);

// Building the map as the game scene does at start: 14 bands, 199 buttons with their labels, and the one picture
// measured for the band size (decoded on the main thread, once per process).
void buildTheMap(benchmark::State& state)
{
    const std::string data = zen::bench::scratchFolder("bench-map");
    setUpGame(data);
    NoDelegate delegate;
    for (auto _ : state) {
        LevelSelectNode::reset();
        zen::Ref<LevelSelectNode> map = LevelSelectNode::create(&delegate);
        benchmark::DoNotOptimize(map.get());
    }
    zen::Director::shared().reset();
    zen::TextureCache::shared().removeAllTextures();
    zen::SpriteFrameCache::shared().clear();
    LevelSelectNode::reset();
    zen::KeyValueStore::resetShared();
    std::filesystem::remove_all(data);
}
BENCHMARK(buildTheMap)->Iterations(5)->Unit(benchmark::kMillisecond);

} // namespace
