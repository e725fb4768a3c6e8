// Random sources: a uniform 32-bit generator for rules and a separate one for visual jitter,
// so that adding an animation never changes what a level hands out.
#pragma once

#include <cstdint>
#include <memory>

namespace zen {

class Random {
public:
    virtual ~Random() = default;
    // Uniform over the whole 32-bit range.
    virtual std::uint32_t next32() = 0;
    // Uniform in [0, 1).
    double nextUnit() { return static_cast<double>(next32()) / 4294967296.0; }
    // Uniform integer in [0, bound), bound > 0; bound 0 gives 0.
    std::uint32_t below(std::uint32_t bound);

    // Rule randomness (shot colours, rewards, plants). Main thread only.
    static Random& rules();
    // Visual jitter (spins, delays of falling pinatas).
    static Random& jitter();
    // Replace a source (nullptr restores a generator seeded from the system) and return the previous one.
    static std::unique_ptr<Random> installRules(std::unique_ptr<Random> source);
    static std::unique_ptr<Random> installJitter(std::unique_ptr<Random> source);
};

// Deterministic generator (PCG32) for seeded runs and tests.
class SeededRandom : public Random {
public:
    explicit SeededRandom(std::uint64_t seed);
    std::uint32_t next32() override;

private:
    std::uint64_t state_;
};

} // namespace zen
