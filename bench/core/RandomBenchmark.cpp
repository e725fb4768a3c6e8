// Draws of the seeded generator, raw and bounded.
#include <benchmark/benchmark.h>

#include "engine/base/Random.h"

namespace {

void next32(benchmark::State& state)
{
    zen::SeededRandom random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.next32());
    }
}
BENCHMARK(next32);

void belowSix(benchmark::State& state)
{
    zen::SeededRandom random(1);
    for (auto _ : state) {
        benchmark::DoNotOptimize(random.below(6));
    }
}
BENCHMARK(belowSix);

} // namespace
