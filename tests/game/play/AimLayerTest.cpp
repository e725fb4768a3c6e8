/*
 * Checks the aim lines drawn along a predicted path: how many show, how long they are, how they
 * turn, and how their arrows move, fade and start again. Tests hand a list of points to
 * showAimLines(), which lays one line on each segment until the path, the length budget or the
 * supply of lines runs out. The budget depends on the bubble size, the number of failures and a
 * boost that the layer asks its delegate about. Arrow tests then step the stage frame by frame and
 * read positions and opacity.
 */
#include "game/play/AimLayer.h"

#include <cmath>

#include <gtest/gtest.h>

#include "PlayStage.h"
#include "engine/scene/SpriteFrameCache.h"

namespace {

using namespace playtest;

// The phone screen is 320 points wide, so one unit of W/320 is one point.
constexpr float kBubble = 20;

// The layer's delegate, with an answer each test sets by hand. Switching it on makes the layer use
// the longer budget.
struct BoostSwitch : IAimLayer {
    bool on = false;
    bool getUsingAimLinesBoost() override { return on; }
};

class AimLayerTest : public PlayStage {
protected:
    void SetUp() override
    {
        PlayStage::SetUp();
        layer = AimLayer::create();
        layer->setBubbleSize(kBubble);
        layer->setup();
        layer->setDelegate(&boost);
        scene->addChild(layer);
    }
    void TearDown() override
    {
        // The fixture lets go of its own reference before the stage that holds the layer is taken
        // down.
        layer = nullptr;
        PlayStage::TearDown();
    }

    // A line is built upright and then turned, so the height of its content is its length along
    // the path. Hidden lines do not count.
    float shownLength() const
    {
        float total = 0;
        for (int i = 0; i < AimLineLayout::lineCount; ++i) {
            if (layer->lineAt(i)->isVisible()) {
                total += layer->lineAt(i)->getContentSize().height;
            }
        }
        return total;
    }

    // Declared before the layer and so destroyed after it, because the layer keeps this object's
    // address as its delegate.
    BoostSwitch boost;
    zen::Ref<AimLayer> layer;
};

TEST_F(AimLayerTest, LinesFollowThePathUpToTheBudget)
{
    struct Case {
        const char* name;
        std::vector<zen::Vec2> path;
        bool boost;
        int failCount;
        int lines;
        float length;
    };
    // The first segment is 200 points long and the other three about 141.4 each, so they end at
    // 200, 341.4, 482.8 and 624.3 points along the path.
    const std::vector<zen::Vec2> zigzag = {{0, 0}, {0, 200}, {100, 300}, {0, 400}, {100, 500}};
    // The plain budget is 20 * 7.2 = 144 points, which ends inside the first segment. Ten failures
    // give 180, still one line; thirty give 230.4, so a second line of 30.4 is needed. The boost
    // gives 522.7, which leaves about 39.9 points for the fourth line. Three failures change
    // nothing.
    const Case cases[] = {
        {"short straight path", {{10, 10}, {10, 110}}, false, 0, 1, 100},
        {"long first segment", zigzag, false, 0, 1, kBubble * 7.2f},
        {"boost spends the longer budget", zigzag, true, 0, 4, kBubble * 7.2f * 3.63f},
        {"ten failures", zigzag, false, 10, 1, kBubble * 7.2f * 1.25f},
        {"thirty failures", zigzag, false, 30, 2, kBubble * 7.2f * 1.6f},
        {"three failures", zigzag, false, 3, 1, kBubble * 7.2f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boost.on = c.boost;
        // Lines from the case before are hidden first, so the counts below belong to this path
        // alone.
        layer->hideAimLines();
        layer->showAimLines(c.path, BubbleGrid::Red, true, c.failCount);
        EXPECT_EQ(layer->visibleLineCount(), c.lines);
        EXPECT_NEAR(shownLength(), c.length, 0.01f);
        EXPECT_TRUE(layer->lineAt(0)->getFirst());
        // The last line is the one where drawing stops, even if the path itself goes on. The
        // arrows fade out there.
        EXPECT_TRUE(layer->lineAt(c.lines - 1)->getLast());
        EXPECT_EQ(layer->lineAt(0)->getPosition(), c.path[0]);
    }
}

TEST_F(AimLayerTest, NinePointPathShowsAtMostSixLinesTurnedAlongTheirSegments)
{
    boost.on = true;
    std::vector<zen::Vec2> path;
    // Nine points make eight segments of about 14.1 points. Six of them use 85 points of a
    // 522.7-point budget, so it is the number of lines that sets the limit here, not the length.
    for (int i = 0; i < 9; ++i) {
        path.push_back({(i % 2) * 10.0f, i * 10.0f});
    }
    layer->showAimLines(path, BubbleGrid::Blue, true, 0);
    EXPECT_EQ(layer->visibleLineCount(), 6);
    // Zero degrees is straight up and a positive angle turns clockwise. The path goes up and
    // right, then up and left, which gives 45 and -45.
    EXPECT_NEAR(layer->lineAt(0)->getRotation(), 45, 0.01f);
    EXPECT_NEAR(layer->lineAt(1)->getRotation(), -45, 0.01f);
    EXPECT_TRUE(layer->lineAt(5)->getLast());
    EXPECT_FALSE(layer->lineAt(4)->getLast());
}

TEST_F(AimLayerTest, NotVisibleWhileTheCannonAnimatesAndHiddenOnRequest)
{
    layer->showAimLines({{0, 0}, {0, 50}}, BubbleGrid::Red, false, 0);
    EXPECT_EQ(layer->visibleLineCount(), 0);
    // With the visible argument false the line is still laid out, as its last flag shows; it is
    // just not shown.
    EXPECT_TRUE(layer->lineAt(0)->getLast());
    layer->showAimLines({{0, 0}, {0, 50}}, BubbleGrid::Red, true, 0);
    EXPECT_EQ(layer->visibleLineCount(), 1);
    layer->hideAimLines();
    EXPECT_EQ(layer->visibleLineCount(), 0);
}

TEST_F(AimLayerTest, ArrowsTakeTheShotsColour)
{
    const std::pair<BubbleGrid::BubbleType, const char*> kinds[] = {
        {BubbleGrid::Red, "aimArrow-Red.png"},
        {BubbleGrid::Purple, "aimArrow-Purple.png"},
        {BubbleGrid::WhiteTrapped, "aimArrow-White.png"},
        {BubbleGrid::Conie, "aimArrow-White.png"},
        {BubbleGrid::Rainbow, "aimArrow-White.png"},
        {BubbleGrid::KarlBoom, "aimArrow-White.png"},
    };
    for (const auto& [kind, frame] : kinds) {
        SCOPED_TRACE(frame);
        layer->showAimLines({{0, 0}, {0, 50}}, kind, true, 0);
        const zen::SpriteFrame* expected = zen::SpriteFrameCache::shared().getSpriteFrameByName(frame);
        // Without this check a missing frame would give null here, and a sprite without a frame
        // would then compare as equal.
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(layer->lineAt(0)->getArrows().front()->getSpriteFrame().get(), expected);
    }
}

TEST_F(AimLayerTest, ArrowsStreamHideAtTheCannonAndFadeAtTheEnd)
{
    // The first segment takes 100 of the 144 points, so the second line is cut to 44 points
    // although its segment is about 111.8 long. That makes it the last line, the one with the
    // fade.
    layer->showAimLines({{0, 0}, {0, 100}, {50, 200}}, BubbleGrid::Red, true, 0);
    AimLine* first = layer->lineAt(0);
    AimLine* second = layer->lineAt(1);
    const float before = first->getArrows()[1]->getPositionY();
    frames(30);
    // Arrows move one point per frame. The tests below place an arrow one point short of the spot
    // they mean and then step a single frame.
    EXPECT_NEAR(first->getArrows()[1]->getPositionY(), before + 30, 0.5f);
    // An arrow 20 points along: hidden on the first line, shown on the second.
    first->getArrows()[0]->setPositionY(20 - 1.0f);
    second->getArrows()[0]->setPositionY(20 - 1.0f);
    frames(1);
    EXPECT_FALSE(first->getArrows()[0]->isVisible());
    EXPECT_TRUE(second->getArrows()[0]->isVisible());
    // Half way through the 8-point fade at the end of the last line.
    const float end = second->getContentSize().height;
    // After the step the arrow is 4 points from the end, halfway into the fade: 255 * 4 / 8 =
    // 127.5, so 128 with a tolerance of 1.
    second->getArrows()[0]->setPositionY(end - 4 - 1.0f);
    frames(1);
    EXPECT_NEAR(second->getArrows()[0]->getOpacity(), 128, 1);
}

TEST_F(AimLayerTest, ArrowOpacityStaysInRangeOnAShortLastLine)
{
    // Past the end of a 3-point last line the fade formula goes below 0; the byte must read 0, not wrap.
    layer->showAimLines({{0, 0}, {0, 3}}, BubbleGrid::Red, true, 0);
    AimLine* line = layer->lineAt(0);
    ASSERT_TRUE(line->getLast());
    int pastTheEnd = 0;
    // At one point per frame, 120 frames are plenty to carry arrows over the end of so short a
    // line.
    for (int i = 0; i < 120; ++i) {
        frames(1);
        for (const zen::Ref<zen::Sprite>& arrow : line->getArrows()) {
            const float y = arrow->getPositionY();
            if (y > 3) {
                ++pastTheEnd;
                EXPECT_EQ(arrow->getOpacity(), 0) << y;
                EXPECT_FALSE(arrow->isVisible());
            }
        }
    }
    // If no arrow ever passed the end, the checks in the loop would never run and the test would
    // pass without testing anything.
    EXPECT_GT(pastTheEnd, 0);
}

TEST_F(AimLayerTest, ArrowsPastTheLengthReenterBehindTheLast)
{
    layer->showAimLines({{0, 0}, {0, 100}}, BubbleGrid::Red, true, 0);
    AimLine* line = layer->lineAt(0);
    float lowest = 1e9f;
    for (const zen::Ref<zen::Sprite>& arrow : line->getArrows()) {
        lowest = std::min(lowest, arrow->getPositionY());
    }
    // The lowest position is read before this arrow is moved. One frame later the arrow has passed
    // the end and goes in 28 points behind the lowest one, which has itself moved up by 1: hence
    // lowest + 1 - 28.
    line->getArrows().back()->setPositionY(line->getLength());
    frames(1);
    EXPECT_NEAR(line->getArrows().back()->getPositionY(), lowest + 1 - 28, 0.01f);
}

} // namespace
