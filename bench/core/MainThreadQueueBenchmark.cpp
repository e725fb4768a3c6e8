// Cost of handing work to the main thread: a frame's worth of posts and one drain.
#include <thread>

#include <benchmark/benchmark.h>

#include "engine/base/MainThreadQueue.h"

namespace {

void postAndDrain(benchmark::State& state)
{
    zen::MainThreadQueue queue;
    const auto tasks = static_cast<int>(state.range(0));
    int ran = 0;
    for (auto _ : state) {
        for (int i = 0; i < tasks; ++i) {
            queue.post([&ran] { ++ran; });
        }
        queue.drain();
    }
    benchmark::DoNotOptimize(ran);
    state.SetItemsProcessed(state.iterations() * tasks);
}
BENCHMARK(postAndDrain)->Arg(1)->Arg(64);

// A worker posting while the main thread drains: the lock is contended.
void postFromWorkerWhileDraining(benchmark::State& state)
{
    zen::MainThreadQueue queue;
    std::atomic<bool> stop{false};
    std::atomic<long> ran{0};
    std::thread worker([&] {
        while (!stop.load(std::memory_order_relaxed)) {
            queue.post([&ran] { ran.fetch_add(1, std::memory_order_relaxed); });
        }
    });
    for (auto _ : state) {
        queue.drain();
    }
    stop = true;
    worker.join();
    queue.drain();
    state.SetItemsProcessed(ran.load());
}
BENCHMARK(postFromWorkerWhileDraining);

// An idle frame: nothing pending.
void drainEmpty(benchmark::State& state)
{
    zen::MainThreadQueue queue;
    for (auto _ : state) {
        benchmark::DoNotOptimize(queue.drain());
    }
}
BENCHMARK(drainEmpty);

} // namespace
