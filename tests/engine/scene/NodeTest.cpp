/*
 * Covers the basic node contract: transforms and coordinate conversion, child order and ownership,
 * entering and leaving a running scene, and inherited appearance. Tests that need only node state
 * build loose nodes, while those that depend on time or on being on screen use the scene fixture
 * and step it with frames. Expected positions there follow from 60 frames to a second. Several
 * tests hold a reference across a removal, so that the node can be inspected or added again
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

void expectNear(Vec2 actual, Vec2 expected, const char* what)
{
    // The tolerance absorbs float error from sines and cosines, which miss exact values at angles
    // such as 90 degrees.
    EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
    EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
}

void expectRectNear(Rect actual, Rect expected, const char* what)
{
    EXPECT_NEAR(actual.minX(), expected.minX(), 1e-3) << what;
    EXPECT_NEAR(actual.minY(), expected.minY(), 1e-3) << what;
    EXPECT_NEAR(actual.size.width, expected.size.width, 1e-3) << what;
    EXPECT_NEAR(actual.size.height, expected.size.height, 1e-3) << what;
}

// One row of the table: the transform settings, one local point with its expected place in the
// parent, and the box that encloses the transformed node.
struct TransformCase {
    const char* name;
    Vec2 anchor;
    float scaleX, scaleY;
    float rotation;
    Vec2 localPoint;  // of a 40 x 20 node at (100, 50)
    Vec2 parentPoint; // where it lands
    Rect boundingBox; // in the parent's space
};

// A 40 x 20 node placed at (100, 50).
const TransformCase kTransformCases[] = {
    {"plain node: origin at the position", {0, 0}, 1, 1, 0, {0, 0}, {100, 50}, {100, 50, 40, 20}},
    {"centred anchor sits on the position", {0.5f, 0.5f}, 1, 1, 0, {20, 10}, {100, 50}, {80, 40, 40, 20}},
    {"scale about the anchor", {0.5f, 0.5f}, 2, 2, 0, {40, 20}, {140, 70}, {60, 30, 80, 40}},
    {"scale x and y apart", {0, 0}, 2, 0.5f, 0, {40, 20}, {180, 60}, {100, 50, 80, 10}},
    {"negative x scale mirrors about the anchor", {0.5f, 0.5f}, -1, 1, 0, {40, 10}, {80, 50}, {80, 40, 40, 20}},
    {"mirrored plain node extends to the left", {0, 0}, -1, 1, 0, {40, 0}, {60, 50}, {60, 50, 40, 20}},
    // Clockwise: what points up (0, 1) ends up pointing right.
    {"rotation 90 is clockwise", {0, 0}, 1, 1, 90, {0, 20}, {120, 50}, {100, 10, 20, 40}},
    {"rotation -90 is anticlockwise", {0, 0}, 1, 1, -90, {0, 20}, {80, 50}, {80, 50, 20, 40}},
    {"aim line: anchor (0.5, 0) turns about its start", {0.5f, 0}, 1, 1, 90, {20, 20}, {120, 50}, {100, 30, 20, 40}},
    {"rotation 180 with mirror", {0.5f, 0.5f}, -1, 1, 180, {40, 20}, {120, 40}, {80, 40, 40, 20}},
};

TEST(NodeTransform, PlacesPointsAndBoundingBoxesUnderScaleRotationAndMirroring)
{
    for (const TransformCase& c : kTransformCases) {
        auto node = Node::create();
        node->setContentSize(Size(40, 20));
        node->setPosition(100, 50);
        node->setAnchorPoint(c.anchor);
        node->setScale(c.scaleX, c.scaleY);
        node->setRotation(c.rotation);
        // Points are taken relative to the anchor, scaled, rotated and then moved to the position.
        // In the last row (40, 20) is (20, 10) from the anchor, mirrored to (-20, 10), turned to
        // (20, -10) and placed at (120, 40).
        expectNear(node->getNodeToParentTransform().apply(c.localPoint), c.parentPoint, c.name);
        expectRectNear(node->getBoundingBox(), c.boundingBox, c.name);
    }
}

TEST(NodeTransform, BoundingBoxFollowsChangesAtOnce)
{
    auto node = Node::create();
    node->setContentSize(Size(40, 20));
    expectRectNear(node->getBoundingBox(), {0, 0, 40, 20}, "before");
    node->setScale(1.2f);
    // The anchor is still at the origin corner, so the box grows away from (0, 0): 40 x 1.2 = 48
    // and 20 x 1.2 = 24.
    expectRectNear(node->getBoundingBox(), {0, 0, 48, 24}, "after scale");
    node->setRotation(90);
    // A clockwise quarter turn sends the 48-wide side downwards, so the box begins at y = -48 and
    // its sides swap.
    expectRectNear(node->getBoundingBox(), {0, -48, 24, 48}, "after rotation");
}

TEST_F(SceneTest, ConvertsBetweenWorldAndNodeSpaceUnderScaledRotatedMirroredAncestors)
{
    // A controller scaled to fit the screen, holding a rotated, mirrored layer.
    auto controller = addNode({10, 20});
    controller->setScale(0.5f);
    auto layer = Node::create();
    layer->setPosition(100, 100);
    layer->setRotation(90);
    layer->setScaleX(-1);
    controller->addChild(layer);

    // Layer point (10, 0): mirrored to (-10, 0), turned clockwise to (0, 10), placed at (100, 110) in the
    // controller, which halves it and moves it to (60, 75).
    const Vec2 world = layer->convertToWorldSpace({10, 0});
    expectNear(world, {60, 75}, "to world");
    expectNear(layer->convertToNodeSpace(world), {10, 0}, "back to the node");
    // Undoes the controller alone: (60 - 10) / 0.5 = 100 and (75 - 20) / 0.5 = 110.
    expectNear(controller->convertToNodeSpace({60, 75}), {100, 110}, "into the controller");
}

TEST_F(SceneTest, TouchHitTestInTheParentsSpaceUnderAScaledAncestor)
{
    // The controller is scaled to fit the screen; a button inside it tests touches against its bounding box.
    auto controller = addNode({0, 40});
    controller->setScale(0.5f);
    auto button = Node::create();
    button->setContentSize(Size(100, 60));
    button->setAnchorPoint({0.5f, 0.5f});
    button->setPosition(200, 100);
    controller->addChild(button);
    auto hits = [&](Vec2 world) {
        // The bounding box is in the parent's space, so the touch is converted with the
        // controller, not with the button.
        return button->getBoundingBox().containsPoint(
            controller->convertTouchToNodeSpace(Touch{1, world, world, world}));
    };
    // The button covers 150 to 250 by 70 to 130 in the controller, which is 75 to 125 by 75 to 105
    // on screen.
    EXPECT_TRUE(hits({100, 90}));   // the centre: (200, 100) halved, plus the offset
    // The lower edges count as inside.
    EXPECT_TRUE(hits({75, 75}));    // bottom-left corner
    // 74 maps back to x = 148, just short of 150.
    EXPECT_FALSE(hits({74, 90}));   // just left of it
    // 106 maps back to (106 - 40) x 2 = 132, above the top at 130.
    EXPECT_FALSE(hits({100, 106})); // just above it
}

TEST_F(SceneTest, AnchorRelativeConversions)
{
    auto node = addNode({50, 50});
    node->setContentSize(Size(20, 10));
    node->setAnchorPoint({0.5f, 0.5f});
    expectNear(node->convertToNodeSpaceAR({50, 50}), {0, 0}, "position is the anchor");
    // Measured from the anchor, half the size (10, 5) leads from the centre at (50, 50) to the
    // corner.
    expectNear(node->convertToWorldSpaceAR({10, 5}), {60, 55}, "top-right corner");
}

// Lists the tags in the parent's stored child order, so a test can compare the order as a whole.
std::vector<std::string> tagsInOrder(const Node& parent)
{
    std::vector<std::string> order;
    for (const auto& child : parent.getChildren()) {
        order.push_back(std::to_string(child->getTag()));
    }
    return order;
}

TEST(NodeChildren, SortByZThenInsertionOrderAndReorderCountsAsNewInsertion)
{
    auto parent = Node::create();
    parent->addChild(Node::create(), 0, 1);
    parent->addChild(Node::create(), -3, 2); // platform
    parent->addChild(Node::create(), -3, 3); // second stand, same z: after the platform
    parent->addChild(Node::create(), -1, 4);
    parent->addChild(Node::create(), 0, 5);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<std::string>{"2", "3", "4", "1", "5"}));

    // The z value does not change, yet the child moves behind 3, its neighbour at the same z.
    parent->reorderChild(parent->getChildByTag(2), -3);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<std::string>{"3", "2", "4", "1", "5"}));
    // Setting z on the child itself must also re-sort it within its parent.
    parent->getChildByTag(5)->setLocalZOrder(-5);
    EXPECT_EQ(tagsInOrder(*parent), (std::vector<std::string>{"5", "3", "2", "4", "1"}));
}

TEST(NodeChildren, TagsFindAndRemoveAndRefuseBadAdds)
{
    auto parent = Node::create();
    auto child = Node::create();
    parent->addChild(child, 0, 123890);
    EXPECT_EQ(parent->getChildByTag(123890), child.get());
    EXPECT_EQ(child->getParent(), parent.get());
    EXPECT_EQ(parent->getChildByTag(7), nullptr);

    auto other = Node::create();
    // The second add is refused and leaves the existing parent untouched. Code that wants to move
    // a node has to remove it first.
    other->addChild(child); // already has a parent
    EXPECT_EQ(child->getParent(), parent.get());
    // Parents own their children, so a cycle would keep both alive for good and make walks of the
    // tree endless.
    child->addChild(parent); // would be a cycle
    EXPECT_EQ(parent->getParent(), nullptr);

    parent->removeChildByTag(123890);
    EXPECT_EQ(parent->getChildrenCount(), 0u);
    EXPECT_EQ(child->getParent(), nullptr);
    parent->removeChildByTag(123890); // nothing left: no effect
}

TEST(NodeChildren, ParentKeepsChildAliveAndRemovalReleasesIt)
{
    auto parent = Node::create();
    Node* raw = nullptr;
    {
        auto child = Node::create();
        raw = child.get();
        parent->addChild(child);
    }
    // The local Ref ended with the block above, so the parent holds the only reference.
    EXPECT_EQ(raw->referenceCount(), 1u);
    // Keeps the node alive through the removal. Without it the count could not be read afterwards.
    Ref<Node> watcher(raw);
    raw->removeFromParent();
    EXPECT_EQ(watcher->referenceCount(), 1u);
}

// Writes its hooks to a shared log so that their order can be compared. The log is borrowed and
// must be set before the node is added anywhere, because the hooks use it without a check.
class LifeCycleNode : public Node {
public:
    std::vector<std::string>* log = nullptr;
    std::string name;
    void onEnter() override
    {
        // Logged before the base call, which passes the event on to the children, so a parent's
        // entry comes before theirs.
        log->push_back("enter " + name);
        Node::onEnter();
    }
    void onExit() override
    {
        log->push_back("exit " + name);
        Node::onExit();
    }
    void onAttachedToParent() override { log->push_back("attached " + name); }
};

Ref<LifeCycleNode> lifeCycleNode(std::vector<std::string>& log, std::string name)
{
    auto node = makeRef<LifeCycleNode>();
    node->log = &log;
    node->name = std::move(name);
    return node;
}

TEST_F(SceneTest, EnterAndExitReachTheWholeSubtreeAndAttachComesFirst)
{
    std::vector<std::string> log;
    auto parent = lifeCycleNode(log, "parent");
    // The parent is not on screen yet, so attaching logs a line for the child but does not make it
    // enter.
    parent->addChild(lifeCycleNode(log, "child"));
    EXPECT_FALSE(parent->isRunning());
    scene->addChild(parent);
    EXPECT_TRUE(parent->isRunning());
    EXPECT_TRUE(parent->getChildren()[0]->isRunning());
    parent->removeFromParent();
    EXPECT_EQ(log, (std::vector<std::string>{"attached child", "attached parent", "enter parent", "enter child",
                                             "exit parent", "exit child"}));
}

TEST_F(SceneTest, ActionsAndTimersGivenBeforeEnteringStartOnEntry)
{
    auto node = Node::create();
    int ticks = 0;
    // Timer and action are registered while the node is outside the scene and have to wait until
    // it enters.
    node->schedule([&](float) { ++ticks; }, "tick");
    node->runAction(MoveBy::create(1, {60, 0}));
    frames(10);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(node->getPosition(), Vec2(0, 0));

    scene->addChild(node);
    frames(30);
    EXPECT_EQ(ticks, 30);
    // 30 of the 60 frames in the one-second move have run, hence half of 60 points. The ten frames
    // before entry did not count.
    EXPECT_NEAR(node->getPositionX(), 30, 1e-3);
}

TEST_F(SceneTest, RemovalWithCleanupStopsActionsTimersAndListenersOfTheSubtree)
{
    auto parent = addNode();
    auto child = Node::create();
    parent->addChild(child);
    int calls = 0;
    // Both the action and the timer would fire within the 60 frames below if either survived the
    // removal.
    child->runAction(Sequence::create({DelayTime::create(0.5f), CallFunc::create([&] { ++calls; })}));
    child->schedule([&](float) { ++calls; }, "tick", 0.1f);
    auto listener = TouchListener::create();
    Director::shared().getEventDispatcher().addTouchListener(listener, child.get());

    // Called without an argument, removal includes cleanup, and it reaches the child as well as
    // the removed node.
    parent->removeFromParent();
    scene->addChild(parent); // back on screen: nothing of the old child's work returns
    frames(60);
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(child->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(child->isScheduled("tick"));
    // The listener object lives on through the local Ref but is no longer tied to the child.
    EXPECT_EQ(listener->getNode(), nullptr);
}

TEST_F(SceneTest, RemovalWithoutCleanupPausesAndReparentingResumes)
{
    auto oldParent = addNode();
    auto newParent = addNode({100, 0});
    auto plant = Node::create();
    oldParent->addChild(plant);
    plant->runAction(MoveBy::create(1, {0, 60}));
    int ticks = 0;
    plant->schedule([&](float) { ++ticks; }, "tick");
    frames(15);

    Ref<Node> keep = plant;
    // Passing false keeps the action and timer, which then wait while the node is off screen.
    plant->removeFromParent(false);
    frames(15); // off screen: paused
    EXPECT_NEAR(plant->getPositionY(), 15, 1e-3);
    EXPECT_EQ(ticks, 15);

    newParent->addChild(plant);
    // 15 frames before the removal plus 45 now complete the one-second move, so the plant ends at
    // 60 as if it had never paused.
    frames(45);
    EXPECT_NEAR(plant->getPositionY(), 60, 1e-3);
    EXPECT_EQ(ticks, 60);
}

TEST_F(SceneTest, HooksThatChangeSiblingsDuringEnterAreSafe)
{
    // An entering node removes its next sibling and adds a new one; every node that stays ends up running.
    class Rearranger : public Node {
    public:
        void onEnter() override
        {
            // The node finishes its own entry before it disturbs the parent's child list.
            Node::onEnter();
            if (Node* parent = getParent()) {
                // Tag 2 comes later in the list, so it is removed while the parent is still
                // passing the entry on to its children.
                parent->removeChildByTag(2);
                parent->addChild(Node::create(), 0, 3);
            }
        }
    };
    auto group = Node::create();
    group->addChild(makeRef<Rearranger>(), 0, 1);
    group->addChild(Node::create(), 0, 2);
    scene->addChild(group);
    // The rearranger and the new node with tag 3 remain.
    ASSERT_EQ(group->getChildrenCount(), 2u);
    for (const auto& child : group->getChildren()) {
        EXPECT_TRUE(child->isRunning()) << child->getTag();
    }
}

TEST(NodeAppearance, CascadedOpacityAndColourScaleByTheParent)
{
    auto parent = Node::create();
    parent->setOpacity(128);
    parent->setColor({255, 0, 128});
    auto child = Node::create();
    parent->addChild(child);
    child->setOpacity(255);
    // Cascading is off by default, so the parent's 128 has no effect yet.
    EXPECT_EQ(child->getDisplayedOpacity(), 255);
    child->setCascadeOpacityEnabled(true);
    child->setCascadeColorEnabled(true);
    // 255 x 128 / 255 = 128. Colour works the same way per channel, and the child's default white
    // takes on the parent's colour unchanged.
    EXPECT_EQ(child->getDisplayedOpacity(), 128);
    EXPECT_EQ(child->getDisplayedColor(), (Color3B{255, 0, 128}));
}

TEST(NodeAppearance, VisibleWithAncestorsOnlyWhenNoNodeUpTheChainIsHidden)
{
    // The first three flags go to the nodes from the top down, and the last is the expected result
    // for the leaf.
    struct Case {
        const char* name;
        bool root, middle, leaf;
        bool visible;
    };
    const Case cases[] = {
        {"all shown", true, true, true, true},
        {"leaf hidden", true, true, false, false},
        {"parent hidden", true, false, true, false},
        {"root hidden", false, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto root = Node::create();
        auto middle = Node::create();
        auto leaf = Node::create();
        root->addChild(middle);
        middle->addChild(leaf);
        root->setVisible(c.root);
        middle->setVisible(c.middle);
        leaf->setVisible(c.leaf);
        EXPECT_EQ(leaf->isVisibleWithAncestors(), c.visible);
        // The leaf's own flag must not be altered by a hidden ancestor, so the two queries can
        // differ.
        EXPECT_TRUE(leaf->isVisible() == c.leaf);
    }
}

} // namespace
} // namespace zen
