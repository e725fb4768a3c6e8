/*
 * Two global generators, one for rules and one for jitter, are created on first use and can be
 * swapped whole through the install functions. Unless a caller supplies another source, each slot
 * holds a PCG32 generator seeded from std::random_device. Bounded draws rest on the virtual
 * next32() alone, so a substituted source drives them too. Hex ids bypass both slots and read the
 * device directly.
 */
#include "engine/base/Random.h"

#include <cstdio>
#include <random>
#include <utility>

namespace zen {
namespace {

constexpr std::uint64_t kPcgMultiplier = 6364136223846793005ULL;

std::unique_ptr<Random>& rulesSource()
{
    static std::unique_ptr<Random> source = SeededRandom::fromSystem();
    return source;
}

std::unique_ptr<Random>& jitterSource()
{
    static std::unique_ptr<Random> source = SeededRandom::fromSystem();
    return source;
}

// A null source becomes a fresh generator, so the slot is never empty and rules() and jitter()
// dereference it unchecked. References taken earlier point to the returned generator and die with
// it.
std::unique_ptr<Random> replace(std::unique_ptr<Random>& slot, std::unique_ptr<Random> source)
{
    if (!source) {
        source = SeededRandom::fromSystem();
    }
    return std::exchange(slot, std::move(source));
}

} // namespace

std::uint32_t Random::below(std::uint32_t bound)
{
    if (bound == 0) {
        return 0;
    }
    // 2^32 mod bound: draws under this would make the low results more likely.
    const std::uint32_t threshold = static_cast<std::uint32_t>(-bound) % bound;
    // For bound 6 the threshold is 4: draws 0 to 3 are repeated, and the 4294967292 left divide
    // evenly by 6.
    for (;;) {
        const std::uint32_t draw = next32();
        if (draw >= threshold) {
            return draw % bound;
        }
    }
}

Random& Random::rules()
{
    return *rulesSource();
}
Random& Random::jitter()
{
    return *jitterSource();
}

std::unique_ptr<Random> Random::installRules(std::unique_ptr<Random> source)
{
    return replace(rulesSource(), std::move(source));
}

std::unique_ptr<Random> Random::installJitter(std::unique_ptr<Random> source)
{
    return replace(jitterSource(), std::move(source));
}

// The low bit is forced on because PCG needs an odd increment for its full period.
SeededRandom::SeededRandom(std::uint64_t seed, std::uint64_t stream) : increment_((stream << 1U) | 1U)
{
    // The reference seeding: step once from zero, add the seed, step again.
    next32();
    state_ += seed;
    next32();
}

std::uint32_t SeededRandom::next32()
{
    const std::uint64_t old = state_;
    state_ = old * kPcgMultiplier + increment_;
    const auto xorShifted = static_cast<std::uint32_t>(((old >> 18U) ^ old) >> 27U);
    const auto rotation = static_cast<std::uint32_t>(old >> 59U);
    // The mask turns a left shift of 32, undefined for this type, into 0 when rotation is 0.
    return (xorShifted >> rotation) | (xorShifted << ((32U - rotation) & 31U));
}

std::unique_ptr<SeededRandom> SeededRandom::fromSystem()
{
    std::random_device device;
    const std::uint64_t seed = (static_cast<std::uint64_t>(device()) << 32U) | device();
    return std::make_unique<SeededRandom>(seed);
}

std::string randomHex(std::size_t digits)
{
    std::random_device device;
    std::string text;
    // Each pass adds eight digits, so asking for 10 builds 16 and cuts them back.
    while (text.size() < digits) {
        char part[9];
        std::snprintf(part, sizeof part, "%08x", device());
        text += part;
    }
    text.resize(digits);
    return text;
}

} // namespace zen
