/*
 * Checks a row of page dots: their spacing, which one is lit, and which pages they stand for when
 * there are more pages than dots. The dots are built when the section count is set, from a picture
 * that must be registered by then, so a selection made earlier finds nothing to light. Opacity
 * carries the state: 255 for the selected dot, 127 for the others.
 */
#include "game/ui/SectionIndicator.h"

#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/scene/SceneTestFixture.h"
#include "tests/game/base/SpriteFrames.h"

namespace {

class SectionIndicatorTest : public zen::testing::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // A dot 16 wide and 12 high: the gap is 6.
        testing_frames::addFrame("iconPageIndicator.png", 16, 12);
        dots = SectionIndicator::create();
        scene->addChild(dots);
    }
    void TearDown() override
    {
        dots = nullptr;
        testing_frames::forgetAll();
        SceneTest::TearDown();
    }

    std::vector<int> opacities() const
    {
        std::vector<int> values;
        for (const auto& dot : dots->getDots()) {
            values.push_back(dot->getOpacity());
        }
        return values;
    }

    zen::Ref<SectionIndicator> dots;
};

} // namespace

TEST_F(SectionIndicatorTest, LaysTheDotsOutInARowWithGaps)
{
    dots->setSectionCount(4);
    EXPECT_EQ(dots->getContentSize(), zen::Size(4 * 16 + 3 * 6, 12));
    ASSERT_EQ(dots->getDots().size(), 4U);
    // Half a dot, 8, then steps of one dot and one gap, 16 + 6 = 22.
    const float centres[] = {8, 30, 52, 74};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dots->getDots()[i]->getPosition(), zen::Vec2(centres[i], 6)) << i;
    }
    EXPECT_EQ(opacities(), (std::vector<int>{127, 127, 127, 127}));
    EXPECT_EQ(dots->getChildrenCount(), 4U);

    // A new count replaces the old dots, so one child remains and not five.
    dots->setSectionCount(1);
    EXPECT_EQ(dots->getContentSize(), zen::Size(16, 12));
    EXPECT_EQ(dots->getChildrenCount(), 1U);

    dots->setSectionCount(0);
    EXPECT_EQ(dots->getContentSize(), zen::Size());
    EXPECT_EQ(dots->getChildrenCount(), 0U);
    EXPECT_TRUE(dots->getDots().empty());
}

TEST_F(SectionIndicatorTest, LightsOnlyTheSelectedDot)
{
    dots->setSelectedIndex(0);
    EXPECT_TRUE(dots->getDots().empty());

    dots->setSectionCount(4);
    dots->setSelectedIndex(1);
    EXPECT_EQ(opacities(), (std::vector<int>{127, 255, 127, 127}));
    dots->setSelectedIndex(3);
    EXPECT_EQ(opacities(), (std::vector<int>{127, 127, 127, 255}));
    // Indices outside 0 to 3 are ignored, and the last dot stays lit.
    dots->setSelectedIndex(4);
    dots->setSelectedIndex(-1);
    EXPECT_EQ(opacities(), (std::vector<int>{127, 127, 127, 255}));

    // New dots all start dim.
    dots->setSectionCount(2);
    EXPECT_EQ(opacities(), (std::vector<int>{127, 127}));
}

TEST_F(SectionIndicatorTest, AMissingDotPictureMakesNoDots)
{
    // Setup has registered the picture, so it has to be forgotten before the count asks for dots.
    testing_frames::forgetAll();
    dots->setSectionCount(3);
    EXPECT_TRUE(dots->getDots().empty());
    EXPECT_EQ(dots->getContentSize(), zen::Size());
}

// Thousands of pages: a window of dots that follows the selected page, never a dot per page.
TEST_F(SectionIndicatorTest, ManyPagesShowAWindowOfDotsAroundTheSelectedOne)
{
    dots->setSectionCount(10000);
    ASSERT_EQ(dots->getDots().size(), SectionIndicator::kMaxDots);
    // The order of the steps matters, because the window moves only as far as it must to show the
    // selected page. With nine dots, page 9 makes it start at 1 and lights the last dot. Going
    // back from 12 to 5 leaves the start at 4 and lights dot 5 - 4 = 1, while page 3 pulls the
    // start down to 3. Page 10000 is one past the end and changes nothing.
    const struct {
        int selected;
        unsigned first;
        std::size_t lit;
    } steps[] = {{0, 0, 0}, {8, 0, 8}, {9, 1, 8}, {12, 4, 8}, {5, 4, 1}, {3, 3, 0}, {9999, 9991, 8}, {10000, 9991, 8}};
    for (const auto& step : steps) {
        SCOPED_TRACE(step.selected);
        dots->setSelectedIndex(step.selected);
        EXPECT_EQ(dots->firstShownIndex(), step.first);
        std::vector<int> expected(SectionIndicator::kMaxDots, 127);
        expected[step.lit] = 255;
        EXPECT_EQ(opacities(), expected);
    }
}
