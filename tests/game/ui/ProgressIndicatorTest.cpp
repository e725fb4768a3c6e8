/*
 * Checks a spinner node against registered sprite pictures: how large it becomes, how its mark
 * turns as the shared director is stepped, and what is left when no picture is found. Pictures
 * have to be registered before the indicator is created, because size and mark are settled at that
 * point. Teardown forgets them, so the test for a missing picture really starts with none.
 */
#include "game/ui/ProgressIndicator.h"

#include <gtest/gtest.h>

#include "tests/engine/io/ScratchFolder.h"
#include "tests/engine/scene/SceneTestFixture.h"
#include "tests/game/base/SpriteFrames.h"

namespace {

class ProgressIndicatorTest : public zen::testing::SceneTest {
protected:
    void TearDown() override
    {
        testing_frames::forgetAll();
        SceneTest::TearDown();
    }
};

} // namespace

TEST_F(ProgressIndicatorTest, CentresItsMarkAndTakesItsSize)
{
    testing_frames::addFrame("iconSpinner.png", 24, 32);
    testing_frames::addPicture("iconSpinnerWhite.pvr.ccz", 40, 20);
    struct Case {
        ProgressIndicator::ProgressIndicatorColor color;
        zen::Size size;
    };
    // A value outside the enum, here 7, falls back to the standard picture and its size of 24 by
    // 32.
    const Case cases[] = {
        {ProgressIndicator::Standard, {24, 32}},
        {ProgressIndicator::White, {40, 20}},
        {static_cast<ProgressIndicator::ProgressIndicatorColor>(7), {24, 32}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.color);
        auto indicator = ProgressIndicator::createWithColor(c.color);
        ASSERT_NE(indicator->getSpinner(), nullptr);
        EXPECT_EQ(indicator->getContentSize(), c.size);
        EXPECT_EQ(indicator->getSpinner()->getPosition(), zen::Vec2(c.size.width / 2, c.size.height / 2));
        EXPECT_EQ(indicator->getChildrenCount(), 1U);
    }
    EXPECT_EQ(ProgressIndicator::create()->getContentSize(), zen::Size(24, 32));
}

TEST_F(ProgressIndicatorTest, StepsRoundBy22AndAHalfDegreesEveryTenthOfASecond)
{
    testing_frames::addFrame("iconSpinner.png", 24, 24);
    auto indicator = ProgressIndicator::create();
    scene->addChild(indicator);
    // The first turn is due within this half interval, not after a full tenth of a second, so step
    // 1 already reads 22.5. Step 16 reads 360, not 0: the angle keeps growing after a full round.
    zen::Director::shared().step(0.05f);
    for (int step = 1; step <= 16; ++step) {
        EXPECT_FLOAT_EQ(indicator->getSpinner()->getRotation(), 22.5f * static_cast<float>(step)) << step;
        zen::Director::shared().step(0.1f);
    }
}

TEST_F(ProgressIndicatorTest, AMissingPictureLeavesAnEmptyNode)
{
    zen::testing::LogCapture log;
    auto indicator = ProgressIndicator::create();
    EXPECT_EQ(indicator->getSpinner(), nullptr);
    EXPECT_EQ(indicator->getContentSize(), zen::Size());
    EXPECT_FALSE(log.lines.empty());
}
