/*
 * Checks the basic timed actions on single nodes: moves, curves, rotations, scalings and fades.
 * Most tests run an action, look at the property halfway and again at the end, where the target
 * must be met exactly. Others fix how actions combine with outside changes to the same property,
 * and how zero, negative or very short durations are handled.
 */
#include <gtest/gtest.h>

#include "engine/action/Actions.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

// Each move must add its own step to the current position; writing absolute positions would wipe
// out the scrolling. For the first case y is 10 + 100 - 60 = 50, and for the second the move ends
// at 0 and scrolling takes it to -60.
TEST_F(SceneTest, MovesAddTheirStepsToAnOffsetAppliedEveryFrame)
{
    // The grid view scrolls its nodes down by one point per frame while their own moves run.
    struct Case {
        const char* name;
        Ref<FiniteTimeAction> action;
        Vec2 expected; // after one second: the move's own end plus 60 frames of scrolling
    };
    const Case cases[] = {
        {"move by", MoveBy::create(1, {50, 100}), {60, 50}},
        {"move to fixes its vector at the start", MoveTo::create(1, {0, 0}), {0, -60}},
        {"Bezier to", BezierTo::create(1, {{0, 0}, {20, 0}, {40, 10}}), {40, -50}},
        {"eased move", EaseIn::create(MoveBy::create(1, {0, 30}), 2), {10, -20}},
    };
    for (const Case& c : cases) {
        auto node = addNode({10, 10});
        // The callback captures a plain pointer, since a counted reference inside the node's own
        // callback could keep the node alive.
        node->schedule([node = node.get()](float) { node->setPositionY(node->getPositionY() - 1); }, "scroll");
        node->runAction(c.action);
        frames(60);
        EXPECT_NEAR(node->getPositionX(), c.expected.x, 1e-3) << c.name;
        EXPECT_NEAR(node->getPositionY(), c.expected.y, 1e-3) << c.name;
        node->removeFromParent();
    }
}

TEST_F(SceneTest, BezierToFollowsTheCubicThroughAbsoluteControlPoints)
{
    const Vec2 start{10, 20};
    const BezierConfig curve{{30, 80}, {90, 80}, {100, 20}};
    auto node = addNode(start);
    node->runAction(BezierTo::create(0.5f, curve));
    for (int frame = 1; frame <= 30; ++frame) {
        frames(1);
        const float t = static_cast<float>(frame) / 30;
        const float u = 1 - t;
        // The start point is the curve's first control point and the others are absolute, not
        // offsets from it. At t = 0.5 the weights are 1/8, 3/8, 3/8 and 1/8, which gives (58.75,
        // 65).
        const Vec2 expected = start * (u * u * u) + curve.controlPoint1 * (3 * u * u * t) +
                              curve.controlPoint2 * (3 * u * t * t) + curve.endPosition * (t * t * t);
        EXPECT_NEAR(node->getPositionX(), expected.x, 1e-3) << frame;
        EXPECT_NEAR(node->getPositionY(), expected.y, 1e-3) << frame;
    }
    EXPECT_EQ(node->getPosition(), curve.endPosition);
}

// The difference is brought into half a turn either way, and an exact half turn goes forwards.
// From 350 to 10 the way is +20, so halfway is 360; from 720 to 90 it is +90, so halfway is 765.
// At the end the requested angle itself is stored, so the result is 10 and not 370.
TEST_F(SceneTest, RotateToTakesTheShortWayAndEndsOnTheTarget)
{
    struct Case {
        float from, to;
        float halfway;
    };
    const Case cases[] = {
        {350, 10, 360}, {10, 350, 0}, {-170, 170, -180}, {0, 90, 45}, {45, -45, 0}, {0, 180, 90}, {720, 90, 765},
    };
    for (const Case& c : cases) {
        auto barrel = addNode();
        barrel->setRotation(c.from);
        barrel->runAction(RotateTo::create(0.2f, c.to));
        frames(6);
        EXPECT_NEAR(barrel->getRotation(), c.halfway, 1e-3) << c.from << " to " << c.to;
        frames(6);
        EXPECT_EQ(barrel->getRotation(), c.to) << c.from << " to " << c.to;
        barrel->removeFromParent();
    }
}

// The three actions run in the order they were started, so the relative turn adds to the finished
// absolute one: 30 + 22.5 = 52.5.
TEST_F(SceneTest, TinyAndZeroDurationsFinishInOneFrame)
{
    auto node = addNode();
    node->runAction(RotateTo::create(0.01f, 30));
    node->runAction(MoveTo::create(0.01f, {5, 6}));
    node->runAction(RotateBy::create(0, 22.5f));
    frames(1);
    EXPECT_FLOAT_EQ(node->getRotation(), 52.5f);
    EXPECT_EQ(node->getPosition(), Vec2(5, 6));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(SceneTest, ZeroDurationRotationInsideRepeatForeverTurnsOncePerRound)
{
    // The spinner: turn by 22.5 degrees at once, wait 0.1 s, for ever.
    auto spinner = addNode();
    spinner->runAction(RepeatForever::create(Sequence::create({RotateBy::create(0, 22.5f), DelayTime::create(0.1f)})));
    // Ten rounds of 0.1 s fill these 60 frames, and the eleventh starts in the last of them. Its
    // turn takes no time and so already counts, giving 247.5 degrees.
    frames(60);
    // Rounds start at 0, 0.1, ..., 1.0 s.
    EXPECT_FLOAT_EQ(spinner->getRotation(), 11 * 22.5f);

    // A round of no duration at all runs once per frame instead of spinning.
    auto wobble = addNode();
    wobble->runAction(RepeatForever::create(RotateBy::create(0, 1)));
    frames(10);
    EXPECT_FLOAT_EQ(wobble->getRotation(), 10);
}

// Scaling starts from the current value, so halfway from 0.5 to 1.5 is 1.0. The second action
// gives each axis its own target, both starting from 1.5.
TEST_F(SceneTest, ScaleToUniformAndSeparateAxes)
{
    auto node = addNode();
    node->setScale(0.5f);
    node->runAction(ScaleTo::create(0.5f, 1.5f));
    frames(15);
    EXPECT_NEAR(node->getScaleX(), 1.0f, 1e-4);
    EXPECT_NEAR(node->getScaleY(), 1.0f, 1e-4);
    frames(15);
    EXPECT_EQ(node->getScaleX(), 1.5f);

    node->runAction(ScaleTo::create(0.5f, 2.0f, 0.5f)); // push squash
    frames(30);
    EXPECT_EQ(node->getScaleX(), 2.0f);
    EXPECT_EQ(node->getScaleY(), 0.5f);
}

// Halfway values show where a fade begins: fading in from 55 passes (55 + 255) / 2 = 155, whereas
// a start at 0 would give about 127.
TEST_F(SceneTest, FadesStartFromTheCurrentOpacity)
{
    struct Case {
        const char* name;
        std::uint8_t start;
        Ref<FiniteTimeAction> fade;
        std::uint8_t halfway, end;
    };
    const Case cases[] = {
        {"fade in", 55, FadeIn::create(1), 155, 255},
        {"fade out", 200, FadeOut::create(1), 100, 0},
        {"fade to", 0, FadeTo::create(1, 120), 60, 120},
    };
    for (const Case& c : cases) {
        auto node = addNode();
        node->setOpacity(c.start);
        node->runAction(c.fade);
        frames(30);
        EXPECT_EQ(node->getOpacity(), c.halfway) << c.name;
        frames(30);
        EXPECT_EQ(node->getOpacity(), c.end) << c.name;
        node->removeFromParent();
    }
}

// The target is reached in the first frame, just as with a duration of zero.
TEST_F(SceneTest, NegativeDurationsAreTakenAsInstant)
{
    auto node = addNode();
    node->runAction(MoveTo::create(-1, {7, 7}));
    frames(1);
    EXPECT_EQ(node->getPosition(), Vec2(7, 7));
}

} // namespace
} // namespace zen
