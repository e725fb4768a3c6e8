/*
 * Checks that key events queued on the shared input queue reach a layer when a frame runs,
 * provided that the layer is in the running scene and has its keyboard enabled. A small layer
 * subclass records the releases and counts the presses. The last test stands apart and pins the
 * default size, anchor and position of a layer.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/Layer.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::SceneTest;

class BackKeyLayer : public Layer {
public:
    std::vector<KeyCode> released;
    int pressed = 0;
    void onKeyReleased(KeyCode key) override { released.push_back(key); }
    void onKeyPressed(KeyCode) override { ++pressed; }
};

TEST_F(SceneTest, LayerWithKeyEventsGetsTheBackKeyAtTheNextFrame)
{
    auto gameScene = makeRef<BackKeyLayer>();
    scene->addChild(gameScene);
    gameScene->setKeyboardEnabled(true);
    // A second enable must not register the layer twice, or the one release would be recorded two
    // times.
    gameScene->setKeyboardEnabled(true); // once is enough
    EXPECT_TRUE(gameScene->isKeyboardEnabled());

    InputQueue& input = Director::shared().getInputQueue();
    input.pushKey(KeyCode::Back, true);
    input.pushKey(KeyCode::Back, false);
    EXPECT_TRUE(gameScene->released.empty());
    frames(1);
    EXPECT_EQ(gameScene->released, (std::vector<KeyCode>{KeyCode::Back}));
    EXPECT_EQ(gameScene->pressed, 1);
}

TEST_F(SceneTest, KeyEventsStopWhenDisabledOrCleanedUpAndSkipNodesOffScreen)
{
    auto layer = makeRef<BackKeyLayer>();
    layer->setKeyboardEnabled(true);
    InputQueue& input = Director::shared().getInputQueue();
    input.pushKey(KeyCode::Back, false);
    frames(1);
    EXPECT_TRUE(layer->released.empty()); // not in the running scene

    scene->addChild(layer);
    input.pushKey(KeyCode::Back, false);
    frames(1);
    // The release queued while the layer was off screen was dropped, not kept for later; otherwise
    // the count would be 2.
    EXPECT_EQ(layer->released.size(), 1u);

    layer->setKeyboardEnabled(false);
    input.pushKey(KeyCode::Back, false);
    frames(1);
    EXPECT_EQ(layer->released.size(), 1u);

    // Enabled again first, so that it is the removal that turns the keyboard off. Adding the layer
    // back does not turn it on again.
    layer->setKeyboardEnabled(true);
    layer->removeFromParent();
    EXPECT_FALSE(layer->isKeyboardEnabled());
    scene->addChild(layer);
    input.pushKey(KeyCode::Back, false);
    frames(1);
    EXPECT_EQ(layer->released.size(), 1u);
}

TEST_F(SceneTest, LayerFillsTheVisibleAreaFromTheOrigin)
{
    auto layer = Layer::create();
    EXPECT_EQ(layer->getContentSize(), Size(320, 480));
    EXPECT_EQ(layer->getAnchorPoint(), Vec2(0, 0));
    EXPECT_EQ(layer->getPosition(), Director::shared().getVisibleOrigin());
}

} // namespace
} // namespace zen
