/*
 * Checks the real clock against the standard library, the hand-driven clock against exact figures,
 * and the swapping of the process-wide clock. The real clock gets tolerances or ordering checks,
 * because its readings depend on the machine. The install test hands the earlier clock back at its
 * end, so later tests see it again.
 */
#include "engine/base/Clock.h"

#include <chrono>

#include <gtest/gtest.h>

namespace zen {
namespace {

TEST(SystemClock, WallSecondsAreUtcSecondsSince1970)
{
    SystemClock clock;
    const auto reference =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    EXPECT_NEAR(static_cast<double>(clock.wallSeconds()), static_cast<double>(reference), 2.0);
}

TEST(SystemClock, ProcessorSecondsGrowWithWork)
{
    SystemClock clock;
    const double before = clock.processorSeconds();
    // Volatile stops the compiler from dropping the loop, which would leave no processor time to
    // measure.
    volatile double sink = 0;
    for (int i = 0; i < 5'000'000; ++i) {
        sink = sink + i * 0.5;
    }
    EXPECT_GT(clock.processorSeconds(), before);
}

TEST(ManualClock, SmallStepsAddUpToWholeWallSeconds)
{
    ManualClock clock(1000, 2.0);
    for (int i = 0; i < 4; ++i) {
        clock.advance(0.25);
    }
    EXPECT_EQ(clock.wallSeconds(), 1001);
    EXPECT_DOUBLE_EQ(clock.processorSeconds(), 3.0);
    // Wall time is now 1001.5, and the reading drops the fraction.
    clock.advance(0.5);
    EXPECT_EQ(clock.wallSeconds(), 1001);
    clock.setWallSeconds(50);
    EXPECT_EQ(clock.wallSeconds(), 50);
}

TEST(ClockInstall, ReplacesAndRestoresTheCurrentClock)
{
    auto manual = std::make_unique<ManualClock>(1234);
    Clock* manualAddress = manual.get();
    auto previous = Clock::install(std::move(manual));
    EXPECT_EQ(&Clock::current(), manualAddress);
    EXPECT_EQ(Clock::current().wallSeconds(), 1234);

    auto returned = Clock::install(nullptr);
    EXPECT_EQ(returned.get(), manualAddress);
    EXPECT_NE(dynamic_cast<SystemClock*>(&Clock::current()), nullptr);
    Clock::install(std::move(previous));
}

} // namespace
} // namespace zen
