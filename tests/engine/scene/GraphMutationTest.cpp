/*
 * Keeps a scene stocked with nodes whose actions, timers and touch listeners all call back into
 * one random mutation routine. The test loop tops the scene up, queues touches on some frames,
 * runs a frame, and then checks parent links and running state. Randomness comes from one seeded
 * generator shared by the callbacks and the loop, so the order of draws is part of the scenario.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/base/Random.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

// Seeded storms of callbacks that change the graph while it is being updated, drawn and touched: run under
// AddressSanitizer they show that no traversal touches a freed node, and the graph stays consistent.
class GraphMutationTest : public testing::SceneTest {
protected:
    // The pointers are borrowed, so the list is good only until the next change of the graph.
    std::vector<Node*> allNodes()
    {
        std::vector<Node*> nodes;
        scene->forEachInDrawOrder([&](Node& node) { nodes.push_back(&node); });
        return nodes;
    }

    Node* anyNode()
    {
        // Needs a non-empty list, which relies on the walk visiting the scene itself even when it
        // has no children.
        const auto nodes = allNodes();
        return nodes[random.below(static_cast<std::uint32_t>(nodes.size()))];
    }

    // One random change of the graph, made from inside a callback running on `self`.
    void mutate(Node* self)
    {
        switch (random.below(8)) {
        case 0: self->removeFromParent(); break;
        case 1: self->removeFromParent(false); break;
        case 2: anyNode()->addChild(makeBusyNode(), static_cast<int>(random.below(5)) - 2); break;
        case 3:
            // The node may already be detached by an earlier change, so there may be no parent.
            if (Node* parent = self->getParent()) {
                parent->reorderChild(self, static_cast<int>(random.below(5)) - 2);
            }
            break;
        case 4: {
            Node* other = anyNode();
            // The scene is the root that the test walks and refills, so it is left in place.
            if (other != scene.get()) {
                other->removeFromParent(random.below(2) == 0);
            }
            break;
        }
        case 5: self->stopAllActions(); break;
        case 6: anyNode()->removeAllChildren(); break;
        default: self->setVisible(!self->isVisible()); break;
        }
    }

    Ref<Node> makeBusyNode()
    {
        auto node = Node::create();
        node->setContentSize(Size(20, 20));
        node->setPosition(static_cast<float>(random.below(300)), static_cast<float>(random.below(450)));
        Node* raw = node.get();
        const float delay = static_cast<float>(random.below(20)) / 60;
        // The callbacks capture a plain pointer, because a captured Ref would keep the node alive
        // and hide a use after release. The last callback follows RemoveSelf, so it covers work
        // still queued when a node removes itself.
        node->runAction(Sequence::create({DelayTime::create(delay), CallFunc::create([this, raw] { mutate(raw); }),
                                          MoveBy::create(0.1f, {1, 1}), RemoveSelf::create(random.below(2) == 0),
                                          CallFunc::create([this, raw] { mutate(raw); })}));
        if (random.below(3) == 0) {
            node->schedule([this, raw](float) { mutate(raw); }, "storm", static_cast<float>(random.below(10)) / 60);
        }
        if (random.below(3) == 0) {
            auto listener = TouchListener::create();
            listener->setSwallowTouches(random.below(2) == 0);
            listener->onTouchBegan = [this, raw](const Touch&, TouchEvent&) {
                mutate(raw);
                return random.below(2) == 0;
            };
            listener->onTouchEnded = [this, raw](const Touch&, TouchEvent&) { mutate(raw); };
            Director::shared().getEventDispatcher().addTouchListener(listener, raw);
        }
        return node;
    }

    void expectConsistent()
    {
        // Checked after the frame, when no callback is halfway through a change.
        scene->forEachInDrawOrder([&](Node& node) {
            EXPECT_TRUE(node.isRunning());
            for (const auto& child : node.getChildren()) {
                EXPECT_EQ(child->getParent(), &node);
            }
        });
    }

    // The fixed seed makes a failing run repeatable.
    SeededRandom random{20261223};
};

TEST_F(GraphMutationTest, CallbacksThatReshapeTheGraphNeverTouchAFreedNode)
{
    InputQueue& input = Director::shared().getInputQueue();
    for (int frame = 0; frame < 300; ++frame) {
        // The mutations also remove nodes, so the scene is refilled before the frame to keep
        // enough of them in play.
        while (allNodes().size() < 40) {
            anyNode()->addChild(makeBusyNode(), static_cast<int>(random.below(5)) - 2);
        }
        if (frame % 3 == 0) {
            // Both phases are queued before the same frame, so changes made while handling the
            // first can affect the delivery of the second.
            input.pushTouch(TouchPhase::Began, 1, {150, 200});
            input.pushTouch(TouchPhase::Ended, 1, {150, 200});
        }
        frames(1);
        expectConsistent();
    }
}

} // namespace
} // namespace zen
