/*
 * Checks how long an aim line may be and how that length is spent along a path of points: budget()
 * gives the length, and lay() turns the path into at most six lines.
 */
#include "game/model/AimLineLayout.h"

#include <vector>

#include <gtest/gtest.h>

TEST(AimLineLayout, TheBudgetGrowsWithFailuresAndMoreThanTriplesWithTheBoost)
{
    const float d = 20.0f;
    struct Case {
        bool boost;
        int failCount;
        float budget;
    };
    // Up to five failures change nothing, then each adds 5% until 60%: 10 failures give 5 steps,
    // or 25%, and 17 give 12 steps, the cap. A negative count acts as zero, and the boosted budget
    // ignores failures.
    const Case cases[] = {
        {false, 0, 144.0f},          {false, 3, 144.0f},         {false, 5, 144.0f},         {false, 6, 144.0f * 1.05f},
        {false, 10, 144.0f * 1.25f}, {false, 17, 144.0f * 1.6f}, {false, 30, 144.0f * 1.6f}, {false, -4, 144.0f},
        {true, 0, 522.72f},          {true, 30, 522.72f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(AimLineLayout::budget(d, c.boost, c.failCount), c.budget, 1e-3f) << c.boost << " " << c.failCount;
    }
}

TEST(AimLineLayout, LinesFollowThePathUntilTheBudgetOrSixSegmentsAreSpent)
{
    struct Case {
        const char* what;
        std::vector<zen::Vec2> path;
        float budget;
        std::vector<float> lengths;
    };
    // The last line is cut to what remains: 522.72 - 200 - 300 leaves 22.72 of a 400 long segment.
    // Nine points make eight segments, but six are laid with only 60 spent.
    const Case cases[] = {
        {"a short straight path", {{0, 0}, {0, 100}}, 144.0f, {100.0f}},
        {"a long first segment", {{0, 0}, {0, 200}, {100, 300}}, 144.0f, {144.0f}},
        {"the boost reaches round the bounce", {{0, 0}, {0, 200}, {0, 500}, {0, 900}}, 522.72f, {200, 300, 22.72f}},
        {"nine points",
         {{0, 0}, {10, 0}, {20, 0}, {30, 0}, {40, 0}, {50, 0}, {60, 0}, {70, 0}, {80, 0}},
         522.72f,
         {10, 10, 10, 10, 10, 10}},
        {"only the start", {{0, 0}}, 144.0f, {}},
    };
    for (const Case& c : cases) {
        AimLineLayout::Lines lines;
        const int laid = AimLineLayout::lay(c.path, c.budget, lines);
        ASSERT_EQ(laid, static_cast<int>(c.lengths.size())) << c.what;
        for (int i = 0; i < laid; ++i) {
            EXPECT_NEAR(lines[i].length, c.lengths[i], 1e-3f) << c.what << " line " << i;
            EXPECT_EQ(lines[i].start, c.path[i]) << c.what << " line " << i;
        }
    }
}

TEST(AimLineLayout, ALineTurnsClockwiseFromStraightUpAlongItsSegment)
{
    AimLineLayout::Lines lines;
    // The first segment goes right and up, the second left and up, hence 45 and -45 degrees.
    ASSERT_EQ(AimLineLayout::lay({{0, 0}, {10, 10}, {0, 20}, {0, 20}}, 1000.0f, lines), 3);
    EXPECT_NEAR(lines[0].angle, 45.0f, 1e-4f);
    EXPECT_NEAR(lines[1].angle, -45.0f, 1e-4f);
    // A segment of no length points straight up and takes none of the budget.
    EXPECT_FLOAT_EQ(lines[2].angle, 0.0f);
    EXPECT_FLOAT_EQ(lines[2].length, 0.0f);
}
