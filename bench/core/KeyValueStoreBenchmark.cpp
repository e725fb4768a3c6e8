// Cost of the settings store: a durable write (one WAL sync) against a read.
#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "engine/io/KeyValueStore.h"

namespace {

// A store in a fresh temporary folder, removed afterwards.
class TemporaryStore {
public:
    TemporaryStore() :
        folder_(std::filesystem::temp_directory_path() / ("zambora-bench-" + std::to_string(getpid()))),
        store_((folder_ / "settings.sqlite").string())
    {}
    ~TemporaryStore()
    {
        // Passing an error_code picks the overload that reports a failed removal instead of
        // throwing; an exception leaving a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    zen::KeyValueStore& store() { return store_; }

private:
    // Declared before store_, because members are initialised in this order and the store's path
    // is built from folder_.
    std::filesystem::path folder_;
    zen::KeyValueStore store_;
};

const std::string kValue(64, 'v');

void setDurable(benchmark::State& state)
{
    TemporaryStore temporary;
    long counter = 0;
    for (auto _ : state) {
        // The counter changes the value at each write: 1, then 2, in front of the same 64 letters.
        temporary.store().set("coinCount", std::to_string(++counter) + kValue);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(setDurable);

void get(benchmark::State& state)
{
    TemporaryStore temporary;
    for (int i = 0; i < 100; ++i) {
        temporary.store().set("key" + std::to_string(i), kValue);
    }
    int i = 0;
    for (auto _ : state) {
        // Cycles through key0 to key99; building the key is part of the time measured.
        benchmark::DoNotOptimize(temporary.store().get("key" + std::to_string(i++ % 100)));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(get);

} // namespace
