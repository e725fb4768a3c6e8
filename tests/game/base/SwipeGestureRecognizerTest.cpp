/*
 * Drives a SwipeGestureRecognizer with real touches sent through the director's input queue and
 * checks which swipes it reports and whether the touch goes on to what lies below. The fixture
 * puts a listening bystander in the scene first and the recognizer, inside a parent node, after
 * it. Each swipe is a began, a moved and an ended touch, with a frame after each and a hand-driven
 * clock advanced before the end. Results are read from the panel's list of gestures and the
 * bystander's count of ended touches, and both add up over a test unless it clears them.
 */
#include "game/base/SwipeGestureRecognizer.h"

#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/base/Clock.h"
#include "engine/input/TouchListener.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace {

using zen::Vec2;

// Takes the touch after the recognizer, as the panel's buttons below it would.
struct Bystander {
    zen::Ref<zen::TouchListener> listener = zen::TouchListener::create();
    int ended = 0;
};

// Receives gestures through an object and a member function, one of the two forms of target used
// in these tests.
struct Panel {
    std::vector<SwipeGesture> swipes;
    void handleSwipe(const SwipeGesture& gesture) { swipes.push_back(gesture); }
};

class SwipeGestureRecognizerTest : public zen::testing::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        // Install takes ownership of the new clock and hands back the old one; the raw pointer is
        // kept only to advance the time and must not be used once TearDown has put the old clock
        // back.
        previousClock = zen::Clock::install(std::unique_ptr<zen::Clock>(clock = new zen::ManualClock(0, 10)));
        bystanderNode = addNode();
        // Accepts each touch, so that its end is delivered here and counted unless the recognizer
        // keeps it.
        bystander.listener->onTouchBegan = [](const zen::Touch&, zen::TouchEvent&) { return true; };
        bystander.listener->onTouchEnded = [this](const zen::Touch&, zen::TouchEvent&) { ++bystander.ended; };
        zen::Director::shared().getEventDispatcher().addTouchListener(bystander.listener, bystanderNode.get());

        // The area reaches from x 0 to 300 and y 0 to 200 once the frame's y origin is 100.
        parent = addNode({150, 100});
        parent->setContentSize({300, 200});
        parent->setAnchorPoint({0.5f, 0.5f});
        recognizer = SwipeGestureRecognizer::create();
        parent->addChild(recognizer);
        recognizer->setFrameYOrigin(100);
        recognizer->setTarget(&panel, &Panel::handleSwipe);
    }
    void TearDown() override
    {
        // The bystander's callback and the recognizer's target point into this fixture, so the
        // nodes are let go and the director reset while the fixture still exists.
        recognizer = nullptr;
        parent = nullptr;
        bystanderNode = nullptr;
        zen::Clock::install(std::move(previousClock));
        SceneTest::TearDown();
    }

    // Hides the inherited touch and uses finger 1 where that one uses finger 0.
    void touch(zen::TouchPhase phase, Vec2 at)
    {
        zen::Director::shared().getInputQueue().pushTouch(phase, 1, at);
        frames(1);
    }
    void swipe(Vec2 from, Vec2 to, double seconds = 0.2)
    {
        touch(zen::TouchPhase::Began, from);
        touch(zen::TouchPhase::Moved, (from + to) * 0.5f);
        // Time passes between the start and the end of the touch, so the given seconds become the
        // length of the swipe.
        clock->advance(seconds);
        touch(zen::TouchPhase::Ended, to);
    }

    std::unique_ptr<zen::Clock> previousClock;
    zen::ManualClock* clock = nullptr;
    zen::Ref<zen::Node> bystanderNode;
    Bystander bystander;
    zen::Ref<zen::Node> parent;
    zen::Ref<SwipeGestureRecognizer> recognizer;
    Panel panel;
};

} // namespace

TEST_F(SwipeGestureRecognizerTest, CoversItsParentWhenAdded)
{
    // A second recognizer on the same parent shows the state before any setter is called: no
    // direction is wanted and touches are not cancelled. Being added gives it the parent's size
    // and puts it at the parent's centre, which is (150, 100) in the parent's own coordinates.
    auto other = SwipeGestureRecognizer::create();
    EXPECT_EQ(other->getDirection(), 0);
    EXPECT_FALSE(other->getCancelsTouchesInView());
    parent->addChild(other);
    EXPECT_EQ(other->getContentSize(), zen::Size(300, 200));
    EXPECT_EQ(other->getPosition(), Vec2(150, 100));
    EXPECT_EQ(other->getFrame().origin, Vec2(0, 0));
    EXPECT_EQ(other->getFrame().size, zen::Size(300, 200));
    other->setFrameYOrigin(42);
    EXPECT_EQ(other->getFrame().origin, Vec2(0, 42));
}

TEST_F(SwipeGestureRecognizerTest, ReportsTheFirstDirectionThatHoldsWhenItIsWanted)
{
    struct Case {
        const char* name;
        // A sum of direction bits: 1 is right, 2 left, 4 up and 8 down, so 3 means sideways only
        // and 15 any direction.
        int wanted;
        Vec2 from, to;
        int reported; // 0: nothing
    };
    // At least 60 points are needed along a single axis: the short diagonal moves 45 on each,
    // about 64 in a straight line, and still reports nothing. Right is tried before up, and the
    // first direction that holds decides, so a diagonal with only up wanted reports nothing
    // instead of falling through to up. Both ends must lie in the area, which y 230 does not.
    const Case cases[] = {
        {"right", 3, {50, 100}, {150, 100}, SwipeGestureRecognizer::Right},
        {"left", 3, {150, 100}, {50, 100}, SwipeGestureRecognizer::Left},
        {"exactly 60 points", 3, {50, 100}, {110, 100}, SwipeGestureRecognizer::Right},
        {"59 points", 3, {50, 100}, {109, 100}, 0},
        {"up, only sideways wanted", 3, {100, 40}, {100, 140}, 0},
        {"up", 4, {100, 40}, {100, 140}, SwipeGestureRecognizer::Up},
        {"down", 8, {100, 140}, {100, 40}, SwipeGestureRecognizer::Down},
        {"diagonal right and up, up wanted", 4, {50, 40}, {150, 140}, 0},
        {"diagonal right and up, both wanted", 5, {50, 40}, {150, 140}, SwipeGestureRecognizer::Right},
        {"diagonal short on both axes", 15, {50, 40}, {95, 85}, 0},
        {"nothing wanted", 0, {50, 100}, {150, 100}, 0},
        {"ends outside the area", 15, {50, 100}, {250, 230}, 0},
        {"begins outside the area", 15, {50, 230}, {150, 150}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panel.swipes.clear();
        recognizer->setDirection(c.wanted);
        swipe(c.from, c.to);
        if (c.reported == 0) {
            EXPECT_TRUE(panel.swipes.empty());
        } else {
            ASSERT_EQ(panel.swipes.size(), 1U);
            EXPECT_EQ(panel.swipes[0].direction, c.reported);
            // A gesture carries the point where the touch began, not where it ended.
            EXPECT_EQ(panel.swipes[0].location, c.from);
        }
        // Following stops with the end of the touch, whether or not a swipe was reported.
        EXPECT_FALSE(recognizer->isRecognizing());
    }
}

TEST_F(SwipeGestureRecognizerTest, TimeIsCountedInSecondsUpToFiveMinutes)
{
    recognizer->setDirection(SwipeGestureRecognizer::Left);
    swipe({200, 100}, {100, 100}, 300);
    EXPECT_EQ(panel.swipes.size(), 1U);
    // The limit is inclusive: 300 seconds was still reported, while half a second more is not, so
    // the list stays at one.
    swipe({200, 100}, {100, 100}, 300.5);
    EXPECT_EQ(panel.swipes.size(), 1U);
}

TEST_F(SwipeGestureRecognizerTest, CancelsTheTouchForWhatLiesBelowOnlyWhenAsked)
{
    recognizer->setDirection(SwipeGestureRecognizer::Right | SwipeGestureRecognizer::Left);
    swipe({50, 100}, {150, 100});
    EXPECT_EQ(bystander.ended, 1);
    EXPECT_FALSE(panel.swipes.at(0).cancelsTouchesInView);

    recognizer->setCancelsTouchesInView(true);
    swipe({50, 100}, {150, 100});
    // Still 1, because the second swipe was kept from the bystander.
    EXPECT_EQ(bystander.ended, 1);
    EXPECT_TRUE(panel.swipes.at(1).cancelsTouchesInView);

    // A touch that is no swipe still reaches it.
    swipe({50, 100}, {60, 100});
    EXPECT_EQ(bystander.ended, 2);
    EXPECT_EQ(panel.swipes.size(), 2U);
}

TEST_F(SwipeGestureRecognizerTest, FollowsATouchUntilItEndsAndIgnoresACancelledOne)
{
    std::vector<int> seen;
    // The target may also be any callable, not only an object with a member function.
    recognizer->setTarget([&](const SwipeGesture& gesture) { seen.push_back(gesture.direction); });
    recognizer->setDirection(SwipeGestureRecognizer::Up);
    touch(zen::TouchPhase::Began, {100, 40});
    EXPECT_TRUE(recognizer->isRecognizing());
    // The touch has moved 100 points up by now and would count as a swipe if it ended here instead
    // of being cancelled.
    touch(zen::TouchPhase::Cancelled, {100, 140});
    EXPECT_FALSE(recognizer->isRecognizing());
    EXPECT_TRUE(seen.empty());
    swipe({100, 40}, {100, 140});
    EXPECT_EQ(seen, std::vector<int>{SwipeGestureRecognizer::Up});
}

TEST_F(SwipeGestureRecognizerTest, AHiddenPanelRecognisesNothingAndLetsTheTouchThrough)
{
    recognizer->setCancelsTouchesInView(true);
    recognizer->setDirection(SwipeGestureRecognizer::Right);
    // Only the parent is hidden, so the recognizer has to take its ancestors into account, not
    // just its own visibility.
    parent->setVisible(false);
    swipe({50, 100}, {150, 100});
    EXPECT_TRUE(panel.swipes.empty());
    EXPECT_FALSE(recognizer->isRecognizing());
    EXPECT_EQ(bystander.ended, 1);

    parent->setVisible(true);
    swipe({50, 100}, {150, 100});
    EXPECT_EQ(panel.swipes.size(), 1U);
}

TEST_F(SwipeGestureRecognizerTest, AHandlerMayRemoveTheRecognizer)
{
    recognizer->setCancelsTouchesInView(true);
    recognizer->setDirection(SwipeGestureRecognizer::Right);
    recognizer->setTarget([this](const SwipeGesture&) {
        // The parent's reference goes first and the fixture's next, while the recognizer is still
        // delivering the gesture; it must finish the touch without relying on either. The touch is
        // still kept from the bystander.
        recognizer->removeFromParent();
        recognizer = nullptr;
    });
    swipe({50, 100}, {150, 100});
    EXPECT_EQ(recognizer, nullptr);
    EXPECT_EQ(bystander.ended, 0);
}
