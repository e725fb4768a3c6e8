// Cost of a post among many observers, most of them waiting for other names.
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/base/NotificationCenter.h"

namespace {

void postAmongObservers(benchmark::State& state)
{
    zen::NotificationCenter center;
    const auto observers = static_cast<int>(state.range(0));
    std::vector<int> targets(static_cast<std::size_t>(observers));
    int calls = 0;
    for (int i = 0; i < observers; ++i) {
        // Every tenth observer, from the first on, waits for the posted name: 1 of 10, or 10 of
        // 100. The rest each get a name of their own, such as other7.
        const std::string name = i % 10 == 0 ? "pointsIncrementedNotification" : "other" + std::to_string(i);
        // The vector keeps its size, so each element's address stays a distinct identity for its
        // observer.
        center.addObserver(&targets[static_cast<std::size_t>(i)], name, [&calls](zen::RefCounted*) { ++calls; });
    }
    const std::string name = "pointsIncrementedNotification";
    for (auto _ : state) {
        center.post(name);
    }
    benchmark::DoNotOptimize(calls);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(postAmongObservers)->Arg(10)->Arg(100);

} // namespace
