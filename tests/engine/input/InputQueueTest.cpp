/*
 * Checks how touches queued between frames reach a listener: the moves of one touch within a frame
 * merge into one, while moves in separate frames all arrive. Each test pushes touches into the
 * shared Director's input queue, runs a frame to have them delivered, and compares the strings
 * that a claiming listener logged. The node and the log belong to the fixture, so the test that
 * loops over cases has to reset both after each case.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputQueue.h"
#include "engine/scene/Node.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

struct Push {
    TouchPhase phase;
    int id;
    float x;
};

struct CoalesceCase {
    const char* name;
    std::vector<Push> pushes; // all queued before one frame
    std::vector<std::string> delivered;
};

class InputQueueTest : public testing::SceneTest {
protected:
    // A claiming listener that logs "began 10", "moved 30 from 10", "ended 30".
    void listen()
    {
        node = addNode();
        auto listener = TouchListener::create();
        listener->setSwallowTouches(true);
        listener->onTouchBegan = [this](const Touch& touch, TouchEvent&) {
            // std::to_string on a float would give "10.000000"; the cast keeps the expected
            // strings short.
            log.push_back("began " + std::to_string(int(touch.location.x)));
            return true;
        };
        listener->onTouchMoved = [this](const Touch& touch, TouchEvent&) {
            log.push_back("moved " + std::to_string(int(touch.location.x)) + " from " +
                          std::to_string(int(touch.previousLocation.x)));
        };
        listener->onTouchEnded = [this](const Touch& touch, TouchEvent&) {
            log.push_back("ended " + std::to_string(int(touch.location.x)));
        };
        Director::shared().getEventDispatcher().addTouchListener(listener, node.get());
    }

    static void push(const Push& p) { Director::shared().getInputQueue().pushTouch(p.phase, p.id, Vec2(p.x, 5)); }

    Ref<Node> node;
    std::vector<std::string> log;
};

TEST_F(InputQueueTest, AFrameDeliversAtMostOneMovePerTouch)
{
    constexpr TouchPhase B = TouchPhase::Began, M = TouchPhase::Moved, E = TouchPhase::Ended;
    // In the first case the moves to 20, 30 and 40 collapse into 40, and the previous location is
    // 10, the last one delivered, not 30, the last one queued.
    const CoalesceCase cases[] = {
        {"moves of one touch become its last move",
         {{B, 1, 10}, {M, 1, 20}, {M, 1, 30}, {M, 1, 40}},
         {"began 10", "moved 40 from 10"}},
        {"the end keeps its own place after the merged move",
         {{B, 1, 10}, {M, 1, 20}, {M, 1, 30}, {E, 1, 35}},
         {"began 10", "moved 30 from 10", "ended 35"}},
        {"another finger's move does not split them",
         {{B, 1, 10}, {M, 1, 20}, {M, 2, 90}, {M, 1, 30}},
         {"began 10", "moved 30 from 10"}},
        {"a new touch of the same finger keeps its own move",
         {{B, 1, 10}, {M, 1, 20}, {E, 1, 20}, {B, 1, 50}, {M, 1, 60}, {M, 1, 70}},
         {"began 10", "moved 20 from 10", "ended 20", "began 50", "moved 70 from 50"}},
    };
    for (const CoalesceCase& c : cases) {
        SCOPED_TRACE(c.name);
        listen();
        for (const Push& p : c.pushes) {
            push(p);
        }
        frames(1);
        EXPECT_EQ(log, c.delivered);
        // Where finger 1 is still down this logs "ended 0", which comes after the comparison and
        // is dropped by the clear below.
        push({E, 1, 0}); // leave no touch claimed for the next case
        frames(1);
        log.clear();
        // listen() makes a new node for every case, so the old one must leave the scene or its
        // listener would still be there for the next case.
        node->removeFromParent();
    }
}

TEST_F(InputQueueTest, MovesOfDifferentFramesAreAllDelivered)
{
    listen();
    push({TouchPhase::Began, 1, 10});
    push({TouchPhase::Moved, 1, 20});
    frames(1);
    // The previous location carries over from frame to frame: this move comes from 20, the next
    // one from 30.
    push({TouchPhase::Moved, 1, 30});
    frames(1);
    push({TouchPhase::Moved, 1, 40});
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"began 10", "moved 20 from 10", "moved 30 from 20", "moved 40 from 30"}));
}

} // namespace
} // namespace zen
