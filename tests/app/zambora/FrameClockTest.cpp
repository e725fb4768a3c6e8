// The frame clock of repeatable runs: held to the year 9999, so nothing added to it can overflow.
#include "app/zambora/FrameClock.h"

#include <gtest/gtest.h>

#include <limits>

#include "engine/scene/Director.h"
#include "tests/engine/base/LogCapture.h"

TEST(FrameClock, MovesPastTheYear9999InAllAreRefusedWithALogLine)
{
    zen::Director::shared().reset();
    FrameClock clock(FrameClock::kLatestSecond);
    clock.moveWallClock(100);
    EXPECT_EQ(clock.wallSeconds(), FrameClock::kLatestSecond + 100);
    for (const double seconds :
         {static_cast<double>(FrameClock::kLatestSecond), 1e300, std::numeric_limits<double>::infinity(), -1.0}) {
        SCOPED_TRACE(seconds);
        zen::testing::LogCapture log;
        clock.moveWallClock(seconds);
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(clock.wallSeconds(), FrameClock::kLatestSecond + 100);
    }
}
