/*
 * Drives two scrolling nodes with synthetic touches and checks where they move and come to rest.
 * The first scrolls over the screen's height, and its tests cover flings, stopping by touch,
 * resistance past an end and the way back. The second scrolls inside a band of its parent, so its
 * tests cover which touches count and where the clip line holds it. Frame order matters: a drag
 * moves the node in the frame that delivers it, a fling's velocity appears one frame after the
 * release, and the node first travels with it in the frame after that.
 */
#include "game/ui/ScrollingNode.h"

#include <cmath>

#include <gtest/gtest.h>

#include "game/ui/ClippedScrollingNode.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace {

using zen::TouchPhase;
using zen::Vec2;

// The phone's visible height and the speeds and distances the rules derive from it.
constexpr float kHeight = 480;
// The node's constants are fractions of the visible height. Multiplied by 480 they become points,
// the unit of the positions and steps below.
constexpr float kBaseSpeed = ScrollingNode::kBaseSpeed * kHeight;
constexpr float kFlingCap = ScrollingNode::kFlingCap * kHeight;

class ScrollingNodeTest : public zen::testing::SceneTest {
protected:
    // Against 480 visible points this lets y run from 480 - 20000 = -19520 to 0. The tests start
    // from -10000 when both ends should be out of reach.
    static constexpr float kContent = 20000;

    void SetUp() override
    {
        SceneTest::SetUp();
        node = ScrollingNode::create();
        node->setContentSize({320, kContent});
        node->start();
        scene->addChild(node);
    }
    void TearDown() override
    {
        // Dropped before the base teardown, so the fixture no longer holds the node when the scene
        // goes.
        node = nullptr;
        SceneTest::TearDown();
    }

    // One event per frame: the tests count moves and frames, so two events must not share one.
    static void touch(TouchPhase phase, float y)
    {
        zen::Director::shared().getInputQueue().pushTouch(phase, 1, {160, y});
        frames(1);
    }
    // Press, `moves` moves of `step` (the last one `lastStep`), release.
    static void flick(int moves, float step, float lastStep)
    {
        // With five moves of 20 and a last step of 2 the finger goes from 240 to 320, then to 322.
        // A separate last step lets a case choose the release speed without changing the rest of
        // the drag.
        float y = 240;
        touch(TouchPhase::Began, y);
        for (int i = 0; i < moves; ++i) {
            y += i + 1 == moves ? lastStep : step;
            touch(TouchPhase::Moved, y);
        }
        touch(TouchPhase::Ended, y);
    }
    // Frames until the node rests, at most a few seconds; the lowest and highest y on the way.
    struct Journey {
        float lowest, highest;
        int frames;
    };
    Journey settle() const
    {
        Journey journey{node->getPositionY(), node->getPositionY(), 0};
        // One frame runs in any case, because right after a release the velocity is still 0 and
        // the loop would end before the fling begins. The limit of 600 keeps a node that never
        // rests from hanging the test.
        while (journey.frames < 600 && (node->getVelocity() != 0 || journey.frames == 0)) {
            frames(1);
            ++journey.frames;
            journey.lowest = std::min(journey.lowest, node->getPositionY());
            journey.highest = std::max(journey.highest, node->getPositionY());
        }
        return journey;
    }

    zen::Ref<ScrollingNode> node;
};

TEST_F(ScrollingNodeTest, ReleaseFlingsWithTheLastStepOnlyAfterMoreThanFourMoves)
{
    struct Case {
        const char* name;
        int moves;
        float step, lastStep;
        float velocity; // points per frame once released
    };
    // The speed is a fixed floor plus a gain scaled by the share of the cap that the last step
    // reaches. At the cap that share is 1, which leaves gain plus floor as the fastest fling.
    const float slow = (20 * ScrollingNode::kFlingGain / kFlingCap + ScrollingNode::kFlingFloor) * kBaseSpeed;
    const float fastest = (ScrollingNode::kFlingGain + ScrollingNode::kFlingFloor) * kBaseSpeed;
    // Both conditions must hold: a fifth move, and a last step above a threshold that lies from 2
    // up to, but not including, 2.5 points. The earlier steps do not count, since four steps of 20
    // followed by one of 2 give no fling.
    const Case cases[] = {
        {"four moves: a flick, no fling", 4, 20, 20, 0},
        {"five moves upward", 5, 20, 20, slow},
        {"five moves downward", 5, -20, -20, -slow},
        {"a last step within the threshold", 5, 20, 2, 0},
        {"a last step just past the threshold", 5, 20, 2.5f,
         (2.5f * ScrollingNode::kFlingGain / kFlingCap + ScrollingNode::kFlingFloor) * kBaseSpeed},
        {"a step past the cap upward", 5, 20, 400, fastest},
        {"a step past the cap downward is capped too", 5, -20, -400, -fastest},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPositionY(-10000);
        flick(c.moves, c.step, c.lastStep);
        const float released = node->getPositionY();
        frames(1); // the frame after the release sets the velocity
        EXPECT_EQ(node->getPositionY(), released);
        EXPECT_NEAR(node->getVelocity(), c.velocity, 1e-3f);
        frames(1);
        EXPECT_NEAR(node->getPositionY() - released, c.velocity, 1e-2f);
        EXPECT_NEAR(node->getVelocity(), c.velocity * ScrollingNode::kFlingDecay, 1e-3f);
        // Stopping and starting again drops the velocity that is left, so the next case begins at
        // rest.
        node->stop();
        node->start();
    }
}

TEST_F(ScrollingNodeTest, ATouchStopsAFlingWhereTheFingerIs)
{
    node->setPositionY(-10000);
    flick(6, -30, -30);
    frames(10);
    // The fling must still be fast here, or standing still after the touch would prove nothing.
    ASSERT_LT(node->getVelocity(), -kBaseSpeed);
    const float speed = node->getVelocity();
    touch(TouchPhase::Began, 200);
    // The frame that delivers the touch decays the speed once more before it is kept.
    EXPECT_EQ(node->getVelocityAtTouch(), speed * ScrollingNode::kFlingDecay);
    const float stopped = node->getPositionY();
    frames(30);
    EXPECT_EQ(node->getPositionY(), stopped);
    // A release without any move starts no new fling.
    touch(TouchPhase::Ended, 200);
    frames(30);
    EXPECT_EQ(node->getPositionY(), stopped);
}

TEST_F(ScrollingNodeTest, PulledPastAnEndTheNodeFollowsEverMoreSlowlyAndSnapsBackExactly)
{
    struct Case {
        const char* name;
        float start;
        float step; // finger movement per move, away from the content
        float end;  // where the node comes to rest
    };
    const float top = kHeight - kContent;
    const Case cases[] = {
        {"past the bottom", 0, 10, 0},
        {"past the top", top, -10, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPositionY(c.start);
        float y = 240;
        touch(TouchPhase::Began, y);
        float overshoot = 0;
        for (int i = 0; i < 10; ++i) {
            y += c.step;
            touch(TouchPhase::Moved, y);
            // The overshoot so far is taken off, which leaves what this one move added.
            const float moved = std::fabs(node->getPositionY() - c.start) - overshoot;
            // Each move goes at the resistance of the frame before it: 0.01 H per point of overshoot.
            const float resistance = overshoot > 0 ? std::min(1.0f, 0.01f * kHeight / overshoot) : 1.0f;
            EXPECT_NEAR(moved, std::fabs(c.step) * resistance, 1e-3f) << "move " << i;
            overshoot += moved;
            // This extra frame brings the resistance up to date before the next move. After a
            // first move of 10 it is 4.8 / 10 = 0.48, so the second move adds 4.8; at 14.8 it is
            // about 0.32, so the third adds about 3.2.
            frames(1);
            EXPECT_NEAR(node->getResistance(), std::min(1.0f, 0.01f * kHeight / overshoot), 1e-5f);
        }
        // Added up this way, ten moves of 10 come to about 32 points.
        EXPECT_LT(overshoot, 40.0f); // the finger went 100
        touch(TouchPhase::Ended, y);
        const Journey back = settle();
        EXPECT_EQ(node->getPositionY(), c.end);
        EXPECT_EQ(node->getVelocity(), 0.0f);
        // Back without going past the end into the content.
        EXPECT_TRUE(c.step > 0 ? back.lowest >= c.end : back.highest <= c.end);
        EXPECT_LT(back.frames, 180);
    }
}

TEST_F(ScrollingNodeTest, AFlingIntoAnEndSpringsBackOntoIt)
{
    struct Case {
        const char* name;
        float start;
        float step;
        float end;
    };
    const float top = kHeight - kContent;
    const Case cases[] = {
        {"into the bottom", -300, 60, 0},
        {"into the top", top + 300, -60, top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        node->setPositionY(c.start);
        // The finger travels 6 * 60 = 360 points against the 300 left to the end, and settle
        // starts its record at the position of the release.
        flick(6, c.step, c.step);
        const Journey journey = settle();
        EXPECT_EQ(node->getPositionY(), c.end);
        // It went past the end, then came back.
        EXPECT_TRUE(c.step > 0 ? journey.highest > c.end : journey.lowest < c.end);
    }
}

TEST_F(ScrollingNodeTest, AStoppedNodeDoesNotMoveOnItsOwn)
{
    node->setPositionY(-10000);
    flick(6, -30, -30);
    // The first frame turns the release into a velocity and the second moves the node, so the stop
    // interrupts a fling under way.
    frames(2);
    node->stop();
    const float y = node->getPositionY();
    frames(20);
    EXPECT_EQ(node->getPositionY(), y);
    node->start();
    frames(20);
    EXPECT_EQ(node->getPositionY(), y); // the fling ended with the stop
}

// A friends' list of a dialog: its parent stands 400 points up, and the list scrolls between -300 and -100
// in the parent, so 100 to 300 on screen.
class ClippedScrollingNodeTest : public zen::testing::SceneTest {
protected:
    void SetUp() override
    {
        SceneTest::SetUp();
        auto parent = zen::Node::create();
        parent->setPosition(0, 400);
        scene->addChild(parent);
        list = ClippedScrollingNode::create();
        list->setBottomClipY(-300);
        list->setTopClipY(-100);
        list->setContentSize({200, 600});
        list->setPosition(60, -300);
        list->start();
        parent->addChild(list);
    }
    void TearDown() override
    {
        list = nullptr;
        SceneTest::TearDown();
    }
    static void touch(TouchPhase phase, Vec2 at)
    {
        zen::Director::shared().getInputQueue().pushTouch(phase, 1, at);
        frames(1);
    }
    void dragBy(Vec2 from, float dy)
    {
        touch(TouchPhase::Began, from);
        touch(TouchPhase::Moved, from + Vec2(0, dy));
        touch(TouchPhase::Ended, from + Vec2(0, dy));
    }

    zen::Ref<ClippedScrollingNode> list;
};

TEST_F(ClippedScrollingNodeTest, ScrollsOnlyForTouchesInsideItsBandAndWidth)
{
    struct Case {
        const char* name;
        Vec2 at;
        bool scrolls;
    };
    // Each rejected point misses by 10 on one side: on screen the band covers y from 100 to 300,
    // and the list, 200 wide at x 60, covers x from 60 to 260.
    const Case cases[] = {
        {"inside", {100, 200}, true},
        {"above the band", {100, 310}, false},
        {"below the band", {100, 90}, false},
        {"left of the list", {50, 200}, false},
        {"right of the list", {270, 200}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // From -500 the list reaches up to 100 in the parent, so it covers the whole band and has
        // room to move 20 points without meeting an end.
        list->setPositionY(-500);
        dragBy(c.at, 20);
        EXPECT_EQ(list->getPositionY() != -500, c.scrolls);
        list->stop();
        list->start();
    }
}

TEST_F(ClippedScrollingNodeTest, AShortListNeverMoves)
{
    // A list exactly as high as the band, 200 points, already counts as short. It is not even
    // drawn to the clip line: it stays at -250, 50 points above it.
    list->setContentSize({200, 200});
    ASSERT_TRUE(list->isShortList());
    list->setPositionY(-250);
    dragBy({100, 200}, 30);
    frames(60);
    EXPECT_EQ(list->getPositionY(), -250);
}

// The finger's resistance is measured from the clip line, not from 0: below 0 it would turn negative and drag
// the list the wrong way.
TEST_F(ClippedScrollingNodeTest, PulledPastItsBottomClipItFollowsTheFingerAndSnapsBackToTheClip)
{
    touch(TouchPhase::Began, {100, 200});
    float previous = list->getPositionY();
    for (int i = 1; i <= 8; ++i) {
        touch(TouchPhase::Moved, {100, 200.0f + 10 * static_cast<float>(i)});
        EXPECT_GT(list->getPositionY(), previous) << "move " << i;
        // Resistance may shorten a move but must not lengthen it beyond the finger's 10 points.
        EXPECT_LE(list->getPositionY() - previous, 10.0f);
        previous = list->getPositionY();
    }
    touch(TouchPhase::Ended, {100, 280});
    frames(300);
    EXPECT_EQ(list->getPositionY(), -300);
}

} // namespace
