/*
 * Checks which listeners are offered a touch, in what order, and who gets the rest of it once it
 * is claimed. A began goes from the front-most node backwards until a listener that swallows
 * claims it; moves and ends then go to the claimers alone. The tests put nodes into the fixture's
 * scene, attach listeners that write to a shared log, and compare the log, so the order of its
 * strings is part of what is checked. Touches go straight to the dispatcher, except in the test
 * that covers the input queue and therefore has to run a frame.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/EventDispatcher.h"
#include "engine/scene/Node.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

// How a test listener answers a began: whether it claims the touch, and whether its claim hides
// the touch from the listeners below. The defaults are those of an ordinary dialog that keeps
// touches to itself; a test names just the field it changes.
struct Behaviour {
    bool claims = true;
    bool swallows = true;
};

class TouchDispatchTest : public testing::SceneTest {
protected:
    // A listener on `node` that logs "<name> began/moved/ended".
    Ref<TouchListener> listen(Node* node, const std::string& name, Behaviour behaviour = {})
    {
        auto listener = TouchListener::create();
        listener->setSwallowTouches(behaviour.swallows);
        // The name and behaviour are captured by value, because the arguments of listen() are gone
        // by the time a touch arrives.
        listener->onTouchBegan = [this, name, behaviour](const Touch&, TouchEvent&) {
            log.push_back(name + " began");
            return behaviour.claims;
        };
        listener->onTouchMoved = [this, name](const Touch&, TouchEvent&) { log.push_back(name + " moved"); };
        listener->onTouchEnded = [this, name](const Touch&, TouchEvent&) { log.push_back(name + " ended"); };
        dispatcher().addTouchListener(listener, node);
        return listener;
    }

    static EventDispatcher& dispatcher() { return Director::shared().getEventDispatcher(); }

    void touch(TouchPhase phase, int id = 1, Vec2 at = {10, 10})
    {
        // Passes the scene as the root, so listeners on nodes outside it are not offered the
        // touch.
        dispatcher().dispatchTouch(scene.get(), phase, id, at);
    }
    // Sends a whole touch at one point. The moved covers no distance, yet it is delivered like any
    // other.
    void tap(int id = 1)
    {
        touch(TouchPhase::Began, id);
        touch(TouchPhase::Moved, id);
        touch(TouchPhase::Ended, id);
    }

    std::vector<std::string> log;
};

TEST_F(TouchDispatchTest, FrontMostListenerClaimsFirstInTheGameScenesStack)
{
    // Level (z 1) < pause (3) < level dialog (6) < map (8) < HUD (9) < dialog (10) < locked dialog (11).
    const std::pair<int, const char*> stack[] = {{8, "map"}, {1, "level"},   {11, "locked"},    {3, "pause"},
                                                 {9, "hud"}, {10, "dialog"}, {6, "levelDialog"}};
    std::vector<Ref<Node>> nodes;
    // The nodes are added in shuffled z order, so neither the order of adding nor its reverse can
    // give the expected result by chance.
    for (const auto& [z, name] : stack) {
        auto node = Node::create();
        scene->addChild(node, z);
        nodes.push_back(node);
        // Nobody claims, so the began travels through the whole stack and the log shows the full
        // order.
        listen(node.get(), name, {.claims = false});
    }
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"locked began", "dialog began", "hud began", "map began",
                                             "levelDialog began", "pause began", "level began"}));
}

TEST_F(TouchDispatchTest, PriorityIsTheReverseOfDrawOrderInsideASubtree)
{
    auto controller = Node::create();
    scene->addChild(controller);
    auto shotLayer = Node::create();
    controller->addChild(shotLayer); // drawn after the controller: asked first
    auto under = Node::create();
    controller->addChild(under, -1); // drawn before the controller: asked last
    auto twin = Node::create();
    controller->addChild(twin); // same z, added later: drawn later, asked first
    // The reverse of the order of registration would put "under" before "shot" and "controller".
    // The log has it last, which shows that the place in the tree decides between nodes.
    listen(controller.get(), "controller", {.claims = false});
    listen(shotLayer.get(), "shot", {.claims = false});
    listen(under.get(), "under", {.claims = false});
    listen(twin.get(), "twin", {.claims = false});
    // Two listeners on one node have the same place in the tree; the one added later is asked
    // first, as with siblings of equal z.
    listen(twin.get(), "twin's second listener", {.claims = false});
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"twin's second listener began", "twin began", "shot began",
                                             "controller began", "under began"}));
}

TEST_F(TouchDispatchTest, SwallowingClaimerEndsTheOfferAndAloneGetsTheRest)
{
    auto controller = addNode();
    auto dialog = Node::create();
    scene->addChild(dialog, 10);
    listen(controller.get(), "controller");
    listen(dialog.get(), "dialog");
    // Both listeners would claim, but the dialog at z 10 is asked first and swallows. The
    // controller never hears of the began, so it gets no move or end either.
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"dialog began", "dialog moved", "dialog ended"}));
}

TEST_F(TouchDispatchTest, NonSwallowingClaimerLetsLowerListenersClaimTheSameTouch)
{
    // A level button on the scrolling map: both follow the drag.
    auto map = addNode();
    auto button = Node::create();
    map->addChild(button);
    auto ignored = addNode(); // drawn last, asked first, does not claim
    listen(map.get(), "map");
    // The button claims without swallowing, so the began goes on to the map, which claims as well.
    // Both then get each move and end, the front one first.
    listen(button.get(), "button", {.swallows = false});
    listen(ignored.get(), "ignored", {.claims = false});
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"ignored began", "button began", "map began", "button moved", "map moved",
                                             "button ended", "map ended"}));
}

TEST_F(TouchDispatchTest, ListenersUnderInvisibleAncestorsAreStillOffered)
{
    auto dialog = addNode();
    // Hiding a node stops neither its own listeners nor those of its children, so hiding a dialog
    // is not enough to keep it from taking touches.
    dialog->setVisible(false);
    auto panel = Node::create();
    dialog->addChild(panel);
    listen(panel.get(), "panel");
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"panel began", "panel moved", "panel ended"}));
}

TEST_F(TouchDispatchTest, NodesOutsideTheRunningSceneGetNothing)
{
    // The node is never added to the scene. Its listener would claim and swallow if it were asked,
    // so the empty log shows that it was not.
    auto parked = Node::create();
    listen(parked.get(), "parked");
    tap();
    EXPECT_TRUE(log.empty());
}

TEST_F(TouchDispatchTest, SecondFingerIsIgnoredWhileATouchIsClaimed)
{
    auto controller = addNode();
    listen(controller.get(), "controller");
    touch(TouchPhase::Began, 1);
    // Finger 1 holds the claim, so this began is dropped, and so are the move and the end that
    // follow for finger 2. That end must not release finger 1: the single "controller ended" in
    // the log belongs to finger 1.
    touch(TouchPhase::Began, 2);
    touch(TouchPhase::Moved, 2);
    touch(TouchPhase::Ended, 2);
    touch(TouchPhase::Ended, 1);
    touch(TouchPhase::Began, 2); // free again
    EXPECT_EQ(log, (std::vector<std::string>{"controller began", "controller ended", "controller began"}));
}

TEST_F(TouchDispatchTest, UnclaimedTouchDoesNotBlockTheNextOne)
{
    auto button = addNode();
    // Captured by reference and changed between the two touches, so the same listener declines
    // finger 1 and claims finger 2.
    bool claim = false;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch& t, TouchEvent&) {
        log.push_back("began " + std::to_string(t.id));
        return claim;
    };
    dispatcher().addTouchListener(listener, button.get());
    // Finger 1 is never lifted. As nobody claimed it, it does not lock out finger 2; only a
    // claimed touch does that.
    touch(TouchPhase::Began, 1);
    claim = true;
    touch(TouchPhase::Began, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"began 1", "began 2"}));
    EXPECT_TRUE(dispatcher().hasClaimedTouch());
}

TEST_F(TouchDispatchTest, CancelArrivesAsEnded)
{
    auto controller = addNode();
    listen(controller.get(), "controller");
    touch(TouchPhase::Began);
    // The listener has set no separate handler for a cancel: it arrives through onTouchEnded, and
    // the claim is released as after a normal end.
    touch(TouchPhase::Cancelled);
    EXPECT_EQ(log, (std::vector<std::string>{"controller began", "controller ended"}));
    EXPECT_FALSE(dispatcher().hasClaimedTouch());
}

TEST_F(TouchDispatchTest, StopPropagationKeepsTheEventFromLowerListeners)
{
    // The swipe recogniser claims without swallowing and cancels the touch for the view under it on a swipe.
    auto panel = addNode();
    auto recogniser = Node::create();
    panel->addChild(recogniser);
    listen(panel.get(), "panel");
    // Swallowing is not set here. The "panel began" in the log shows that a new listener does not
    // swallow by default, so the panel can claim the same touch.
    auto swipe = TouchListener::create();
    swipe->onTouchBegan = [](const Touch&, TouchEvent&) { return true; };
    swipe->onTouchEnded = [this](const Touch&, TouchEvent& event) {
        log.push_back("swipe ended");
        // This stops the one event in hand. The panel has claimed too and already got its began
        // and moved, but the ended goes no further than the recogniser.
        event.stopPropagation();
    };
    dispatcher().addTouchListener(swipe, recogniser.get());
    tap();
    EXPECT_EQ(log, (std::vector<std::string>{"panel began", "panel moved", "swipe ended"}));
}

TEST_F(TouchDispatchTest, TouchCarriesItsLocationsInDesignPoints)
{
    auto map = addNode();
    std::vector<Touch> seen;
    auto listener = TouchListener::create();
    listener->onTouchBegan = [&](const Touch& t, TouchEvent&) {
        seen.push_back(t);
        return true;
    };
    listener->onTouchMoved = [&](const Touch& t, TouchEvent&) { seen.push_back(t); };
    dispatcher().addTouchListener(listener, map.get());
    touch(TouchPhase::Began, 1, {10, 20});
    touch(TouchPhase::Moved, 1, {15, 30});
    touch(TouchPhase::Moved, 1, {25, 60});
    // ASSERT rather than EXPECT, since reading seen[2] from a shorter vector would be undefined.
    ASSERT_EQ(seen.size(), 3u);
    // For the last move to (25, 60) the previous location is that of the move before, (15, 30),
    // while the start stays at the began, (10, 20).
    EXPECT_EQ(seen[2].location, Vec2(25, 60));
    EXPECT_EQ(seen[2].previousLocation, Vec2(15, 30));
    EXPECT_EQ(seen[2].startLocation, Vec2(10, 20));
}

TEST_F(TouchDispatchTest, ClaimerRemovedMidTouchGetsNothingMoreAndIsFreedSafely)
{
    // A plain pointer, filled in an inner scope, so that the test keeps no reference of its own.
    // Otherwise removeFromParent() in the handler could not free the node while the touch is being
    // delivered.
    Node* raw = nullptr;
    {
        auto dialog = addNode();
        raw = dialog.get();
    }
    auto listener = listen(raw, "dialog");
    listener->onTouchMoved = [this, raw](const Touch&, TouchEvent&) {
        log.push_back("dialog moved");
        raw->removeFromParent(); // frees the node from inside its own handler
    };
    // The began and the moved are logged. By the time of the ended the claimer is gone, so neither
    // that nor the extra moved below reaches anyone.
    tap();
    touch(TouchPhase::Moved);
    EXPECT_EQ(log, (std::vector<std::string>{"dialog began", "dialog moved"}));
    // The test's reference keeps the listener alive longer than its node, so its pointer to the
    // node has to be cleared and not left dangling.
    EXPECT_EQ(listener->getNode(), nullptr);
}

TEST_F(TouchDispatchTest, ListenerAddedDuringATouchWaitsForTheNextOne)
{
    auto a = addNode();
    auto b = addNode();
    auto listener = TouchListener::create();
    listener->setSwallowTouches(false);
    listener->onTouchBegan = [&](const Touch&, TouchEvent&) {
        log.push_back("a began");
        // The log has one entry during the first began alone, so the second listener is added once
        // and not at every touch.
        if (log.size() == 1) {
            listen(b.get(), "b", {.claims = false});
        }
        return false;
    };
    dispatcher().addTouchListener(listener, a.get());
    // In this first touch "b" is added while the began is being offered and is not asked. In the
    // second it is asked before "a", because its node is drawn later.
    touch(TouchPhase::Began);
    // No end is needed in between, as nobody claimed the first finger.
    touch(TouchPhase::Began, 2);
    EXPECT_EQ(log, (std::vector<std::string>{"a began", "b began", "a began"}));
}

TEST_F(TouchDispatchTest, NewBeganOfTheClaimedFingerEndsTheOldTouch)
{
    auto controller = addNode();
    listen(controller.get(), "controller");
    touch(TouchPhase::Began, 1);
    // The claimer gets an ended for the old touch before the new began, so a listener can rely on
    // each began being closed before the next one.
    touch(TouchPhase::Began, 1); // the platform lost the end event
    EXPECT_EQ(log, (std::vector<std::string>{"controller began", "controller ended", "controller began"}));
}

TEST_F(TouchDispatchTest, QueuedTouchesAreDeliveredAtTheFramesInputStep)
{
    auto controller = addNode();
    listen(controller.get(), "controller");
    // Pushing does no more than queue the touch; the log stays empty until the frame runs.
    Director::shared().getInputQueue().pushTouch(TouchPhase::Began, 1, {5, 5});
    EXPECT_TRUE(log.empty());
    frames(1);
    EXPECT_EQ(log, (std::vector<std::string>{"controller began"}));
}

TEST_F(TouchDispatchTest, DisabledListenersAreSkipped)
{
    auto top = addNode();
    auto bottom = addNode();
    listen(bottom.get(), "bottom");
    auto listener = listen(top.get(), "top");
    listener->setEnabled(false);
    touch(TouchPhase::Began);
    EXPECT_EQ(log, (std::vector<std::string>{"bottom began"}));
}

} // namespace
} // namespace zen
