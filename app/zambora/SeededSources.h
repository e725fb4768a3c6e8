// A seeded run: the rule and jitter sources both follow one seed, the jitter from another stream of it, so an
// animation never changes what a level hands out. The same on the desktop and on the phone.
#pragma once

#include <cstdint>

void seedRandomSources(std::uint64_t seed);
