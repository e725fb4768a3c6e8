/*
 * The tests build small scenes from colour layers and clipping nodes, run one frame, and compare
 * what that frame left in the director's shared draw list. Order is read back through drawnIds,
 * while geometry and clipping are checked on the raw commands. One test skips the frame and looks
 * only at the defaults of a layer created without a size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/ClippingRectNode.h"
#include "engine/scene/ColorLayer.h"
#include "tests/engine/scene/SceneTestFixture.h"

namespace zen {
namespace {

using testing::drawnIds;
using testing::SceneTest;

// A colour layer whose red channel names it, so the draw list can be read as a sequence of names.
Ref<ColorLayer> marker(std::uint8_t id, Size size = {10, 10})
{
    return ColorLayer::create({id, 0, 0, 255}, size);
}

TEST_F(SceneTest, DrawsNegativeZChildrenThenTheNodeThenTheRestInInsertionOrder)
{
    auto barrel = marker(10);
    scene->addChild(barrel);
    barrel->addChild(marker(1), -3); // platform
    barrel->addChild(marker(2), -3); // second stand, same z: drawn after the platform
    barrel->addChild(marker(3), -1);
    barrel->addChild(marker(5), 1);
    // Added after marker 5 but expected before it: z decides first, and insertion order only
    // breaks ties.
    barrel->addChild(marker(4), 0);
    frames(1);
    EXPECT_EQ(drawnIds(), (std::vector<int>{1, 2, 3, 10, 4, 5}));
}

TEST_F(SceneTest, InvisibleSubtreesAndTransparentLayersDrawNothing)
{
    auto hidden = marker(1);
    // This child is visible itself, so its absence from the list shows that hiding a node cuts off
    // the whole subtree.
    hidden->addChild(marker(2));
    hidden->setVisible(false);
    scene->addChild(hidden);
    auto overlay = marker(3);
    // The overlay stays visible; zero opacity alone is enough to leave its quad out.
    overlay->setOpacity(0);
    scene->addChild(overlay);
    scene->addChild(marker(4));
    frames(1);
    EXPECT_EQ(drawnIds(), (std::vector<int>{4}));
}

TEST_F(SceneTest, ColorLayerEmitsOneUntexturedQuadAtItsWorldCorners)
{
    auto parent = addNode({100, 100});
    parent->setScale(2);
    auto layer = ColorLayer::create({0, 0, 0, 128}, Size(20, 10));
    layer->setPosition(5, 5);
    parent->addChild(layer);
    frames(1);
    const auto& commands = Director::shared().getDrawList().commands();
    ASSERT_EQ(commands.size(), 1u);
    const Quad& quad = commands[0].quad;
    EXPECT_EQ(quad.texture, 0u);
    EXPECT_EQ(quad.blend, BlendMode::Normal);
    EXPECT_EQ(quad.color, (Color4B{0, 0, 0, 128}));
    // Parent origin 100 plus scale 2 times offset 5 gives 110. The 20 x 10 size doubles to 40 x
    // 20, so the far corner is (150, 130).
    const float expected[4][2] = {{110, 110}, {150, 110}, {150, 130}, {110, 130}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(quad.vertices[i].x, expected[i][0]) << i;
        EXPECT_FLOAT_EQ(quad.vertices[i].y, expected[i][1]) << i;
    }
}

TEST_F(SceneTest, FullScreenColorLayerCoversTheVisibleArea)
{
    auto fade = ColorLayer::create({0, 0, 0, 255});
    EXPECT_EQ(fade->getContentSize(), Size(320, 480));
    EXPECT_EQ(fade->getAnchorPoint(), Vec2(0, 0));
}

TEST_F(SceneTest, ClippingNodesSetAndRestoreNestedClips)
{
    auto list = ClippingRectNode::create(Rect(0, 0, 100, 50));
    list->setPosition(10, 20);
    scene->addChild(list);
    list->addChild(marker(1));
    auto inner = ClippingRectNode::create(Rect(50, 25, 100, 100));
    list->addChild(inner);
    inner->addChild(marker(2));
    scene->addChild(marker(3));
    frames(1);

    const auto& commands = Director::shared().getDrawList().commands();
    // Fatal on mismatch, because the code below indexes up to commands[6].
    ASSERT_EQ(commands.size(), 7u);
    using Kind = DrawCommand::Kind;
    // Outer clip, marker 1, nested clip, marker 2, outer clip again, clipping off, marker 3.
    const Kind kinds[] = {Kind::SetClip, Kind::Quad,    Kind::SetClip, Kind::Quad,
                          Kind::SetClip, Kind::SetClip, Kind::Quad};
    for (std::size_t i = 0; i < 7; ++i) {
        EXPECT_EQ(commands[i].kind, kinds[i]) << i;
    }
    const ClipRect& outer = commands[0].clip;
    EXPECT_TRUE(outer.enabled);
    EXPECT_EQ((Rect(outer.x, outer.y, outer.width, outer.height)), Rect(10, 20, 100, 50));
    const ClipRect& nested = commands[2].clip; // the inner region cut to the outer one
    // The inner region starts at (10 + 50, 20 + 25) and would reach (160, 145), but the outer one
    // ends at (110, 70), which leaves 50 x 25.
    EXPECT_EQ((Rect(nested.x, nested.y, nested.width, nested.height)), Rect(60, 45, 50, 25));
    EXPECT_EQ((Rect(commands[4].clip.x, commands[4].clip.y, commands[4].clip.width, commands[4].clip.height)),
              Rect(10, 20, 100, 50));
    EXPECT_FALSE(commands[5].clip.enabled);
}

} // namespace
} // namespace zen
