// Random sources: a uniform 32-bit generator for rules and a separate one for visual jitter,
// so that adding an animation never changes what a level hands out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace zen {

class Random {
public:
    virtual ~Random() = default;
    // Uniform over the whole 32-bit range.
    virtual std::uint32_t next32() = 0;
    // Uniform in [0, 1).
    double nextUnit() { return static_cast<double>(next32()) / 4294967296.0; }
    // Uniform integer in [0, bound) without modulo bias (draws again when a draw falls in the
    // uneven tail); bound 0 gives 0 without drawing.
    std::uint32_t below(std::uint32_t bound);

    // Rule randomness (shot colours, rewards, plants). Main thread only.
    static Random& rules();
    // Visual jitter (spins, delays of falling pinatas). Main thread only.
    static Random& jitter();
    // Replace a source (nullptr restores a generator seeded from the system) and return the previous one.
    static std::unique_ptr<Random> installRules(std::unique_ptr<Random> source);
    static std::unique_ptr<Random> installJitter(std::unique_ptr<Random> source);
};

// Deterministic generator (PCG32, XSH RR output) for seeded runs and tests. Different streams
// with the same seed give unrelated sequences.
class SeededRandom : public Random {
public:
    static constexpr std::uint64_t kDefaultStream = 721347520444481703ULL;

    explicit SeededRandom(std::uint64_t seed, std::uint64_t stream = kDefaultStream);
    std::uint32_t next32() override;

    // A generator seeded from the operating system's entropy.
    static std::unique_ptr<SeededRandom> fromSystem();

private:
    std::uint64_t state_ = 0;
    std::uint64_t increment_;
};

// `digits` lowercase hex digits from the operating system's entropy, for ids and secrets that must differ
// between runs (never from the seeded sources above).
std::string randomHex(std::size_t digits);

} // namespace zen
