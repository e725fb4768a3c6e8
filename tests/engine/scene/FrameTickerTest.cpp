/*
 * Feeds display intervals to a ticker and checks how many fixed-length frames it hands back for
 * each, including jittery, huge, negative and zero values.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/FrameTicker.h"

namespace zen {
namespace {

int framesOver(FrameTicker& ticker, double step, int calls)
{
    int frames = 0;
    for (int i = 0; i < calls; ++i) {
        frames += ticker.advance(step);
    }
    return frames;
}

TEST(FrameTicker, TicksAtSixtyHertzWhateverTheDisplayRate)
{
    struct Case {
        const char* display;
        double refresh;
        int callsPerSecond;
    };
    const Case cases[] = {
        {"60 Hz", 1.0 / 60, 60}, {"120 Hz", 1.0 / 120, 120}, {"144 Hz", 1.0 / 144, 144}, {"30 Hz", 1.0 / 30, 30}};
    for (const Case& c : cases) {
        FrameTicker ticker(1.0 / 60);
        // One frame of slack, since rounding in the summed steps can push a tick past the end.
        EXPECT_NEAR(framesOver(ticker, c.refresh, c.callsPerSecond * 10), 600, 1) << c.display;
    }
}

TEST(FrameTicker, JitterAroundTheIntervalStillGivesOneFramePerTick)
{
    FrameTicker ticker(1.0 / 60);
    const double jittered[] = {0.0166, 0.0168, 0.0165, 0.0167};
    // Some steps, such as 0.0165, are shorter than 1/60 (about 0.01667) and must still yield a
    // frame.
    for (double dt : jittered) {
        EXPECT_EQ(ticker.advance(dt), 1) << dt;
    }
}

TEST(FrameTicker, CatchUpIsCappedAndTheBacklogDropped)
{
    FrameTicker ticker(1.0 / 60);
    EXPECT_EQ(ticker.advance(30.0), FrameTicker::kMaxCatchUpFrames);
    // Exactly one frame: nothing of the 30 seconds is carried over.
    EXPECT_EQ(ticker.advance(1.0 / 60), 1);
    EXPECT_EQ(ticker.advance(-5), 0);
}

TEST(FrameTicker, RefusesANonsenseInterval)
{
    FrameTicker ticker(0);
    EXPECT_DOUBLE_EQ(ticker.interval(), 1.0 / 60);
}

} // namespace
} // namespace zen
