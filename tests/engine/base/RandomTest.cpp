/*
 * Pins down the random sources: the generator's exact sequence, the rejection step in below(), the
 * range of nextUnit(), the replaceable global sources and the digits of randomHex(). Scripted
 * draws serve where the number of draws matters, seeded generators where a sequence has to be
 * repeatable. Tests that replace a global source keep the one they displaced and install it again
 * at the end.
 */
#include "engine/base/Random.h"

#include <array>
#include <deque>
#include <string>
#include <utility>

#include <gtest/gtest.h>

namespace zen {
namespace {

// Hands out a scripted sequence, to pin down which draws below() rejects.
class ScriptedRandom : public Random {
public:
    explicit ScriptedRandom(std::deque<std::uint32_t> draws) : draws_(std::move(draws)) {}
    std::uint32_t next32() override
    {
        ++drawn;
        // front() on an empty deque is undefined, so a script must hold at least as many values as
        // the code under test draws.
        const std::uint32_t value = draws_.front();
        draws_.pop_front();
        return value;
    }
    int drawn = 0;

private:
    std::deque<std::uint32_t> draws_;
};

TEST(SeededRandom, MatchesThePcg32ReferenceSequence)
{
    // Published output of the reference implementation for seed 42, stream 54.
    SeededRandom random(42, 54);
    const std::array<std::uint32_t, 6> expected{0xa15c02b7, 0x7b47f409, 0xba1d3330, 0x83d2f293, 0xbfa4784b, 0xcbed606e};
    for (std::uint32_t value : expected) {
        EXPECT_EQ(random.next32(), value);
    }
}

TEST(SeededRandom, SameSeedSameSequenceOtherSeedOtherSequence)
{
    SeededRandom a(7);
    SeededRandom b(7);
    SeededRandom c(8);
    int differences = 0;
    for (int i = 0; i < 100; ++i) {
        const std::uint32_t value = a.next32();
        EXPECT_EQ(value, b.next32());
        differences += value != c.next32();
    }
    // Unrelated sequences may agree by chance at some position, so a few equal values are
    // tolerated.
    EXPECT_GT(differences, 95);
}

TEST(RandomBelow, RejectsTheUnevenTailInsteadOfTakingItModulo)
{
    struct Case {
        std::uint32_t bound;
        std::deque<std::uint32_t> draws;
        std::uint32_t expected;
        int drawsUsed;
    };
    // 2^32 mod 3 = 1, so draw 0 is the tail; 2^32 mod (2^31 + 1) = 2^31 - 1.
    const Case cases[] = {
        {3, {0, 5}, 2, 2},
        {3, {1}, 1, 1},
        {0x80000001U, {0x7FFFFFFEU, 0x7FFFFFFFU}, 0x7FFFFFFFU, 2},
        {0x80000001U, {0xFFFFFFFFU}, 0x7FFFFFFEU, 1},
        {1, {0xFFFFFFFFU}, 0, 1},
    };
    // With bound 3, draw 0 is rejected and 5 gives 5 mod 3 = 2, so two draws are used. With
    // 0x80000001 the tail is 0 to 0x7FFFFFFE, which makes 0x7FFFFFFF the lowest draw accepted;
    // 0xFFFFFFFF reduces to 0xFFFFFFFF - 0x80000001 = 0x7FFFFFFE.
    for (const Case& c : cases) {
        ScriptedRandom random(c.draws);
        EXPECT_EQ(random.below(c.bound), c.expected) << "bound " << c.bound;
        EXPECT_EQ(random.drawn, c.drawsUsed) << "bound " << c.bound;
    }
}

TEST(RandomBelow, ZeroBoundGivesZeroWithoutDrawing)
{
    ScriptedRandom random({});
    EXPECT_EQ(random.below(0), 0U);
    EXPECT_EQ(random.drawn, 0);
}

TEST(RandomBelow, SpreadsEvenlyOverSmallBounds)
{
    SeededRandom random(2024);
    std::array<int, 6> counts{};
    const int draws = 60000;
    for (int i = 0; i < draws; ++i) {
        const std::uint32_t value = random.below(6);
        // An ASSERT, because a value of 6 or more would index past the end of counts.
        ASSERT_LT(value, 6U);
        ++counts[value];
    }
    for (int count : counts) {
        // Each value is expected 10000 times with a standard deviation of about 91, so 400 leaves
        // more than four deviations.
        EXPECT_NEAR(count, draws / 6, 400);
    }
}

TEST(RandomUnit, StaysBelowOne)
{
    ScriptedRandom random({0, 0xFFFFFFFFU});
    EXPECT_EQ(random.nextUnit(), 0.0);
    EXPECT_LT(random.nextUnit(), 1.0);
}

TEST(RandomSources, RulesAndJitterAreReplacedIndependently)
{
    auto previousRules = Random::installRules(std::make_unique<SeededRandom>(1));
    auto previousJitter = Random::installJitter(std::make_unique<SeededRandom>(1));
    const std::uint32_t first = Random::rules().next32();
    // Drawing jitter must not move the rules sequence.
    for (int i = 0; i < 10; ++i) {
        Random::jitter().next32();
    }
    SeededRandom reference(1);
    EXPECT_EQ(first, reference.next32());
    EXPECT_EQ(Random::rules().next32(), reference.next32());

    Random::installRules(std::move(previousRules));
    Random::installJitter(std::move(previousJitter));
}

TEST(RandomSources, InstallingNothingRestoresASystemSeededSource)
{
    auto seeded = std::make_unique<SeededRandom>(5);
    // Taken before the move, which leaves seeded null.
    Random* seededAddress = seeded.get();
    auto previous = Random::installRules(std::move(seeded));
    auto returned = Random::installRules(nullptr);
    EXPECT_EQ(returned.get(), seededAddress);
    // returned still owns the seeded object, so a new source cannot have been given the same
    // address.
    EXPECT_NE(&Random::rules(), seededAddress);
    Random::installRules(std::move(previous));
}

TEST(RandomHex, GivesTheLengthAskedForInLowercaseHexDigits)
{
    // The odd length 5 shows that the result is cut to single digits and not to whole bytes.
    for (const std::size_t digits : {std::size_t{0}, std::size_t{5}, std::size_t{16}, std::size_t{32}}) {
        const std::string text = randomHex(digits);
        EXPECT_EQ(text.size(), digits);
        EXPECT_EQ(text.find_first_not_of("0123456789abcdef"), std::string::npos) << text;
    }
    EXPECT_NE(randomHex(32), randomHex(32));
}

} // namespace
} // namespace zen
