/*
 * Pins down the frame in which each step of an action takes effect, and what happens when a
 * callback removes, stops or restarts the node or action that is running it. Sequences contain
 * `mark` steps that append "name@frame" to a shared list; `run` advances the director, and the
 * list is then compared with frame numbers worked out by hand. Sixty frames make one second here,
 * and the first frame stepped after `runAction` already counts as elapsed time. The frame counter
 * carries on across several `run` calls in one test, so expected numbers are totals.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

class ActionTimingTest : public SceneTest {
protected:
    // Steps frame by frame and records in which frame (1-based, counted from now) each event happened.
    void record(const std::string& event) { events.push_back(event + "@" + std::to_string(frame)); }
    // The counter goes up before the step, so a callback in the very first step records 1. It is
    // not reset between calls: run(29) followed by run(1) leaves it at 30.
    void run(int count)
    {
        for (int i = 0; i < count; ++i) {
            ++frame;
            Director::shared().step(kFrame);
        }
    }
    // The name is captured by value because the parameter is gone when the step fires. The fixture
    // is captured as a plain pointer, so the action must not run after the test object ends.
    Ref<CallFunc> mark(std::string event)
    {
        return CallFunc::create([this, event] { record(event); });
    }

    std::vector<std::string> events;
    int frame = 0;
};

// Half a second is 30 frames, so the move covers 2 points per frame: 10 + 29 * 2 = 68 one frame
// early and 70 on time. The 0.25 s delay adds 15 frames, so frame 44 must still be silent and
// frame 45 fires.
TEST_F(ActionTimingTest, MoveDelayCallbackFiresOnTheFrameItIsDue)
{
    auto node = addNode({10, 10});
    node->runAction(Sequence::create({MoveBy::create(0.5f, {60, 0}), DelayTime::create(0.25f), mark("done")}));
    run(29);
    EXPECT_NEAR(node->getPositionX(), 68, 1e-3);
    run(1);
    EXPECT_EQ(node->getPosition(), Vec2(70, 10));
    run(14);
    EXPECT_TRUE(events.empty());
    run(1);
    EXPECT_EQ(events, (std::vector<std::string>{"done@45"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

// Frame 1 runs "a" and also counts towards the delay after it, so 0.1 s ends in frame 6, not 7.
// Instant steps take no time, so "b", Hide, "c" and Show share that frame, and the second delay
// ends in frame 12.
TEST_F(ActionTimingTest, ConsecutiveInstantStepsRunInTheSameFrameInOrder)
{
    auto node = addNode();
    node->runAction(Sequence::create({mark("a"), DelayTime::create(0.1f), mark("b"), Hide::create(), mark("c"),
                                      Show::create(), DelayTime::create(0.1f), mark("d")}));
    run(12);
    EXPECT_EQ(events, (std::vector<std::string>{"a@1", "b@6", "c@6", "d@12"}));
    EXPECT_TRUE(node->isVisible());
}

TEST_F(ActionTimingTest, StepsAfterRemoveSelfStillRunAndTheNodeIsFreedAfterwards)
{
    // Bezier to the target, remove self, then `whenDone`, which still sees the node.
    Node* raw = nullptr;
    {
        // The inner scope drops the local reference, so after RemoveSelf the node must be kept
        // alive by the running action pass for `raw` to be readable in the callback.
        auto pinata = addNode({0, 0});
        raw = pinata.get();
    }
    bool sawNode = false;
    raw->runAction(Sequence::create({BezierTo::create(0.5f, {{10, 0}, {20, 0}, {30, 0}}), RemoveSelf::create(),
                                     CallFunc::create([&, raw] {
                                         sawNode = raw->getParent() == nullptr && raw->getPositionX() == 30;
                                         record("whenDone");
                                     }),
                                     DelayTime::create(1), mark("never")}));
    // "never" would be due at frame 30 + 60 = 90, so 120 frames show that the sequence has stopped
    // and is not merely still waiting.
    run(120);
    EXPECT_TRUE(sawNode);
    // A removed node's sequence stops at its next timed step: its node has been cleaned up.
    EXPECT_EQ(events, (std::vector<std::string>{"whenDone@30"}));
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

// Without cleanup the sequence is paused, not dropped. Frame 1 counts towards the 30-frame delay,
// the 60 frames without a parent do not, and the remaining 29 after the reparenting give 1 + 60 +
// 29 = 90.
TEST_F(ActionTimingTest, RemoveSelfWithoutCleanupKeepsTheRestForAReparent)
{
    auto plant = addNode();
    auto other = addNode();
    plant->runAction(Sequence::create({RemoveSelf::create(false), DelayTime::create(0.5f), mark("after the delay")}));
    run(1);
    EXPECT_EQ(plant->getParent(), nullptr);
    run(60);
    EXPECT_TRUE(events.empty()); // paused while off screen
    other->addChild(plant);
    run(30);
    EXPECT_EQ(events, (std::vector<std::string>{"after the delay@90"}));
}

// An explicit stop takes effect at once: the marker right after the callback is due in the same
// frame, yet must not run. Compare the next test, where the node is cleaned up instead of the
// action being stopped.
TEST_F(ActionTimingTest, ACallbackMayStopTheSequenceRunningIt)
{
    // The idle hint: wait, then stop the action tagged 555, i.e. the hint itself.
    auto controller = addNode();
    auto hint = Sequence::create({DelayTime::create(0.2f), CallFunc::create([&] { controller->stopActionByTag(555); }),
                                  mark("not after the stop")});
    hint->setTag(555);
    controller->runAction(hint);
    run(60);
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(controller->getActionByTag(555), nullptr);
}

// Removing the node cleans up its actions, but steps that take no time and directly follow the
// callback still run in that frame. The move ends in frame 6, so the marker is expected there too.
TEST_F(ActionTimingTest, ACallbackThatCleansUpItsOwnNodeStillRunsTheStepsDueInTheFrame)
{
    // A normal fall: move, remove the sprite (a call-back), then show the drop points.
    auto sprite = addNode({0, 100});
    sprite->runAction(Sequence::create(
        {MoveTo::create(0.1f, {0, 0}), CallFunc::create([&] { sprite->removeFromParent(); }), mark("drop points")}));
    run(6);
    EXPECT_EQ(events, (std::vector<std::string>{"drop points@6"}));
}

// Each new delay gets its first step in the frame after the callback, so the blinks fall in frames
// 6, 12 and 18. The third one stops the endless rotation of the other node, which must work while
// the action pass is under way.
TEST_F(ActionTimingTest, CallbacksMayRestartActionsOnTheirNodeAndStopOthers)
{
    auto pinata = addNode();
    auto other = addNode();
    other->runAction(RepeatForever::create(RotateBy::create(1, 360)));
    int blinks = 0;
    std::function<void()> blink = [&] {
        ++blinks;
        if (blinks < 3) {
            // Restarting itself from inside its own last step: the new one starts next frame.
            pinata->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(blink)}));
        } else {
            other->stopAllActions();
        }
    };
    pinata->runAction(Sequence::create({DelayTime::create(0.1f), CallFunc::create(blink)}));
    run(60);
    EXPECT_EQ(blinks, 3);
    EXPECT_EQ(other->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(pinata->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, ACallbackMayStopAndRerunTheSequenceRunningIt)
{
    // The blink loop restarts itself unless one runs: same action object, started afresh from its first step.
    auto pinata = addNode();
    // Declared ahead of its creation because the callback inside the sequence refers to this
    // variable by reference.
    Ref<Sequence> blink;
    int rounds = 0;
    blink = Sequence::create({mark("open"), DelayTime::create(0.1f), CallFunc::create([&] {
                                  // Rounds one and two end in frames 6 and 12 and restart the
                                  // sequence, which opens again in frames 7 and 13; the rest of
                                  // the interrupted round is skipped. In round three the condition
                                  // fails, so the last marker is reached in frame 18.
                                  if (++rounds < 3) {
                                      pinata->stopAction(blink.get());
                                      pinata->runAction(blink);
                                  }
                              }),
                              mark("after restart")});
    pinata->runAction(blink);
    run(20);
    EXPECT_EQ(events, (std::vector<std::string>{"open@1", "open@7", "open@13", "after restart@18"}));
    blink = nullptr;
}

// The new move covers 1 point per frame. If it were stepped in the pass that started it, the
// position would already be 1 after the first frame.
TEST_F(ActionTimingTest, ActionRunDuringTheActionPassGetsItsFirstStepNextFrame)
{
    auto node = addNode();
    node->runAction(CallFunc::create([&] { node->runAction(MoveBy::create(1, {60, 0})); }));
    run(1);
    EXPECT_EQ(node->getPositionX(), 0);
    run(1);
    EXPECT_NEAR(node->getPositionX(), 1, 1e-4);
}

// Both delays of 0.41 s last 24.6 frames and so end in frame 25. The removal was started first and
// runs first, which means the burst callback reads a node that has left the scene and that the
// test holds no reference to. The one child left is `grid`.
TEST_F(ActionTimingTest, ANodeThatRemovedItselfCanBeReadByACallbackDueInTheSameFrame)
{
    // The pop node removes itself at delay + 0.41 s; the burst at its position is due at the same moment.
    Node* pop = nullptr;
    {
        auto node = addNode({40, 50});
        pop = node.get();
    }
    auto grid = addNode();
    Vec2 burstAt;
    pop->runAction(Sequence::create({DelayTime::create(0.41f), RemoveSelf::create()}));
    grid->runAction(
        Sequence::create({DelayTime::create(0.41f), CallFunc::create([&] { burstAt = pop->getPosition(); })}));
    run(30);
    EXPECT_EQ(burstAt, Vec2(40, 50));
    EXPECT_EQ(scene->getChildrenCount(), 1u);
}

TEST_F(ActionTimingTest, TwoDelaysOnOneNodeRunIndependently)
{
    auto scene2 = addNode();
    scene2->runAction(Sequence::create({DelayTime::create(1.0f), mark("1.0")}));
    scene2->runAction(Sequence::create({DelayTime::create(1.2f), mark("1.2")}));
    run(72);
    EXPECT_EQ(events, (std::vector<std::string>{"1.0@60", "1.2@72"}));
}

// Two moves on one node must add up, which works because each applies its own step to the current
// position. If either wrote an absolute position, one axis would lose its 30 points.
TEST_F(ActionTimingTest, ConcurrentActionsOnOneNodeBothApply)
{
    auto node = addNode();
    node->runAction(MoveBy::create(0.5f, {30, 0}));
    node->runAction(ScaleTo::create(0.5f, 2));
    node->runAction(MoveBy::create(0.5f, {0, 30}));
    run(30);
    EXPECT_NEAR(node->getPositionX(), 30, 1e-4);
    EXPECT_NEAR(node->getPositionY(), 30, 1e-4);
    EXPECT_EQ(node->getScale(), 2);
}

// An action object serves one node at a time, so the second `runAction` returns null and leaves
// the first run undisturbed. A clone is a separate object and is accepted; it is what moves `b` to
// 60.
TEST_F(ActionTimingTest, RunningAnActionThatIsAlreadyRunningIsRefused)
{
    auto a = addNode();
    auto b = addNode();
    auto move = MoveBy::create(1, {60, 0});
    EXPECT_EQ(a->runAction(move), move.get());
    EXPECT_EQ(b->runAction(move), nullptr);
    EXPECT_NE(b->runAction(move->clone()), nullptr);
    run(60);
    EXPECT_EQ(a->getPositionX(), 60);
    EXPECT_EQ(b->getPositionX(), 60);
}

// The duration is shorter than one frame, so a single step has to bring the node to its target
// although it is hidden.
TEST_F(ActionTimingTest, ActionsRunWhileTheNodeIsInvisible)
{
    auto parked = addNode();
    parked->setVisible(false);
    parked->runAction(MoveTo::create(0.01f, {5, 5}));
    run(1);
    EXPECT_EQ(parked->getPosition(), Vec2(5, 5));
}

// Nodes are stepped in the order in which they began running actions. Stopping "a" and starting it
// again gives up its first place, so each later frame reads b, c, a.
TEST_F(ActionTimingTest, ANodeStoppedAndRunAgainBetweenFramesGoesLastAndAStoppedNodeIsFreedAtOnce)
{
    std::vector<Ref<Node>> nodes;
    for (const char* name : {"a", "b", "c"}) {
        nodes.push_back(addNode());
        nodes.back()->runAction(RepeatForever::create(Sequence::create({DelayTime::create(kFrame), mark(name)})));
    }
    run(1);
    nodes[0]->stopAllActions();
    nodes[0]->runAction(RepeatForever::create(Sequence::create({DelayTime::create(kFrame), mark("a")})));
    events.clear();
    run(2);
    EXPECT_EQ(events, (std::vector<std::string>{"b@2", "c@2", "a@2", "b@3", "c@3", "a@3"}));

    // Held by nothing but its action, a node goes as soon as the action is stopped outside a pass.
    struct Counted : Node {
        explicit Counted(int& alive) : alive(alive) { ++alive; }
        ~Counted() override { --alive; }
        int& alive;
    };
    int alive = 0;
    // The running action takes the first reference to this node, and stopping it releases the
    // last, so `loose` must not be used after `stopAllActions`.
    Node* loose = new Counted(alive);
    loose->runAction(DelayTime::create(10));
    ASSERT_EQ(alive, 1);
    loose->stopAllActions();
    EXPECT_EQ(alive, 0);
    run(1);
    // Six events from the two frames above plus three from this one.
    EXPECT_EQ(events.size(), 9u) << "the other nodes run on";
}

} // namespace
} // namespace zen
