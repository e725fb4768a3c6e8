// The friends' side of the game at sizes a popular player reaches. Figures: laying the score panel out for a level
// (as a dialog does each time it shows) with 3, 3,000 and 30,000 friends on it, in wall time, heap allocations and
// the heap the laid-out panel holds (targets with 30,000: at most 5 ms and 5 MB more than with 3); a delivery of
// 5,000 life-gift ids against a full accepted-id memory; a friends' score list of 5,000 merged into the table; lives
// sent to 1,000 friends in one report; and a 65 KB PNG of zeros that says it is 4096 x 4096, refused from its header
// (nothing decoded).
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include <malloc.h>

#include <benchmark/benchmark.h>

#include "AllocationCounter.h"
#include "PhoneGame.h"
#include "engine/base/Clock.h"
#include "engine/io/FileUtils.h"
#include "engine/io/HttpClient.h"
#include "engine/io/KeyValueStore.h"
#include "engine/render/Image.h"
#include "engine/render/PngWriter.h"
#include "engine/render/TextureCache.h"
#include "engine/scene/Director.h"
#include "engine/scene/SpriteFrameCache.h"
#include "game/meta/Economy.h"
#include "game/meta/PersistHelper.h"
#include "game/social/AcceptedGiftRequests.h"
#include "game/social/FacebookImageDownloader.h"
#include "game/social/FacebookSharingHelper.h"
#include "game/social/GiftInbox.h"
#include "game/ui/HighScoresPanel.h"

namespace {

using namespace std::chrono;

constexpr int kLevel = 7;

// The art the panel uses, a store in a scratch folder, and a logged-in player.
struct Game {
    Game()
    {
        zen::bench::startPhoneGame(ZEN_BENCH_RESOURCES, data);
        FacebookSharingHelper::updateFacebookSessionStatus(FacebookSharingHelper::kOpenedStatus, "me", "Me");
    }
    ~Game()
    {
        FacebookSharingHelper::reset();
        GiftInbox::clear();
        HighScoresPanel::clear();
        zen::Director::shared().reset();
        zen::TextureCache::shared().waitForDecodes();
        zen::TextureCache::shared().removeAllTextures();
        zen::SpriteFrameCache::shared().clear();
        zen::KeyValueStore::resetShared();
        std::filesystem::remove_all(data);
    }
    std::string data = zen::bench::scratchFolder("bench-friends");
};

std::string id(const char* prefix, int i)
{
    return prefix + std::to_string(i);
}

// The heap in use, as malloc counts it.
double heapBytes()
{
    return static_cast<double>(mallinfo2().uordblks);
}

void layTheScorePanelOut(benchmark::State& state)
{
    Game game;
    const int friends = static_cast<int>(state.range(0));
    std::vector<std::string> names, scores, ids;
    for (int i = 0; i < friends; ++i) {
        names.push_back("Friend " + std::to_string(i));
        scores.push_back(std::to_string((i * 7919) % 100000));
        ids.push_back(id("f", i));
    }
    HighScoresPanel::setData(names, scores, ids, kLevel);
    zen::Ref<HighScoresPanel> panel = HighScoresPanel::create();
    const double heapBefore = heapBytes();
    double heapAfter = heapBefore;
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = zen::bench::allocationCount();
        const auto start = steady_clock::now();
        panel->layoutPanel(true, kLevel);
        state.SetIterationTime(duration<double>(steady_clock::now() - start).count());
        allocations = zen::bench::allocationCount() - before;
        heapAfter = heapBytes();
    }
    state.counters["friends"] = friends;
    state.counters["allocs_per_layout"] = static_cast<double>(allocations);
    state.counters["panel_heap_MB"] = (heapAfter - heapBefore) / (1 << 20);
    state.counters["pages_built"] = static_cast<double>(panel->builtPageCount());
}
BENCHMARK(layTheScorePanelOut)
    ->Arg(3)
    ->Arg(3000)
    ->Arg(30000)
    ->Iterations(20)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A level's friends' scores as the host sends them: a list at the cap, merged into a table that has it already.
void mergeAFriendsScoreList(benchmark::State& state)
{
    Game game;
    std::vector<std::string> names, scores, ids;
    for (int i = 0; i < 5000; ++i) {
        names.push_back("Friend " + std::to_string(i));
        scores.push_back(std::to_string(i));
        ids.push_back(id("f", i));
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = zen::bench::allocationCount();
        const auto start = steady_clock::now();
        HighScoresPanel::setData(names, scores, ids, kLevel);
        state.SetIterationTime(duration<double>(steady_clock::now() - start).count());
        allocations = zen::bench::allocationCount() - before;
    }
    state.counters["entries"] = static_cast<double>(ids.size());
    state.counters["allocs_per_list"] = static_cast<double>(allocations);
}
BENCHMARK(mergeAFriendsScoreList)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void deliverGiftIds(benchmark::State& state)
{
    Game game;
    for (std::size_t i = 0; i < AcceptedGiftRequests::kCapacity; ++i) {
        AcceptedGiftRequests::remember(id("old", static_cast<int>(i)));
    }
    std::vector<std::string> requests, senders;
    for (int i = 0; i < 5000; ++i) {
        requests.push_back(id("g", i));
        senders.push_back(id("f", i % 40));
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        GiftInbox::clear();
        const std::uint64_t before = zen::bench::allocationCount();
        const auto start = steady_clock::now();
        GiftInbox::setEnergyGiftsData(requests, senders);
        state.SetIterationTime(duration<double>(steady_clock::now() - start).count());
        allocations = zen::bench::allocationCount() - before;
    }
    state.counters["ids"] = static_cast<double>(requests.size());
    state.counters["allocs_per_delivery"] = static_cast<double>(allocations);
}
BENCHMARK(deliverGiftIds)->Iterations(10)->UseManualTime()->Unit(benchmark::kMillisecond);

void sendLivesToFriends(benchmark::State& state)
{
    Game game;
    std::vector<std::string> friends;
    for (int i = 0; i < 1000; ++i) {
        friends.push_back(id("f", i));
    }
    std::uint64_t allocations = 0;
    for (auto _ : state) {
        const std::uint64_t before = zen::bench::allocationCount();
        const auto start = steady_clock::now();
        FacebookSharingHelper::sentEnergyToUserIds(friends);
        state.SetIterationTime(duration<double>(steady_clock::now() - start).count());
        allocations = zen::bench::allocationCount() - before;
    }
    state.counters["friends"] = static_cast<double>(friends.size());
    state.counters["allocs_per_report"] = static_cast<double>(allocations);
}
BENCHMARK(sendLivesToFriends)->Iterations(5)->UseManualTime()->Unit(benchmark::kMillisecond);

void refuseAnOversizedPicture(benchmark::State& state)
{
    Game game;
    zen::HttpResponse response;
    response.succeeded = true;
    response.statusCode = 200;
    response.body = zen::png::encode(zen::Image::blank(4096, 4096, false)).value_or(std::string());
    FacebookImageDownloader* downloader = FacebookImageDownloader::getInstance();
    std::uint64_t allocations = 0;
    int friendNumber = 0;
    for (auto _ : state) {
        const std::string friendId = id("f", ++friendNumber);
        const std::uint64_t before = zen::bench::allocationCount();
        const double heapBefore = heapBytes();
        const auto start = steady_clock::now();
        downloader->handleResponse(response, "http://127.0.0.1/zeros.png", friendId);
        zen::TextureCache::shared().waitForDecodes();
        state.SetIterationTime(duration<double>(steady_clock::now() - start).count());
        allocations = zen::bench::allocationCount() - before;
        state.counters["heap_growth_MB"] = (heapBytes() - heapBefore) / (1 << 20);
    }
    state.counters["file_KB"] = static_cast<double>(response.body.size()) / 1024;
    state.counters["allocs_per_refusal"] = static_cast<double>(allocations);
    state.counters["decodes_pending"] = static_cast<double>(downloader->pending());
    FacebookImageDownloader::destroyInstance();
}
BENCHMARK(refuseAnOversizedPicture)->Iterations(4)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace
