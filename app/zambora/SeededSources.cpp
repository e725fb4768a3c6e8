/*
 * Replaces both global random sources with generators built from one seed, so it must run before
 * anything draws.
 */
#include "app/zambora/SeededSources.h"

#include <memory>

#include "engine/base/Random.h"

namespace {

constexpr std::uint64_t kJitterStream = 0x5eed'f00d'cafe'0001ULL;

} // namespace

void seedRandomSources(std::uint64_t seed)
{
    zen::Random::installRules(std::make_unique<zen::SeededRandom>(seed));
    zen::Random::installJitter(std::make_unique<zen::SeededRandom>(seed, kJitterStream));
}
