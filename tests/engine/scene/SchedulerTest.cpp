/*
 * Steps time by hand and records which scheduled callbacks run, in what order and with what
 * elapsed time. Most tests schedule closures on nodes of a running scene and advance the director,
 * while the last drives a bare Scheduler. A callback is identified by its target and key together,
 * so scheduling with the same key replaces it. Several tests change the schedule from inside a
 * running callback, the case where its closure or node could vanish under it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Scheduler.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

TEST_F(SceneTest, IntervalCallbacksComeOneIntervalAfterSchedulingWithTheRealElapsedTime)
{
    struct Case {
        float interval;
        std::vector<float> frameTimes;
        std::vector<float> expectedCalls; // dt received by each call
    };
    // In the second row 0.3 s is too early, 0.6 s brings a call, then 0.1 + 0.45 brings one with
    // 0.55. Time beyond the interval is dropped: 2.5 s against an interval of 1 gives one call,
    // and the next 0.1 s gives none.
    const Case cases[] = {
        {0.5f, std::vector<float>(60, kFrame), {0.5f, 0.5f}},
        // Uneven frames: the callback gets what really went by, not the nominal interval.
        {0.5f, {0.3f, 0.3f, 0.1f, 0.45f}, {0.6f, 0.55f}},
        {1.0f, {2.5f, 0.1f}, {2.5f}},
        // Due every other frame at 60 Hz.
        {0.025f, {kFrame, kFrame, kFrame}, {2 * kFrame}},
    };
    for (const Case& c : cases) {
        auto node = addNode();
        std::vector<float> calls;
        node->schedule([&](float dt) { calls.push_back(dt); }, "timer", c.interval);
        for (float dt : c.frameTimes) {
            Director::shared().step(dt);
        }
        const std::vector<float>& expected = c.expectedCalls;
        ASSERT_EQ(calls.size(), expected.size()) << c.interval;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            EXPECT_NEAR(calls[i], expected[i], 1e-4) << c.interval << " call " << i;
        }
        // Ends this row's timer before `calls`, which its closure refers to, goes out of scope.
        node->removeFromParent();
    }
}

TEST_F(SceneTest, UnschedulingFromInsideTheRunningCallbackStopsIt)
{
    auto dialog = addNode();
    int secondsLeft = 3;
    int ticks = 0;
    dialog->schedule(
        [&](float) {
            ++ticks;
            if (--secondsLeft == 0) {
                dialog->unschedule("countdown");
            }
        },
        "countdown", 1.0f);
    // Ten seconds, far more than the three needed, so a timer that went on would show extra ticks.
    frames(600);
    EXPECT_EQ(ticks, 3);
    EXPECT_FALSE(dialog->isScheduled("countdown"));
}

TEST_F(SceneTest, SchedulingAgainUpdatesInsteadOfAdding)
{
    auto dialog = addNode();
    int first = 0, second = 0;
    dialog->schedule([&](float) { ++first; }, "countdown", 1.0f);
    frames(30);
    // The same key swaps the closure but keeps the 0.5 s gathered so far, so the new one is due
    // after another 0.5 s and not after a full second.
    dialog->schedule([&](float) { ++second; }, "countdown", 1.0f);
    frames(30); // the time already gathered is kept
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    frames(60);
    EXPECT_EQ(second, 2);
}

TEST_F(SceneTest, CallbackMayRescheduleItselfWithANewClosureAndInterval)
{
    auto node = addNode();
    std::vector<std::string> calls;
    int captured = 7; // a capture that must survive its own replacement
    node->schedule(
        [&, captured](float) {
            calls.push_back("first " + std::to_string(captured));
            // Replaces the closure that is running now. The scheduler must keep the old one alive
            // until it returns, since the next line reads its own copy of `captured`.
            node->schedule([&](float) { calls.push_back("second"); }, "tick", 0.5f);
            calls.push_back("still " + std::to_string(captured));
        },
        "tick");
    // The first frame runs the original closure, which has no interval; the other 30 make up the
    // 0.5 s for its replacement.
    frames(31);
    EXPECT_EQ(calls, (std::vector<std::string>{"first 7", "still 7", "second"}));
}

TEST_F(SceneTest, CallbacksRunInSchedulingOrderAndNewOnesWaitForTheNextFrame)
{
    std::vector<std::string> order;
    auto a = addNode();
    auto b = addNode();
    // Scheduled before a's although a was added to the scene first, so the order seen below is
    // that of scheduling.
    b->schedule([&](float) { order.push_back("b"); }, "x");
    a->schedule(
        [&](float) {
            order.push_back("a");
            a->schedule([&](float) { order.push_back("late"); }, "late");
        },
        "x");
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a"}));
    // The callback of a schedules "late" again in this frame, but under the same key that is an
    // update, so it runs once.
    frames(1);
    EXPECT_EQ(order, (std::vector<std::string>{"b", "a", "b", "a", "late"}));
}

TEST_F(SceneTest, CallbackMayRemoveAndFreeItsOwnNode)
{
    int calls = 0;
    Node* raw = nullptr;
    {
        auto node = addNode();
        raw = node.get();
        // Captures a raw pointer because a reference in the closure would keep the node alive.
        // After the inner scope the scene holds the node, so removing it frees the closure's own
        // owner while it runs.
        node->schedule(
            [raw, &calls](float) {
                ++calls;
                raw->removeFromParent();
            },
            "once");
    }
    frames(3);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(SceneTest, UpdateHookAndTimersRunWhileInvisible)
{
    class Arrows : public Node {
    public:
        float streamed = 0;
        void update(float dt) override { streamed += dt; }
    };
    auto arrows = makeRef<Arrows>();
    arrows->setVisible(false);
    scene->addChild(arrows);
    arrows->scheduleUpdate();
    frames(60);
    EXPECT_NEAR(arrows->streamed, 1.0f, 1e-4);
    arrows->unscheduleUpdate();
    frames(10);
    EXPECT_NEAR(arrows->streamed, 1.0f, 1e-4);
}

TEST(Scheduler, TargetlessCallbacksAndClear)
{
    Scheduler scheduler;
    int calls = 0;
    // With a null target the key alone identifies the callback, and the interval of -1 lets it run
    // on the first update.
    scheduler.schedule(
        nullptr, "global", [&](float) { ++calls; }, -1, false);
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(scheduler.isScheduled(nullptr, "global"));
    scheduler.clear();
    scheduler.update(0.1f);
    EXPECT_EQ(calls, 1);
}

} // namespace
} // namespace zen
